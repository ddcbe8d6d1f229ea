// Where the drawing wizard puts things, as plain functions of its inputs: the scale of the
// page in real millimetres per control pixel, the room's outline centred on the control,
// the sockets spread clockwise along its walls, the grid of symbols inside it and the three
// nested lighting zones of a workstation. All positions are control pixels.
#pragma once

#include "engine/shapes/geometry.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tarvok {

// Real millimetres per control pixel: pageWidth (mm) x ratio / controlWidth; none when that
// is not a finite positive number (a ratio of 0, an empty control).
std::optional<double> DrawAssistScale(double pageWidth, double ratio, double controlWidth);

// The room drawn 1:1 on the page's scale. x0, y0 is the top left corner, w and h its sides;
// Outline runs P0 (top left) clockwise back to P0.
struct TRoomOutline {
    double X0 = 0, Y0 = 0, W = 0, H = 0;
    std::array<TMyPoint, 5> Outline{};
};

// The offset that puts a point on the grid (zero: left where it is).
using TGridSnap = std::function<TMyPoint(TMyPoint)>;

// roomW and roomH in the unit of unitFactor (1: millimetres, 1000: metres); with a snap,
// each outline point moves onto the grid and the corner and sides are taken from them.
TRoomOutline RoomOutline(double roomW, double roomH, double unitFactor, double scale, int controlWidth,
                         int controlHeight, const TGridSnap& snap = {});

enum class TWallSide { Top, Right, Bottom, Left };

// How many sockets each wall takes: a quarter each, the remainder going to the top, then
// the right, then the bottom wall. Order: top, right, bottom, left. None for 0 or less.
std::array<int, 4> SocketCountsPerWall(int count);

struct TSocketPlace {
    TWallSide Side = TWallSide::Top;
    TPoint At; // the symbol's centre, truncated towards zero
};
// The sockets walking clockwise: top left to right, right top to bottom, bottom right to
// left, left bottom to top, each wall divided into count + 1 equal whole-pixel steps.
std::vector<TSocketPlace> SocketPlaces(const TRoomOutline& room, int count);

// The grid of symbols: nx columns, ny rows, each in the middle of its cell, row by row. A
// count of 0 or less places nothing.
std::vector<TPoint> SymbolGridPlaces(const TRoomOutline& room, int nx, int ny);

// The three zones of a workstation, outermost first (background, surroundings, task), each
// centred on the control. Band widths and the task's sides in real millimetres.
struct TZoneRect {
    double X0 = 0, Y0 = 0, W = 0, H = 0;
    std::array<TMyPoint, 5> Outline() const;
};
std::array<TZoneRect, 3> WorkstationZones(double background, double surroundings, double taskW, double taskH,
                                          double scale, int controlWidth, int controlHeight);

// The most symbols one run places, per count and in all.
constexpr int kDrawAssistMaxCount = 1000;
constexpr int kDrawAssistMaxSymbols = 10000;
// Why the counts asked for are too many (Polish, for the user); empty when they can be drawn.
QString DrawAssistCountsError(int sockets, int lampsX, int lampsY);

// Whether every point lies within what the control can address (finite, inside the range
// of a pixel coordinate).
bool DrawAssistPointsFit(const std::vector<TMyPoint>& points);

} // namespace tarvok
