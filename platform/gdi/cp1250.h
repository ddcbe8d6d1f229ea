// Code page 1250 (Central European) at the file boundary: one byte per character. Bytes
// the code page leaves unassigned decode to the control character of the same value, so
// any byte string survives a round trip; characters the code page cannot hold become '?'.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>

namespace tarvok {

char16_t Cp1250ToUnicode(uint8_t byte) noexcept;
// '?' for a character outside the code page.
uint8_t UnicodeToCp1250(char16_t ch) noexcept;

QString FromCp1250(const QByteArray& bytes);
// One byte per character: a character beyond the 16-bit range (a surrogate pair) gives
// one '?', as does a lone surrogate.
QByteArray ToCp1250(QStringView text);
// The same into `out`, at most `max` bytes (the encoding of the text's beginning); how many.
size_t ToCp1250(QStringView text, char* out, size_t max) noexcept;

} // namespace tarvok
