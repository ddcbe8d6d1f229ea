// Builders for the connection-line tests: a shape-test drawing whose jump setting and
// splitting can be set and watched, and a real drawing control with symbols, link point
// shapes and wires, checked with the invariant checker after every change.
#pragma once

#include "common/fake_shape_host.h"
#include "engine/control/invariants.h"
#include "engine/control/mycad.h"
#include "engine/shapes/link_crossings.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/link_points.h"
#include "platform/gdi/recording_canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvok::testing {

#define EXPECT_CONSISTENT(cad) EXPECT_EQ(CheckInvariants(cad).join(QLatin1Char('\n')).toStdString(), "")

class TLinkHost : public TFakeShapeHost {
public:
    bool crossLine = true;
    // What SplitLinkLineAtShape was asked, and what it answers.
    struct Split {
        TMyPoint P;
        TMyLinkLine* Line;
        TMyShape* Junction;
        int Segment;
    };
    std::vector<Split> splits;
    bool splitAnswer = true;

    bool CrossLine() const override { return crossLine; }
    bool SplitLinkLineAtShape(TMyPoint P, TMyLinkLine& ALine, TMyShape& AJunction, int Segment) override
    {
        splits.push_back({P, &ALine, &AJunction, Segment});
        return splitAnswer;
    }

    TMyLinkLine& Wire(TArrMyPoint points)
    {
        auto& line = Add<TMyLinkLine>(std::move(points));
        return line;
    }
};

// A drawing control with symbols carrying link points, and wires between them.
struct Wiring {
    TMyCAD cad;

    TMyShape& Add(const char* className, TArrMyPoint points)
    {
        TMyShape* s = cad.CreateAddShapeByName(QString::fromLatin1(className), nullptr);
        EXPECT_NE(s, nullptr) << className;
        s->ThePoints = std::move(points);
        s->CenterPoint = s->ComputeCenterPoint(4);
        return *s;
    }
    // A symbol box from (x, y), 40 x 40, with link points in the middle of its left and
    // right sides.
    TMyShape& Symbol(float x, float y)
    {
        TMyShape& s = Add("TMyCombine", {{x, y}, {x + 40, y}, {x + 40, y + 40}, {x, y + 40}});
        s.LinkPoints = {{x, y + 20}, {x + 40, y + 20}};
        return s;
    }
    TMyLinkLine& Wire(TArrMyPoint points = {{0, 0}, {50, 0}})
    {
        return static_cast<TMyLinkLine&>(Add("TMyLinkLine", std::move(points)));
    }
};

} // namespace tarvok::testing
