// Helpers of the library and block tests: a byte builder for hand-made libraries of every
// version, the sample symbols (a group with children and a link point, a polyline with Polish
// information lines and a junction, a single line) built in a source drawing, and short descriptions
// of shapes for comparisons.
#pragma once

#include "engine/control/invariants.h"
#include "engine/control/library/symbol_library.h"
#include "common/byte_builder.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace tarvok::testing {

#define EXPECT_MODEL_CONSISTENT(cad) EXPECT_EQ(CheckInvariants(cad).join(QLatin1Char('\n')).toStdString(), "")


inline void PutI32(QByteArray& data, int at, int32_t v) { std::memcpy(data.data() + at, &v, 4); }

// The fields of a library version as a hand-made entry lays them out.
enum class TCoords { None, Extended, Single };
struct TLibFixtureVersion {
    const char* libTag;
    TCoords points;
    TCoords textOut;
    bool tagAndAngle;
    bool reservedWords;
    bool reservedBytes;
    bool recordUserData;
    bool flips;
    bool multiInfo;
    bool logAndLock;
    bool penAndRights;
    bool entryUserData;
};
const std::vector<TLibFixtureVersion>& LibFixtureVersions();

// A library of that version with one entry "Stary" of nominal size 40 x 20: a rectangle
// spanning (0, 0)..(1, 0.5) of the unit box with the pair Klucz=Wartość in its record
// (where records hold pairs), and a link point spanning (0.25, 0.5)..(0.75, 0.5); the
// entry carries Opis=Gniazdo where entries hold pairs.
QByteArray OldLibrary(const TLibFixtureVersion& v);

// Adds the sample symbols' shapes to the drawing and returns each symbol's shapes:
// [0] "Gniazdo podwójne": a TMyCombine over two rectangles (its children) and a link
//     point, box (100, 50)..(140, 70);
// [1] "Łącznik świecznikowy": a polyline with Polish information lines and a junction dot;
// [2] "Linia": one line from (10, 10) to (30, 20).
std::vector<std::vector<TMyShape*>> BuildSampleSymbols(TMyCAD& source);
// The sample symbols in a library: names, key/value data and nominal sizes as listed in
// the fixture (40 x 20, 30 x 30, 20 x 10).
void AppendSampleSymbols(TLibManager& lib, TMyCAD& source);
QStringList SampleSymbolNames();

// Class, points, text point, styles and data of a shape, one line, floats as bits.
QString Describe(const TMyShape& s);
QStringList Describe(const TShapeList& shapes);
// The drawing's shapes, layers and settings, for "the drawing is unchanged".
QByteArray DrawingBytes(TMyCAD& cad);

} // namespace tarvok::testing
