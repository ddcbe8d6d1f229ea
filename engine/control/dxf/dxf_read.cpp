#include "engine/control/dxf/dxf_read.h"

#include <charconv>
#include <cmath>
#include <limits>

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

bool parseCode(const QByteArray& t, int& code)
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
    for (int16_t slot : Used)
        Slots[size_t(slot)] = TDxfValue();
    Used.clear();
    Points.clear();
    OutOfRange = false;
}

void TGroupTable::Put(int code, const TDxfValue& v)
{
    if (v.OutOfRange)
        OutOfRange = true;
    if (code == 10)
        Points.emplace_back(v.Number(), 0.0);
    else if (code == 20 && !Points.empty())
        Points.back().second = v.Number();
    const int slot = SlotOf(code);
    if (slot >= 0) {
        if (!Slots[size_t(slot)].Present())
            Used.push_back(int16_t(slot));
        Slots[size_t(slot)] = v;
    }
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
    if (isRealCode(code)) {
        QByteArray t = text.trimmed();
        // A period is the decimal separator when there is one, else a comma is.
        if (!t.contains('.'))
            t.replace(',', '.');
        if (t.startsWith('+'))
            t.remove(0, 1);
        double d = 0;
        const auto r = std::from_chars(t.constData(), t.constData() + t.size(), d);
        if (r.ec == std::errc() && r.ptr == t.constData() + t.size() && !t.isEmpty()) {
            v.Kind = TDxfValue::Real;
            v.Dbl = d;
            v.OutOfRange = !std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max());
        } else {
            // Not a number: 0, as an integer.
            v.Kind = TDxfValue::Int;
            v.Integer = 0;
        }
        v.Bytes = text.trimmed();
        return v;
    }
    if (isIntCode(code)) {
        QByteArray t = text.trimmed();
        if (t.startsWith('+'))
            t.remove(0, 1);
        int64_t i = 0;
        const auto r = std::from_chars(t.constData(), t.constData() + t.size(), i);
        v.Kind = TDxfValue::Int;
        v.Integer = (r.ec == std::errc() && r.ptr == t.constData() + t.size()) ? i : 0;
        v.Bytes = text.trimmed();
        return v;
    }
    v.Kind = TDxfValue::Text;
    v.Bytes = isTrimmedTextCode(code) ? text.trimmed() : text;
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

bool TDXFRead::nextLine(QByteArray& out)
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
    out = QByteArray(data + FPos, end - FPos);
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
    QByteArray codeLine, valueLine;
    if (!nextLine(codeLine)) {
        FHasGroup = false;
        return false;
    }
    const QByteArray t = codeLine.trimmed();
    int code = 0;
    if (!parseCode(t, code)) {
        fail(TFileErrorCode::DxfGroupCodeNotNumber, QString::fromLatin1(t.left(40)));
        return false;
    }
    if (!nextLine(valueLine)) {
        fail(TFileErrorCode::DxfEndsInGroup);
        return false;
    }
    FGroupCode = code;
    FGroupValue = TypeValue(code, valueLine);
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
    AEntry.Put(FGroupCode, FGroupValue);
    while (ConsumeGroup()) {
        if (FGroupCode == ADelimiter || FGroupCode == 0)
            break;
        AEntry.Put(FGroupCode, FGroupValue);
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
