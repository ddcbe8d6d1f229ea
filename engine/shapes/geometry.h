// Value types every shape and the drawing control share, and the stateless routines that
// convert, measure, turn and route them. Drawing coordinates are 32-bit floats in unzoomed
// units; screen pixels are those times the control's zoom, rounded half to even.
#pragma once

#include "engine/shapes/shape_numbers.h"
#include "platform/gdi/gdi_types.h"

#include <cstdint>
#include <vector>

namespace tarvok {

class TMyShape;

struct TMyPoint {
    float X = 0;
    float Y = 0;
    bool operator==(const TMyPoint&) const = default;
};

struct TMyRect {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
    bool operator==(const TMyRect&) const = default;
};

using TArrMyPoint = std::vector<TMyPoint>;
using TArrPoint = std::vector<TPoint>;
using TArrByte = std::vector<uint8_t>;
using TMyShapeNo = TShapeNumbers;

// The order is stored and compared as numbers: previous-direction arguments are ordinals.
enum Tdirections : uint8_t { dLeft = 0, dbottom = 1, dRight = 2, dTop = 3, dNone = 4 };

struct TDirAndPoint {
    Tdirections Dir = dNone;
    TMyPoint Apoint;
    bool operator==(const TDirAndPoint&) const = default;
};
using TArrDirAndPoints = std::vector<TDirAndPoint>;

struct TDelta {
    float dx = 0;
    float dy = 0;
    bool operator==(const TDelta&) const = default;
};
struct TDeltaInt {
    int32_t dx = 0;
    int32_t dy = 0;
    bool operator==(const TDeltaInt&) const = default;
};
// Two points answered together (the barbs of an arrow head).
struct TMyPointPair {
    TMyPoint A;
    TMyPoint B;
};

constexpr double kTwoPi = 6.283185307179586477;
constexpr double kPi = 3.14159265358979323846;

// Conversions and construction
TMyPoint MyPoint(float X, float Y);
TPoint MyPointToPoint(TMyPoint p);
TMyPoint PointToMyPoint(TPoint p);
TRect MyRectToRect(const TMyRect& r);
TRect PointsToRect(TPoint A, TPoint B);
TRect InflateRectBy(const TRect& R, int32_t d);
void OffsetMyRect(TMyRect& r, float dx, float dy);

// Differences and measures
TDelta GetMyPointDelta(TMyPoint A, TMyPoint B);
TDelta GetPointDelta(TPoint A, TPoint B);
TDeltaInt GetPointDeltaInt(TPoint A, TPoint B);
float PointDistance(TMyPoint A, TMyPoint B);
double VectorAngle(TMyPoint A, TMyPoint B);
int SignDX(TMyPoint A, TMyPoint B);
int SignDY(TMyPoint A, TMyPoint B);
void NormalizeAngle(float& angle);

// Quadrant tests: A is the reference, B the point tested; edges count.
bool IsLeftAbove(TMyPoint A, TMyPoint B);
bool IsRightAbove(TMyPoint A, TMyPoint B);
bool IsRightBelow(TMyPoint A, TMyPoint B);
bool IsLeftBelow(TMyPoint A, TMyPoint B);

// Point arrays
bool AppendMyPoint(TMyPoint P, TArrMyPoint& arr);
bool InsertMyPoint(TMyPoint P, int i, TArrMyPoint& arr);
void DeleteMyPoint(int i, TArrMyPoint& arr);
bool IsValidPointIndex(int i, const TArrMyPoint& arr);
// A zero rectangle for an empty array.
TMyRect MyPointsBounds(const TArrMyPoint& arr);

// Geometry
TMyPoint RotateMyPoint(TMyPoint P, TMyPoint M, double a);
TMyPoint LineIntersection(TMyPoint P1, TMyPoint P2, TMyPoint P3, TMyPoint P4);
TMyPointPair ArrowHeadPoints(TMyPoint P, TMyPoint Q, int32_t L, float h);
TMyPointPair PointTowards(TMyPoint P, TMyPoint Q, int32_t d);
void MakeOrthoRoute(TMyPoint From, TMyPoint To, TArrDirAndPoints& Route, int previous);
// The zoomed point just outside S beyond its side nearest to P; `any` is any shape of the
// same drawing, through which the control is reached.
TMyPoint GetShapeExitPoint(const TMyShape& any, const TMyShape& S, TMyPoint P);

} // namespace tarvok
