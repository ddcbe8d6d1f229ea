// Shapes placed from code and selected, ready for a gesture on one of their handles.
#pragma once

#include "mouse_fixture.h"

#include "engine/shapes/geometry.h"

#include <cmath>

namespace tarvok::mousetest {

// A shape of the class with the points (drawing units), selected alone; no undo step yet.
inline TMyShape& placeSelected(Pad& pad, const char* className, std::vector<TMyPoint> points)
{
    TMyShape* s = pad.cad.CreateAddShapeByName(QLatin1String(className), nullptr);
    EXPECT_NE(s, nullptr);
    s->ThePoints = std::move(points);
    s->CenterPoint = s->ComputeCenterPoint(4);
    pad.cad.ClearAllUndoStuff();
    pad.cad.ClearWorkingShapes();
    pad.cad.AddWorkingShape(s);
    return *s;
}

inline std::vector<TMyPoint> box(float l, float t, float r, float b) { return {{l, t}, {r, t}, {r, b}, {l, b}}; }

// Stored points rounded to whole drawing units.
inline std::vector<TPoint> units(const TMyShape& s)
{
    std::vector<TPoint> out;
    for (const TMyPoint& p : s.ThePoints)
        out.emplace_back(int(std::lround(p.X)), int(std::lround(p.Y)));
    return out;
}

inline TPoint px(double x, double y, double zoom) { return TPoint(int(std::lround(x * zoom)), int(std::lround(y * zoom))); }

} // namespace tarvok::mousetest
