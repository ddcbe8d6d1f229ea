// The invariant checker after every operation of a drawing under test, seen as a window
// sees the drawing: the areas the control asks to repaint are painted at the next settle
// point (after each mouse event a test sends, before the fixture hands out its control for
// the next operation, at each consistency check and at the test's end), as the window's
// event loop paints once the operation has returned, and the drawing is checked there. So
// what the control keeps between paints is in use, and checked, when the next operation
// runs. (An operation asks for repaints midway too, when the selection changes: the model
// need not be whole then, so nothing is checked at a request.)
#pragma once

#include "engine/control/control_host.h"
#include "engine/control/invariants.h"
#include "engine/control/mycad.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>

namespace tarvok::stepcheck {

class TStepChecks {
public:
    // Checks follow this control from now on; null stops them.
    void Follow(TMyCAD* ACad) { m_cad = ACad; }
    bool Following() const { return m_cad != nullptr; }
    // For a drawing a test keeps unpainted on purpose: checked, never painted.
    void CheckWithoutPainting() { m_paints = false; }
    // Paints go onto one screen that keeps what earlier paints left, as a window's does,
    // instead of a fresh image each time; a screen of another size starts again.
    void KeepScreen() { m_keepsScreen = true; }
    const QImage& Screen() const { return m_screen; }

    // The control asked for a repaint.
    void Requested(const TRect& AArea)
    {
        if (!m_cad || m_busy)
            return;
        m_pending = m_pending.IsEmpty() ? AArea : m_pending.United(AArea);
    }
    void RequestedAll() { Requested(TRect(0, 0, 1 << 20, 1 << 20)); }

    // Paints what was asked for, as the window's event loop would, then checks.
    void Settle(const char* AWhen = "after the last operation")
    {
        if (!m_cad || m_busy)
            return;
        if (m_paints)
            paintPending();
        Expect(AWhen);
    }

    void Expect(const char* AWhen)
    {
        if (!m_cad || m_busy)
            return;
        m_busy = true;
        const QStringList problems = CheckInvariants(*m_cad);
        m_busy = false;
        if (!problems.isEmpty())
            ADD_FAILURE() << AWhen << ":\n" << problems.join(QLatin1Char('\n')).toStdString();
    }

private:
    void paintPending()
    {
        const TRect whole(0, 0, m_cad->PixelWidth(), m_cad->PixelHeight());
        const TRect area(std::max(m_pending.Left, whole.Left), std::max(m_pending.Top, whole.Top),
                         std::min(m_pending.Right, whole.Right), std::min(m_pending.Bottom, whole.Bottom));
        m_pending = TRect();
        if (area.IsEmpty() || area.Left >= area.Right || area.Top >= area.Bottom)
            return;
        m_busy = true;
        if (m_keepsScreen) {
            if (m_screen.size() != QSize(whole.Right, whole.Bottom)) {
                m_screen = QImage(whole.Right, whole.Bottom, QImage::Format_RGB32);
                m_screen.fill(Qt::magenta);
            }
            QPainter painter(&m_screen);
            m_cad->Paint(painter, area);
        } else {
            QImage screen(area.Right, area.Bottom, QImage::Format_RGB32);
            QPainter painter(&screen);
            m_cad->Paint(painter, area);
        }
        m_busy = false;
    }

    TMyCAD* m_cad = nullptr;
    bool m_keepsScreen = false;
    QImage m_screen;
    TRect m_pending;
    bool m_busy = false;
    bool m_paints = true;
};

// The checks of the control's host, when its host keeps them.
class TStepCheckedHost {
public:
    virtual ~TStepCheckedHost() = default;
    TStepChecks Steps;
};

// Paints what the control asked for and runs the checker, when its host keeps the checks.
inline void SettleSteps(const TMyCAD& ACad)
{
    if (auto* host = dynamic_cast<TStepCheckedHost*>(&ACad.Host()))
        host->Steps.Settle("before a consistency check");
}

} // namespace tarvok::stepcheck
