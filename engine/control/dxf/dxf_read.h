// The group reader of DXF import: the file as pairs of lines (group code, value), each
// value typed by its code, and one entry (an entity, a table record, a header variable)
// at a time gathered into a table indexed by group code.
//
// The reader works on the whole file in memory and never trusts it: every loop ends at
// the end of the data, a code line that is not a number or a file that ends inside a group
// is an error with its line number, lines longer than kMaxLineBytes are refused, and
// binary DXF is recognised and refused.
#pragma once

#include "engine/control/files/file_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace tarvok {

enum class TSections { scHeader, scTables, scBlocks, scEntities, scUnknow, scClasses };

// One typed value: texts keep their bytes (decoded later with the file's code page),
// numbers are doubles or integers by group code.
struct TDxfValue {
    enum TKind : uint8_t { None, Text, Real, Int };
    TKind Kind = None;
    QByteArray Bytes;
    double Dbl = 0;
    int64_t Integer = 0;
    // A real that reads as a number but no drawing can hold: NaN, infinity, or beyond
    // the 32-bit floats of a point.
    bool OutOfRange = false;

    bool Present() const { return Kind != None; }
    double Number() const { return Kind == Real ? Dbl : Kind == Int ? double(Integer) : 0.0; }
};

// The entry array: slot c for codes 0-255, c - 744 for codes 1000-1255; other codes are not
// kept. A code that occurs several times keeps its last value; the 10/20 pairs are also
// kept in order, for the vertex lists of the newer entities.
struct TGroupTable {
    static constexpr int kSlots = 513;
    std::array<TDxfValue, kSlots> Slots{};
    std::vector<std::pair<double, double>> Points;   // every 10/20 pair, in order
    bool OutOfRange = false;                          // some real of the entry was
    std::vector<int16_t> Used;                        // slots written since Clear

    static int SlotOf(int code);
    void Clear();
    void Put(int code, const TDxfValue& v);
    // As Put, taking v's bytes: v's are left as some earlier value's.
    void Take(int code, TDxfValue& v);
    const TDxfValue& At(int code) const;
    bool Has(int code) const { return At(code).Present(); }
    double Num(int code) const { return At(code).Number(); }
    int64_t Int(int code) const;
    QByteArray Text(int code) const;   // trimmed for codes 0-9

private:
    // Notes the value's code and keeps all of it but its bytes; the slot, if it has one.
    TDxfValue* keep(int code, const TDxfValue& v);
};

class TDXFRead {
public:
    static constexpr qsizetype kMaxLineBytes = 64 * 1024;

    // The file's bytes; reads the first group and finds the first section.
    explicit TDXFRead(QByteArray AData);

    bool IsR12DXF() const { return FIsR12DXF; }
    TSections CurrentSection() const { return FCurrentSection; }
    int GroupCode() const { return FGroupCode; }
    const TDxfValue& GroupValue() const { return FGroupValue; }
    // Whether a current group is held (false at the end of the data).
    bool HasGroup() const { return FHasGroup; }

    // Reads the next group. False at the end of the data or on damage (Failed()).
    bool ConsumeGroup();
    // Finds the next "0 SECTION" and names the section; scUnknow at the end.
    void NextSection();
    // Skips to a group with the delimiter code or code 0. Found is false when there is
    // none, or when it has code 0 and the delimiter is not 0 (the section ends); otherwise
    // that group and every following one up to the next group with the delimiter code or
    // code 0 (which becomes the current group) go into the entry. Returns the delimiter
    // when found, else 0: with delimiter 0 only Found tells success from failure.
    int ReadAnEntry(int ADelimiter, TGroupTable& AEntry, bool& Found);
    // Back to the start: first group, first section.
    void Rewind();

    bool Failed() const { return bool(FFailure); }
    // What is wrong and on which line, as a code and as the engine's sentence; none while
    // all is well.
    const TFileError& Failure() const { return FFailure; }
    QString Error() const { return FFailure.Text(); }
    int LineNumber() const { return FLine; }
    // Whether the group 0 "EOF" that ends every complete file was read.
    bool SawEndOfFile() const { return FSawEof; }

    // A value's text by its code as the file's table says: number codes and text codes.
    static TDxfValue TypeValue(int code, const QByteArray& text);

private:
    // The next line without its end; false at the end of the data.
    bool nextLine(QByteArrayView& out);
    void fail(TFileErrorCode why, const QString& subject = QString());

    QByteArray FData;
    qsizetype FPos = 0;
    int FLine = 0;
    TFileError FFailure;
    bool FIsR12DXF = true;
    TSections FCurrentSection = TSections::scUnknow;
    int FGroupCode = 0;
    TDxfValue FGroupValue;
    bool FHasGroup = false;
    bool FSawEof = false;
};

} // namespace tarvok
