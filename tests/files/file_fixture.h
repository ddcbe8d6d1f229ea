// Helpers of the drawing-file tests: a field-by-field description of shapes and drawings
// (floats as bit patterns, so "identical" means identical), shapes with a non-default
// value in every stored field, a sample drawing with every class that has a record, and
// a little-endian byte builder for fixtures of old layouts.
#pragma once

#include "engine/control/invariants.h"
#include "engine/shapes/rectangles.h"
#include "common/byte_builder.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace tarvok::testing {

#define EXPECT_MODEL_CONSISTENT(cad) EXPECT_EQ(CheckInvariants(cad).join(QLatin1Char('\n')).toStdString(), "")

QString Bits(float v);
QStringList DescribeShape(const TMyShape& s);
// Settings, user data, layers, counters and every shape.
QStringList DescribeDrawing(const TMyCAD& cad);

// The lines that differ, for readable failures; empty when the lists are equal.
std::string DiffLines(const QStringList& actual, const QStringList& expected);

// Sets every field the base record stores to a value no constructor gives; k varies them.
void FillBase(TMyShape& s, int k);
// The same for the class's own stored fields.
void FillTail(TMyShape& s, int k);

// A 5 x 3 picture whose pixels k varies.
TBitmap24 SamplePicture(int k);

// The classes whose records are read and written whole: all that the factory knows.
const QStringList& RecordedClasses();

// Shapes of every recorded class with filled fields, a group with two children, a link
// point and a junction with a line between them, drawing user data, three layers (one
// hidden, one with a Polish name) and a background picture.
void BuildSampleDrawing(TMyCAD& cad);

QByteArray SaveBytes(TMyCAD& cad);

// A shape of a class that no record layout knows (as a later class would be).
class TFutureShape : public TMyRectangle {
public:
    using TMyRectangle::TMyRectangle;
    QString ClassName() const override { return QStringLiteral("TMyFuture"); }
};


inline void PutI32(QByteArray& data, int at, int32_t v) { std::memcpy(data.data() + at, &v, 4); }
inline void PutI64(QByteArray& data, int at, int64_t v) { std::memcpy(data.data() + at, &v, 8); }
inline int32_t GetI32(const QByteArray& data, int at)
{
    int32_t v;
    std::memcpy(&v, data.constData() + at, 4);
    return v;
}

// The 218-byte header with the given version tag.
QByteArray Header(const QByteArray& tag);

// Which base-record fields a version tag holds, as the fixtures lay them out.
enum class TFixtureCoords { None, Extended, Single };
struct TOldLayout {
    const char* tag;
    TFixtureCoords points;
    TFixtureCoords textOut;
    bool tagAndAngle;
    bool reservedWords;
    bool reservedBytes;
    bool userData;
    bool flips;
    bool multiInfo;
    bool logAndLock;
    bool penAndRights;
};

// A base record of that layout carrying the values OldRecordValues() lists (the reserved
// words and bytes hold junk that the reader must skip).
QByteArray OldBaseRecord(const TOldLayout& layout);

} // namespace tarvok::testing
