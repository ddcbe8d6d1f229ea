// Turns JSON text into a value tree owned by the caller. Errors raise EJsonError with the
// row and column of the fault; a failed parse leaves no partial tree behind. Nesting is
// limited so that hostile input cannot exhaust the stack.
#pragma once

#include "util/json_value.h"
#include "util/string_builder.h"

#include <QByteArray>
#include <QString>

namespace tarvok {

class TJsonParser {
public:
    // Arrays and objects nested deeper than this are refused.
    static constexpr int kMaxDepth = 512;

    TJsonParser() = default;

    TJsonPtr Parse(const QString& Text);
    // A leading byte-order mark is skipped; bytes that are not valid UTF-8 are refused.
    TJsonPtr ParseUtf8(const QByteArray& Utf8);
    // 8-bit text in the code page of the drawing files (1250).
    TJsonPtr ParseAnsi(const QByteArray& Ansi);
    TJsonPtr ParseUtf8File(const QString& FileName);
    TJsonPtr ParseAnsiFile(const QString& FileName);

private:
    TJsonPtr ParseValue(int Depth);
    TJsonPtr ParseLiteral();
    TJsonPtr ParseNumber();
    TJsonPtr ParseArray(int Depth);
    TJsonPtr ParseObject(int Depth);
    QString ParseString();
    void SkipWhiteSpace();
    bool AtEnd() const { return FPosition >= FText.size(); }
    [[noreturn]] void Fail(qsizetype Position, const QString& Message) const;

    QString FText;
    qsizetype FPosition = 0; // 0-based index of the current character
    TStringBuilder FStringBuilder{256};
};

} // namespace tarvok
