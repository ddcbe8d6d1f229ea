// A drawing control with symbols (40 x 40 boxes with link points in the middle of their
// left and right sides), junction dots and wires, checked after every change.
#pragma once

#include "engine/control/invariants.h"
#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/link_points.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvok::testing {

#define EXPECT_CONSISTENT(cad) EXPECT_EQ(CheckInvariants(cad).join(QLatin1Char('\n')).toStdString(), "")

inline std::string Points(const TArrMyPoint& pts)
{
    std::string out;
    for (const TMyPoint& p : pts)
        out += "(" + QString::number(p.X).toStdString() + "," + QString::number(p.Y).toStdString() + ")";
    return out;
}

struct Drawing {
    TMyCAD cad;

    TMyShape& Symbol(float x, float y)
    {
        TMyShape* s = cad.CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
        EXPECT_NE(s, nullptr);
        s->ThePoints = {{x, y}, {x + 40, y}, {x + 40, y + 40}, {x, y + 40}};
        s->LinkPoints = {{x, y + 20}, {x + 40, y + 20}};
        s->CenterPoint = s->ComputeCenterPoint(4);
        return *s;
    }
    TMyShape& Junction(float x, float y)
    {
        auto* s = static_cast<TMyLineLinkLine*>(cad.CreateAddShapeByName(QStringLiteral("TMyLineLinkLine"), nullptr));
        EXPECT_NE(s, nullptr);
        s->PlaceAt({x, y});
        return *s;
    }
    TMyLinkLine& Line(int id) { return static_cast<TMyLinkLine&>(*cad.GetShapeByID(id)); }
    TMyLinkLine& Link(TMyShape& a, int pa, TMyShape& b, int pb)
    {
        const int id = cad.CreateLink(QStringLiteral("W"), &a, pa, &b, pb);
        EXPECT_GE(id, 0);
        return Line(id);
    }
};

// The route the routing rule gives a line between its ends, before the tidy-up that ends
// every edit (repeated points and jogs are what the rule leaves).
inline TArrMyPoint RawRoute(TMyCAD& cad, TMyLinkLine& line)
{
    const TArrMyPoint kept = line.ThePoints;
    TMyShape* start = line.StartLinkPoint() ? line.GetStartShape() : nullptr;
    TMyShape* end = line.EndLinkPoint() ? line.GetEndShape() : nullptr;
    cad.RouteLinkLine(nullptr, line, start, line.GetStartPoint(), end, line.GetEndPoint(), dNone);
    TArrMyPoint raw = line.ThePoints;
    line.ThePoints = kept;
    return raw;
}

// Every segment runs horizontally or vertically.
inline bool Orthogonal(const TArrMyPoint& pts)
{
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        if (pts[i].X != pts[i + 1].X && pts[i].Y != pts[i + 1].Y)
            return false;
    return true;
}

} // namespace tarvok::testing
