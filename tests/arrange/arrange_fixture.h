// A small drawing for the arranging tests: two rectangles (the second locked) and a group
// of a rectangle and an ellipse, with a connection line from the first rectangle to the
// locked one. Selected: the first rectangle, the locked one and the group.
#pragma once

#include "control/drawing_fixture.h"
#include "undo/drawing_compare.h"

#include "engine/shapes/geometry.h"

namespace tarvok::testing {

struct ArrangeSample {
    Drawing d;
    int r1 = 0, r2 = 0, g = 0, c1 = 0, c2 = 0, w = 0;

    ArrangeSample()
    {
        TMyShape& s1 = d.AddWithLinkPoints(1, "TMyRectangle");
        s1.ThePoints = {{10, 0}, {30, 0}, {30, 10}, {10, 10}};
        s1.CenterPoint = s1.ComputeCenterPoint(4);
        TMyShape& s2 = d.AddWithLinkPoints(1, "TMyRectangle");
        s2.ThePoints = {{0, 40}, {20, 40}, {20, 60}, {0, 60}};
        s2.CenterPoint = s2.ComputeCenterPoint(4);
        TMyShape& k1 = d.Add("TMyRectangle", {{50, 20}, {60, 20}, {60, 30}, {50, 30}});
        TMyShape& k2 = d.Add("TMyEllipse", {{70, 40}, {80, 40}, {80, 50}, {70, 50}});
        TMyShape& sg = d.Add("TMyGroup", {{50, 20}, {80, 20}, {80, 50}, {50, 50}});
        Drawing::Group(sg, {&k1, &k2});
        TMyLinkLine& line = d.Connect(&s1, 0, &s2, 0);
        // On the link points it is attached to, as in a real drawing.
        s1.LinkPoints = {{30, 5}};
        s2.LinkPoints = {{20, 50}};
        line.ThePoints = {{30, 5}, {40, 5}, {40, 50}, {20, 50}};
        s2.SetLocked(true);
        r1 = s1.ShapeId;
        r2 = s2.ShapeId;
        c1 = k1.ShapeId;
        c2 = k2.ShapeId;
        g = sg.ShapeId;
        w = line.ShapeId;
        d.CheckEveryStep();
        for (int id : {r1, r2, g})
            cad().AddWorkingShape(&Id(id));
    }
    // The operation before this one is painted and checked first.
    TMyCAD& cad()
    {
        d.host.Steps.Settle();
        return d.cad;
    }
    TMyShape& Id(int id) { return *d.cad.GetShapeByID(id); }
    TMyPoint LeftTop(int id) { return Id(id).GetLeftTop(); }
};

} // namespace tarvok::testing
