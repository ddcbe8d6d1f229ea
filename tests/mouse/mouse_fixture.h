// A drawing control on an A4 page driven by synthetic mouse gestures, with a host that
// records what the control asks of its window.
#pragma once

#include "common/step_checks.h"
#include "engine/control/invariants.h"
#include "engine/control/mycad.h"
#include "platform/gdi/xor_overlay.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvok::mousetest {

class TMouseHost : public TNullControlHost, public stepcheck::TStepCheckedHost {
public:
    void RepaintAll() override { Steps.RequestedAll(); }
    void RepaintRect(const TRect& r) override { Steps.Requested(r); }
    int confines = 0;
    int releases = 0;
    bool confined = false;
    QString xy;
    QString value;
    QStringList messages;
    void SetCursorClipArea(const TRect&) override
    {
        ++confines;
        confined = true;
    }
    void ReleaseCursorClipArea() override
    {
        ++releases;
        confined = false;
    }
    void ShowXY(const QString& t) override { xy = t; }
    void ShowValueText(const QString& t) override { value = t; }
    void ShowMessage(const QString& t) override { messages << t; }
};

// Paints what the control asked for first, when the fixture follows its operations.
#define EXPECT_CONSISTENT(cad)                                                                            \
    EXPECT_EQ((::tarvok::stepcheck::SettleSteps(cad), CheckInvariants(cad).join(QLatin1Char('\n')).toStdString()), \
              "")

struct Pad {
    TMouseHost host;
    TMyCAD cad{&host};

    Pad()
    {
        cad.SetPageStyle(TPageStyle::A4);
        cad.SetShapeTool(TDrawTool::SpSelecting);
        cad.SetSnap(false);
        // Every mouse event is painted as a window paints it and followed by the checker.
        host.Steps.Follow(&cad);
    }
    Pad(const Pad&) = delete;
    Pad& operator=(const Pad&) = delete;
    ~Pad()
    {
        host.Steps.Settle("at the end of the test");
        host.Steps.Follow(nullptr);
    }
    void Press(int x, int y, TShiftState s = 0)
    {
        cad.MouseDown(TMouseButton::mbLeft, s | ssLeft, x, y);
        host.Steps.Settle("after a press");
    }
    void Move(int x, int y, TShiftState s = 0)
    {
        cad.MouseMove(s | (cad.IsMouseDown() ? ssLeft : 0), x, y);
        host.Steps.Settle("after a move");
    }
    void Release(int x, int y, TShiftState s = 0)
    {
        cad.MouseUp(TMouseButton::mbLeft, s, x, y);
        host.Steps.Settle("after a release");
    }
    void Click(int x, int y, TShiftState s = 0)
    {
        Move(x, y, s);
        Press(x, y, s);
        Release(x, y, s);
    }
    void DoubleClick(int x, int y)
    {
        Click(x, y);
        Press(x, y, ssDouble);
        Release(x, y);
    }
    // Press, move in a few steps, release.
    void Drag(int x0, int y0, int x1, int y1, TShiftState s = 0)
    {
        Move(x0, y0, s);
        Press(x0, y0, s);
        for (int i = 1; i <= 4; ++i)
            Move(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4, s);
        Release(x1, y1, s);
    }
    TMyShape* Last() const { return cad.GetShapesCount() ? cad.MyShapes().back().get() : nullptr; }
    // The shape's points in zoomed pixels.
    std::vector<TPoint> Pixels(const TMyShape& s) const
    {
        std::vector<TPoint> out;
        for (int i = 0; i < s.GetPointsCount(); ++i) {
            const TMyPoint p = s.GetPointInZoom(i);
            out.emplace_back(int(std::lround(p.X)), int(std::lround(p.Y)));
        }
        return out;
    }
};

} // namespace tarvok::mousetest
