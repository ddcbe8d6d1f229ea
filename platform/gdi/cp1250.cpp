/*
 * Converts text between the Windows-1250 code page and UTF-16. Bytes below 0x80 map to themselves
 * and the upper half goes through one table, searched in reverse through a sorted copy. Decoding
 * accepts any byte, while encoding writes a question mark for a character the code page lacks.
 */
#include "platform/gdi/cp1250.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tarvok {

namespace {
// Unicode of the bytes 0x80..0xFF. 0x81, 0x83, 0x88, 0x90 and 0x98 are unassigned in the
// code page and map to the control character of the same value.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,   // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,   // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,   // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,   // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,   // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,   // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,   // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,   // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,   // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,   // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,   // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,   // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,   // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,   // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,   // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,   // F8
};

// The same table sorted by character, for encoding.
const std::array<std::pair<char16_t, uint8_t>, 128>& reverseTable()
{
    // Built once, on first use, from kHigh, so the two directions cannot drift apart.
    static const auto table = [] {
        std::array<std::pair<char16_t, uint8_t>, 128> t{};
        for (size_t i = 0; i < kHigh.size(); ++i)
            t[i] = {kHigh[i], uint8_t(0x80 + i)};
        std::sort(t.begin(), t.end());
        return t;
    }();
    return table;
}
} // namespace

char16_t Cp1250ToUnicode(uint8_t byte) noexcept { return byte < 0x80 ? char16_t(byte) : kHigh[byte - 0x80]; }

uint8_t UnicodeToCp1250(char16_t ch) noexcept
{
    if (ch < 0x80)
        return uint8_t(ch);
    const auto& table = reverseTable();
    // Pairs compare by character and then byte, so a key with byte 0 sorts no later than the entry
    // for that character and the search lands on it. U+20AC finds 0x80.
    const auto it = std::lower_bound(table.begin(), table.end(), std::pair<char16_t, uint8_t>{ch, 0});
    return it != table.end() && it->first == ch ? it->second : uint8_t('?');
}

QString FromCp1250(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = QChar(Cp1250ToUnicode(uint8_t(bytes[i])));
    return out;
}

// Writes at most max bytes, adds no terminating zero and returns the count written; longer text is
// cut off.
size_t ToCp1250(QStringView text, char* out, size_t max) noexcept
{
    size_t n = 0;
    for (qsizetype i = 0; i < text.size() && n < max; ++i) {
        const char16_t ch = text[i].unicode();
        // A surrogate pair is one character, so it becomes one question mark and both halves are
        // skipped. A lone surrogate gives one as well.
        if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            out[n++] = '?';
            ++i;
            continue;
        }
        out[n++] = char(QChar::isSurrogate(ch) ? uint8_t('?') : UnicodeToCp1250(ch));
    }
    return n;
}

QByteArray ToCp1250(QStringView text)
{
    // Never more bytes than characters.
    QByteArray out(text.size(), Qt::Uninitialized);
    // Pairs shrink the result: a letter and one pair take three UTF-16 units but two bytes, so the
    // unused tail, never initialised, must be cut off.
    out.truncate(qsizetype(ToCp1250(text, out.data(), size_t(text.size()))));
    return out;
}

} // namespace tarvok
