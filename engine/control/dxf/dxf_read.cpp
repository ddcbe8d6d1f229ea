#include "engine/control/dxf/dxf_read.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace tarvok {

namespace {

bool inRange(int c, int lo, int hi) { return c >= lo && c <= hi; }

bool isTrimmedTextCode(int c) { return inRange(c, 0, 9) || inRange(c, 999, 1009); }
bool isRealCode(int c) { return inRange(c, 10, 59) || inRange(c, 140, 147) || inRange(c, 210, 239) || inRange(c, 1010, 1059); }
bool isIntCode(int c) { return inRange(c, 60, 79) || inRange(c, 170, 175) || inRange(c, 1060, 1079); }

const TDxfValue kNone;

// A code line is any integer. Codes no table knows (some programs write 99999 and the
// like) are read with their value and not kept: every such code becomes one that lies
// outside all the kept and typed ranges, so its value is a text no entry holds.
constexpr int kUnknownCode = 32767 + 1;

bool parseCode(QByteArrayView t, int& code)
{
    const char* p = t.constData();
    const char* end = p + t.size();
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+'))
        ++p;
    if (p == end)
        return false;
    int64_t value = 0;
    bool huge = false;
    for (; p != end; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        if (!huge) {
            value = value * 10 + (*p - '0');
            huge = value > 1000000;
        }
    }
    if (negative)
        value = -value;
    code = huge || value < -32768 || value > 32767 ? kUnknownCode : int(value);
    return true;
}

// A million groups each leave a value: the bytes go into the buffer the value already
// holds, so reading a group allocates nothing once the buffers are as long as its lines.
void setBytes(QByteArray& AOut, QByteArrayView AFrom)
{
    AOut.resize(AFrom.size());
    if (!AFrom.isEmpty())
        std::memcpy(AOut.data(), AFrom.data(), size_t(AFrom.size()));
}

// A real as most files write one: digits with at most one period between digits, no
// exponent, at most 2^53 without the period and at most 22 places. Both the digits and the
// power of ten are then exact doubles, so their quotient is the correctly rounded value
// from_chars gives; anything else is left to from_chars.
bool plainDecimal(const char* p, const char* end, double& AOut)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    uint64_t digits = 0;
    int count = 0, places = 0;
    bool period = false, digitBefore = false, digitAfter = false;
    for (; p != end; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            if (++count > 19)
                return false;
            digits = digits * 10 + uint64_t(c - '0');
            if (period) {
                ++places;
                digitAfter = true;
            } else {
                digitBefore = true;
            }
        } else if (c == '.' && !period && digitBefore) {
            period = true;
        } else {
            return false;
        }
    }
    if (!digitBefore || (period && !digitAfter) || digits > (uint64_t(1) << 53) || places > 22)
        return false;
    const double d = double(digits) / kPowers[places];
    AOut = negative ? -d : d;
    return true;
}

// Types the line's text into AOut by the code's table, as TDXFRead::TypeValue does.
void typeInto(int code, QByteArrayView text, TDxfValue& AOut)
{
    AOut.Dbl = 0;
    AOut.Integer = 0;
    AOut.OutOfRange = false;
    const bool real = isRealCode(code);
    if (real || isIntCode(code)) {
        const QByteArrayView t = text.trimmed();
        setBytes(AOut.Bytes, t);
        const char* p = t.data();
        const char* end = p + t.size();
        if (real) {
            double d = 0;
            if (plainDecimal(p != end && *p == '+' ? p + 1 : p, end, d)) {
                AOut.Kind = TDxfValue::Real;
                AOut.Dbl = d;
                AOut.OutOfRange = std::abs(d) > double(std::numeric_limits<float>::max());
                return;
            }
        }
        std::string commas;
        // A period is the decimal separator when there is one, else a comma is.
        if (real && !t.contains('.') && t.contains(',')) {
            commas.assign(p, end);
            std::replace(commas.begin(), commas.end(), ',', '.');
            p = commas.data();
            end = p + commas.size();
        }
        if (p != end && *p == '+')
            ++p;
        if (real) {
            double d = 0;
            const auto r = std::from_chars(p, end, d);
            if (r.ec == std::errc() && r.ptr == end && p != end) {
                AOut.Kind = TDxfValue::Real;
                AOut.Dbl = d;
                AOut.OutOfRange = !std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max());
            } else {
                // Not a number: 0, as an integer.
                AOut.Kind = TDxfValue::Int;
            }
            return;
        }
        int64_t i = 0;
        const auto r = std::from_chars(p, end, i);
        AOut.Kind = TDxfValue::Int;
        AOut.Integer = (r.ec == std::errc() && r.ptr == end) ? i : 0;
        return;
    }
    AOut.Kind = TDxfValue::Text;
    setBytes(AOut.Bytes, isTrimmedTextCode(code) ? text.trimmed() : text);
}

} // namespace

// ---- the entry ----

int TGroupTable::SlotOf(int code)
{
    if (inRange(code, 0, 255))
        return code;
    if (inRange(code, 1000, 1255))
        return code - 744;
    return -1;
}

void TGroupTable::Clear()
{
    for (int16_t slot : Used) {
        TDxfValue& v = Slots[size_t(slot)];
        v.Kind = TDxfValue::None;
        v.Dbl = 0;
        v.Integer = 0;
        v.OutOfRange = false;
        // A slot keeps room for the usual short values, not for every code's longest line.
        if (v.Bytes.capacity() > 1024)
            v.Bytes = QByteArray();
        else
            v.Bytes.resize(0);
    }
    Used.clear();
    Points.clear();
    OutOfRange = false;
}

TDxfValue* TGroupTable::keep(int code, const TDxfValue& v)
{
    if (v.OutOfRange)
        OutOfRange = true;
    if (code == 10)
        Points.emplace_back(v.Number(), 0.0);
    else if (code == 20 && !Points.empty())
        Points.back().second = v.Number();
    const int slot = SlotOf(code);
    if (slot < 0)
        return nullptr;
    TDxfValue& kept = Slots[size_t(slot)];
    if (!kept.Present())
        Used.push_back(int16_t(slot));
    kept.Kind = v.Kind;
    kept.Dbl = v.Dbl;
    kept.Integer = v.Integer;
    kept.OutOfRange = v.OutOfRange;
    return &kept;
}

void TGroupTable::Put(int code, const TDxfValue& v)
{
    if (TDxfValue* kept = keep(code, v))
        setBytes(kept->Bytes, v.Bytes);   // a copy of its own
}

void TGroupTable::Take(int code, TDxfValue& v)
{
    if (TDxfValue* kept = keep(code, v))
        kept->Bytes.swap(v.Bytes);
}

const TDxfValue& TGroupTable::At(int code) const
{
    const int slot = SlotOf(code);
    return slot >= 0 ? Slots[size_t(slot)] : kNone;
}

int64_t TGroupTable::Int(int code) const
{
    const TDxfValue& v = At(code);
    if (v.Kind == TDxfValue::Int)
        return v.Integer;
    if (v.Kind == TDxfValue::Real && std::abs(v.Dbl) < 9e18)
        return int64_t(v.Dbl);
    return 0;
}

QByteArray TGroupTable::Text(int code) const { return At(code).Bytes; }

// ---- typing ----

TDxfValue TDXFRead::TypeValue(int code, const QByteArray& text)
{
    TDxfValue v;
    typeInto(code, text, v);
    return v;
}

// ---- the reader ----

TDXFRead::TDXFRead(QByteArray AData) : FData(std::move(AData)) { Rewind(); }

void TDXFRead::fail(TFileErrorCode why, const QString& subject)
{
    if (!FFailure) {
        FFailure = TFileError::AtLine(why, FLine, subject);
        if (why == TFileErrorCode::DxfLineTooLong)
            FFailure.Size = kMaxLineBytes;
    }
    FHasGroup = false;
}

bool TDXFRead::nextLine(QByteArrayView& out)
{
    if (FPos >= FData.size())
        return false;
    const char* data = FData.constData();
    const qsizetype size = FData.size();
    qsizetype end = FPos;
    while (end < size && data[end] != '\n' && data[end] != '\r')
        ++end;
    ++FLine;
    if (end - FPos > kMaxLineBytes) {
        fail(TFileErrorCode::DxfLineTooLong);
        return false;
    }
    out = QByteArrayView(data + FPos, end - FPos);
    // CR LF, LF or a lone CR ends a line.
    if (end < size) {
        if (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n')
            ++end;
        ++end;
    }
    FPos = end;
    return true;
}

bool TDXFRead::ConsumeGroup()
{
    if (Failed())
        return false;
    QByteArrayView codeLine, valueLine;
    if (!nextLine(codeLine)) {
        FHasGroup = false;
        return false;
    }
    const QByteArrayView t = codeLine.trimmed();
    int code = 0;
    if (!parseCode(t, code)) {
        fail(TFileErrorCode::DxfGroupCodeNotNumber, QString::fromLatin1(t.first(std::min<qsizetype>(t.size(), 40))));
        return false;
    }
    if (!nextLine(valueLine)) {
        fail(TFileErrorCode::DxfEndsInGroup);
        return false;
    }
    FGroupCode = code;
    typeInto(code, valueLine, FGroupValue);
    FHasGroup = true;
    if (code == 0 && FGroupValue.Bytes == "EOF")
        FSawEof = true;
    return true;
}

void TDXFRead::NextSection()
{
    static const struct {
        const char* Name;
        TSections Section;
    } kNames[] = {{"HEADER", TSections::scHeader},
                  {"TABLES", TSections::scTables},
                  {"BLOCKS", TSections::scBlocks},
                  {"ENTITIES", TSections::scEntities},
                  {"CLASSES", TSections::scClasses}};
    for (;;) {
        FCurrentSection = TSections::scUnknow;
        while (FHasGroup && !(FGroupCode == 0 && FGroupValue.Bytes == "SECTION"))
            if (!ConsumeGroup())
                return;
        if (!FHasGroup || !ConsumeGroup())
            return;
        TSections found = TSections::scUnknow;
        const bool named = FGroupCode == 2;
        for (const auto& n : kNames)
            if (named && FGroupValue.Bytes == n.Name)
                found = n.Section;
        ConsumeGroup();
        if (found != TSections::scUnknow || !named) {
            FCurrentSection = found;
            return;
        }
        // A section this reader does not know (OBJECTS, THUMBNAILIMAGE, ACDSDATA) is
        // passed over to its end.
        while (FHasGroup && !(FGroupCode == 0 && FGroupValue.Bytes == "ENDSEC"))
            if (!ConsumeGroup())
                return;
    }
}

int TDXFRead::ReadAnEntry(int ADelimiter, TGroupTable& AEntry, bool& Found)
{
    AEntry.Clear();
    Found = false;
    while (FHasGroup && FGroupCode != ADelimiter && FGroupCode != 0)
        if (!ConsumeGroup())
            return 0;
    if (!FHasGroup || (FGroupCode == 0 && ADelimiter != 0))
        return 0;
    // Each group's value is read afresh over the current one, so the entry takes its bytes.
    AEntry.Take(FGroupCode, FGroupValue);
    while (ConsumeGroup()) {
        if (FGroupCode == ADelimiter || FGroupCode == 0)
            break;
        AEntry.Take(FGroupCode, FGroupValue);
    }
    if (Failed())
        return 0;
    Found = true;
    return ADelimiter;
}

void TDXFRead::Rewind()
{
    FPos = 0;
    FLine = 0;
    FFailure = TFileError();
    FHasGroup = false;
    FSawEof = false;
    FCurrentSection = TSections::scUnknow;
    if (FData.startsWith("AutoCAD Binary DXF")) {
        FFailure = TFileError(TFileErrorCode::DxfBinary);
        return;
    }
    if (FData.startsWith("\xEF\xBB\xBF"))
        FPos = 3;
    if (FData.size() - FPos <= 0) {
        FFailure = TFileError(TFileErrorCode::DxfEmpty);
        return;
    }
    if (ConsumeGroup())
        NextSection();
}

} // namespace tarvok
