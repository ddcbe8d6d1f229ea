// A drawing control with a recording host, and builders for the shapes, groups and
// attached lines the store tests need. Every change is followed by CheckInvariants.
#pragma once

#include "engine/control/invariants.h"
#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"
#include "common/step_checks.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace tarvok::testing {

class TRecordingHost : public TNullControlHost, public stepcheck::TStepCheckedHost {
public:
    QStringList messages;
    int repaints = 0;
    int sizeChanges = 0;
    void RepaintAll() override
    {
        ++repaints;
        Steps.RequestedAll();
    }
    void RepaintRect(const TRect& r) override { Steps.Requested(r); }
    void ShowMessage(const QString& text) override { messages << text; }
    void PixelSizeChanged(int, int) override { ++sizeChanges; }
};

// Paints what the control asked for first, when the fixture follows its operations.
#define EXPECT_CONSISTENT(cad)                                                                            \
    EXPECT_EQ((::tarvok::stepcheck::SettleSteps(cad), CheckInvariants(cad).join(QLatin1Char('\n')).toStdString()), \
              "")

struct Drawing {
    TRecordingHost host;
    TMyCAD cad{&host};

    Drawing() = default;
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    ~Drawing()
    {
        host.Steps.Settle("at the end of the test");
        host.Steps.Follow(nullptr);
    }
    // From now on the invariant checker runs after every operation (every repaint the
    // control asks for), and the drawing is painted between operations as a window would.
    void CheckEveryStep() { host.Steps.Follow(&cad); }

    // A shape of that class with the given points, added on the current layer.
    TMyShape& Add(const char* className = "TMyRectangle", TArrMyPoint points = {{0, 0}, {10, 10}})
    {
        TMyShape* s = cad.CreateAddShapeByName(QString::fromLatin1(className), nullptr);
        EXPECT_NE(s, nullptr) << className;
        s->ThePoints = std::move(points);
        s->CenterPoint = s->ComputeCenterPoint(4);
        return *s;
    }
    // A shape carrying n link points.
    TMyShape& AddWithLinkPoints(int n, const char* className = "TMyCombine")
    {
        TMyShape& s = Add(className);
        for (int i = 0; i < n; ++i)
            s.LinkPoints.push_back({float(i), 0});
        return s;
    }
    static void Group(TMyShape& group, std::initializer_list<TMyShape*> children)
    {
        for (TMyShape* c : children) {
            group.ChildShapesNo.push_back(uint32_t(c->ShapeNo));
            c->ParentShapeNo = group.ShapeNo;
        }
    }
    // A connection line from link point aPt of a to link point bPt of b (null: free end).
    TMyLinkLine& Connect(TMyShape* a, int aPt, TMyShape* b, int bPt)
    {
        auto& line = static_cast<TMyLinkLine&>(Add("TMyLinkLine", {{0, 0}, {50, 0}}));
        if (a) {
            line.SetStart(a->ShapeNo, aPt);
            a->AddLinkShapeNo(uint32_t(line.ShapeNo));
        }
        if (b) {
            line.SetEnd(b->ShapeNo, bPt);
            b->AddLinkShapeNo(uint32_t(line.ShapeNo));
        }
        return line;
    }
    TMyShape& At(int no) { return *cad.GetShapeByNo(no); }
};

// A drawing whose every operation is followed by the invariant checker.
struct CheckedDrawing : Drawing {
    CheckedDrawing() { CheckEveryStep(); }
};

} // namespace tarvok::testing
