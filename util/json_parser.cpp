/*
 * Recursive descent over a UTF-16 copy of the text. The byte and file entries decode their input
 * and end in Parse, which sets FText and FPosition, the state the private methods share.
 * ParseValue picks a method by the first character, and arrays and objects call it again for their
 * contents. Each method leaves FPosition just after what it read, and errors go through Fail,
 * which throws, so no caller tests for a failed result.
 */
#include "util/json_parser.h"

#include "platform/gdi/cp1250.h"
#include "util/json_error.h"

#include <QFile>
#include <QStringDecoder>
#include <charconv>
#include <cmath>
#include <string>

namespace tarvok {

namespace {
bool IsWhiteSpace(char16_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsStructural(char16_t c) { return c == ',' || c == ':' || c == '[' || c == ']' || c == '{' || c == '}'; }
bool IsDigit(char16_t c) { return c >= '0' && c <= '9'; }
// Gives -1 for anything that is not a hexadecimal digit, so one call both tests and converts.
int HexValue(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QByteArray ReadWholeFile(const QString& FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EJsonError(QStringLiteral("Cannot open file %1: %2").arg(FileName, file.errorString()));
    return file.readAll();
}
} // namespace

TJsonPtr TJsonParser::Parse(const QString& Text)
{
    // The methods below take raw pointers into FText, so it must not change until the value is
    // complete.
    FText = Text;
    FPosition = 0;
    TJsonPtr value = ParseValue(0);
    SkipWhiteSpace();
    // Only white space may follow the value: "1 2" is refused at the 2.
    if (!AtEnd())
        Fail(FPosition, QStringLiteral("Unexpected character"));
    FText.clear();
    return value;
}

TJsonPtr TJsonParser::ParseUtf8(const QByteArray& Utf8)
{
    QByteArrayView bytes(Utf8);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Nothing to decode; Parse raises the usual error for a text without a value, at row 1, column
    // 1.
    if (bytes.isEmpty())
        return Parse(QString());
    // A second mark after the first is text, as any other character.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    // A mark left in the text is not JSON white space, so at the start of a value it ends up in
    // ParseLiteral and is refused.
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw EJsonError(QStringLiteral("Incorrect UTF-8 encoding"));
    return Parse(text);
}

TJsonPtr TJsonParser::ParseAnsi(const QByteArray& Ansi)
{
    return Parse(FromCp1250(Ansi));
}

TJsonPtr TJsonParser::ParseUtf8File(const QString& FileName)
{
    return ParseUtf8(ReadWholeFile(FileName));
}

TJsonPtr TJsonParser::ParseAnsiFile(const QString& FileName)
{
    return ParseAnsi(ReadWholeFile(FileName));
}

// Counts row and column from the start of the text, both from 1. This is done only when an error
// is raised, so parsing itself carries no line bookkeeping.
void TJsonParser::Fail(qsizetype Position, const QString& Message) const
{
    // A position after the end counts as the last character.
    const qsizetype end = qMin(Position, qMax<qsizetype>(0, FText.size() - 1));
    int row = 1, column = 1;
    const QChar* text = FText.constData();
    for (qsizetype i = 0; i < end; ++i) {
        const char16_t c = text[i].unicode();
        // CR opens the new row at once and an LF directly after it is ignored, so CR, LF and CR LF
        // each count as one line end.
        if (c == '\r') {
            ++row;
            column = 1;
        } else if (c == '\n') {
            if (i == 0 || text[i - 1] != QLatin1Char('\r')) {
                ++row;
                column = 1;
            }
        } else if (c == '\t') {
            // Tab stops are 8 apart: from column 3 the next column is (2 / 8 + 1) * 8 + 1 = 9, and
            // from 9 it is 17.
            column = ((column - 1) / 8 + 1) * 8 + 1;
        } else {
            ++column;
        }
    }
    throw EJsonError(QStringLiteral("Error at %1, %2: %3").arg(row).arg(column).arg(Message));
}

void TJsonParser::SkipWhiteSpace()
{
    const QChar* text = FText.constData();
    while (FPosition < FText.size() && IsWhiteSpace(text[FPosition].unicode()))
        ++FPosition;
}

// Depth is the number of arrays and objects around the value. It grows only on entering one of
// them, so strings, numbers and literals have no part in the limit.
TJsonPtr TJsonParser::ParseValue(int Depth)
{
    SkipWhiteSpace();
    if (AtEnd())
        Fail(FPosition, QStringLiteral("No JSON value found"));
    const char16_t c = FText.at(FPosition).unicode();
    if (c == '"')
        return TJsonPtr(new TJsonString(ParseString()));
    if (c == '-' || IsDigit(c))
        return ParseNumber();
    if (c == '[')
        return ParseArray(Depth + 1);
    if (c == '{')
        return ParseObject(Depth + 1);
    // Also reached for a character that cannot begin a value, such as a stray bracket;
    // ParseLiteral raises the error.
    return ParseLiteral();
}

TJsonPtr TJsonParser::ParseLiteral()
{
    const qsizetype start = FPosition;
    const QChar* text = FText.constData();
    // Takes the whole run up to a delimiter before comparing, so "nullx" is one incorrect value
    // and not null followed by an x. The comparison is case-sensitive.
    while (FPosition < FText.size()) {
        const char16_t c = text[FPosition].unicode();
        if (IsWhiteSpace(c) || IsStructural(c) || c == '-' || c == '"')
            break;
        ++FPosition;
    }
    const QStringView run(text + start, FPosition - start);
    if (run == QLatin1StringView("null"))
        return TJsonPtr(TJsonNull::Instance());
    if (run == QLatin1StringView("false"))
        return TJsonPtr(TJsonFalse::Instance());
    if (run == QLatin1StringView("true"))
        return TJsonPtr(TJsonTrue::Instance());
    // The run is empty when a delimiter stands where a value should, as at the bracket in "[1,]";
    // this is how a trailing comma in an array is refused.
    Fail(start, QStringLiteral("Incorrect value ") + run.toString());
}

QString TJsonParser::ParseString()
{
    // ParseValue has already seen the quote, but ParseObject calls this for names without looking,
    // so the test is needed here.
    if (AtEnd() || FText.at(FPosition) != QLatin1Char('"'))
        Fail(FPosition, QStringLiteral("String expected"));
    ++FPosition;
    // One builder serves all strings. That works because a string is finished and returned before
    // another is begun, even when an object's name is followed by a string value.
    FStringBuilder.Clear();
    const QChar* text = FText.constData();
    const qsizetype size = FText.size();
    for (;;) {
        qsizetype runStart = FPosition;
        // Moves over plain characters and appends them in one piece; only a quote, a backslash or
        // the end of the text stops the run.
        while (FPosition < size && text[FPosition] != QLatin1Char('"') && text[FPosition] != QLatin1Char('\\'))
            ++FPosition;
        FStringBuilder.Append(QStringView(text + runStart, FPosition - runStart));
        if (FPosition >= size)
            Fail(FPosition, QStringLiteral("Unterminated string"));
        if (text[FPosition] == QLatin1Char('"')) {
            ++FPosition;
            return FStringBuilder.Text();
        }
        // Kept so that an unknown escape is reported at its backslash, as FPosition has moved past
        // the letter by then.
        const qsizetype backslash = FPosition++;
        if (FPosition >= size)
            Fail(FPosition, QStringLiteral("Unterminated string"));
        const char16_t e = text[FPosition++].unicode();
        switch (e) {
        case '"':
        case '/':
        case '\\': FStringBuilder.Append(QChar(e)); break;
        case 'b': FStringBuilder.Append(QChar(u'\b')); break;
        case 'f': FStringBuilder.Append(QChar(u'\f')); break;
        case 'n': FStringBuilder.Append(QChar(u'\n')); break;
        case 'r': FStringBuilder.Append(QChar(u'\r')); break;
        case 't': FStringBuilder.Append(QChar(u'\t')); break;
        case 'u': {
            // One UTF-16 code unit; a pair of escapes makes a character beyond the BMP.
            char16_t unit = 0;
            for (int i = 0; i < 4; ++i) {
                // The end of the text counts as a missing digit. For "0105" the unit grows 0, 1,
                // 16, 261, and four digits always fit 16 bits.
                const int h = FPosition < size ? HexValue(text[FPosition].unicode()) : -1;
                if (h < 0)
                    Fail(FPosition, QStringLiteral("Hexadecimal digit expected"));
                unit = char16_t(unit * 16 + h);
                ++FPosition;
            }
            FStringBuilder.Append(QChar(unit));
            break;
        }
        default: Fail(backslash, QStringLiteral("Incorrect escape sequence"));
        }
    }
}

// Checks the JSON grammar by hand, as from_chars is laxer and would take "1." or "01", and leaves
// the conversion to from_chars. Expects FPosition on a minus or a digit.
TJsonPtr TJsonParser::ParseNumber()
{
    const qsizetype start = FPosition;
    const QChar* text = FText.constData();
    const qsizetype size = FText.size();
    auto digitAt = [&](qsizetype i) { return i < size && IsDigit(text[i].unicode()); };

    const bool negative = text[FPosition] == QLatin1Char('-');
    if (negative)
        ++FPosition;
    // Where the value's magnitude lies, for telling overflow from underflow below.
    long long magnitude = 0;
    // Set at the first digit other than 0. With it, magnitude is the power of ten in 0.d *
    // 10^magnitude: 123 gives 3, 0.005 gives -2, 1e400 gives 401.
    bool nonZero = false;
    // A leading zero stands alone. In "01" the 1 is left unread, and the caller refuses it as an
    // unexpected character or a missing bracket.
    if (digitAt(FPosition) && text[FPosition] == QLatin1Char('0')) {
        ++FPosition;
    } else if (digitAt(FPosition)) {
        nonZero = true;
        while (digitAt(FPosition)) {
            ++FPosition;
            ++magnitude;
        }
    } else {
        Fail(FPosition, QStringLiteral("Number expected"));
    }
    if (FPosition < size && text[FPosition] == QLatin1Char('.')) {
        ++FPosition;
        if (!digitAt(FPosition))
            Fail(FPosition, QStringLiteral("Digit expected"));
        while (digitAt(FPosition)) {
            if (!nonZero) {
                if (text[FPosition] == QLatin1Char('0'))
                    --magnitude;
                else
                    nonZero = true;
            }
            ++FPosition;
        }
    }
    if (FPosition < size && (text[FPosition] == QLatin1Char('e') || text[FPosition] == QLatin1Char('E'))) {
        ++FPosition;
        bool negativeExponent = false;
        if (FPosition < size && (text[FPosition] == QLatin1Char('+') || text[FPosition] == QLatin1Char('-')))
            negativeExponent = text[FPosition++] == QLatin1Char('-');
        if (!digitAt(FPosition))
            Fail(FPosition, QStringLiteral("Digit expected"));
        long long exponent = 0;
        while (digitAt(FPosition)) {
            // Stops growing at a billion, so the value stays below 10^10 however many digits
            // follow; the rest are still consumed.
            if (exponent < 1000000000)
                exponent = exponent * 10 + (text[FPosition].unicode() - '0');
            ++FPosition;
        }
        magnitude += negativeExponent ? -exponent : exponent;
    }

    // Correctly rounded conversion of the whole lexeme, independent of the locale.
    std::string lexeme;
    // The grammar above let only ASCII through, so narrowing each character loses nothing.
    lexeme.reserve(size_t(FPosition - start));
    for (qsizetype i = start; i < FPosition; ++i)
        lexeme.push_back(char(text[i].unicode()));
    double value = 0;
    const auto res = std::from_chars(lexeme.data(), lexeme.data() + lexeme.size(), value);
    // from_chars reports too large and too small alike and leaves value unset. The limits of a
    // double are so far from 1 that the sign of magnitude decides: 1e400 is refused, while -1e-400
    // becomes -0.
    if (res.ec == std::errc::result_out_of_range) {
        if (nonZero && magnitude > 0)
            Fail(start, QStringLiteral("Number out of range"));
        value = negative ? -0.0 : 0.0;
    } else if (res.ec != std::errc() || !std::isfinite(value)) {
        Fail(start, QStringLiteral("Number expected"));
    }
    return TJsonPtr(new TJsonNumber(value));
}

TJsonPtr TJsonParser::ParseArray(int Depth)
{
    // The outermost array or object has Depth 1, so 512 levels pass and the 513th is refused
    // before it recurses.
    if (Depth > kMaxDepth)
        Fail(FPosition, QStringLiteral("Nesting too deep"));
    ++FPosition; // '['
    auto* array = new TJsonArray;
    // Owns the array from here on, so an exception from a nested value also frees the elements
    // read so far. The raw pointer is only for access to the concrete type.
    TJsonPtr result(array);
    SkipWhiteSpace();
    if (!AtEnd() && FText.at(FPosition) == QLatin1Char(']')) {
        ++FPosition;
        return result;
    }
    for (;;) {
        array->FElements.push_back(ParseValue(Depth));
        SkipWhiteSpace();
        if (AtEnd() || FText.at(FPosition) != QLatin1Char(','))
            break;
        ++FPosition;
        SkipWhiteSpace();
    }
    if (AtEnd() || FText.at(FPosition) != QLatin1Char(']'))
        Fail(FPosition, QStringLiteral("']' expected"));
    ++FPosition;
    return result;
}

TJsonPtr TJsonParser::ParseObject(int Depth)
{
    if (Depth > kMaxDepth)
        Fail(FPosition, QStringLiteral("Nesting too deep"));
    ++FPosition; // '{'
    auto* object = new TJsonObject;
    TJsonPtr result(object);
    SkipWhiteSpace();
    if (!AtEnd() && FText.at(FPosition) == QLatin1Char('}')) {
        ++FPosition;
        return result;
    }
    for (;;) {
        // After a comma this demands a quote, so a trailing comma before the closing brace fails
        // with "String expected".
        QString name = ParseString();
        SkipWhiteSpace();
        if (AtEnd() || FText.at(FPosition) != QLatin1Char(':'))
            Fail(FPosition, QStringLiteral("':' expected"));
        ++FPosition;
        SkipWhiteSpace();
        TJsonPtr value = ParseValue(Depth);
        // Members are passed on in the order of the text; this method does not look for repeated
        // names.
        object->Append(std::move(name), std::move(value));
        SkipWhiteSpace();
        if (AtEnd() || FText.at(FPosition) != QLatin1Char(','))
            break;
        ++FPosition;
        SkipWhiteSpace();
    }
    if (AtEnd() || FText.at(FPosition) != QLatin1Char('}'))
        Fail(FPosition, QStringLiteral("'}' expected"));
    ++FPosition;
    return result;
}

} // namespace tarvok
