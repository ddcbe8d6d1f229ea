/*
 * Translates between Qt and the drawing control in both directions. Mouse, key, enter and leave
 * events become calls on the control, with Qt's modifiers and buttons folded into one shift state.
 * The control answers through its host calls, which turn into widget updates, cursors, tool tips,
 * message boxes and label signals. Painting is a pull: an update request leads to a paint event,
 * and that asks the control for its picture. The confinement set by the control feeds back into
 * every later mouse point.
 */
#include "engine/control/widgets/cad_widget.h"

#include "engine/control/mycad.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/xor_overlay.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QMessageBox>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>

#include <algorithm>

namespace tarvok {

namespace {
TCadWidget::TCursorResolver& CursorResolver()
{
    // Created on first use, so a resolver can be set before any widget exists. Until one is set it
    // is an empty std::function, which must be tested before it is called.
    static TCadWidget::TCursorResolver resolver;
    return resolver;
}
} // namespace

void TCadWidget::SetCursorResolver(TCursorResolver resolver) { CursorResolver() = std::move(resolver); }

TCadWidget::TCadWidget(QWidget* parent) : QWidget(parent), m_cad(std::make_unique<TMyCAD>(this))
{
    // The control paints its whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_cad->SetTextEntry(&m_textEntry);
    setFixedSize(m_cad->PixelWidth(), m_cad->PixelHeight());
    // Without tracking Qt sends moves only while a button is down; the control would then see no
    // hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    SetCursor(m_cad->Cursor());
}

TCadWidget::~TCadWidget()
{
    // Detaches the widget as host before any member goes. The clip area and label texts are
    // declared after m_cad and so are destroyed before it.
    m_cad->SetHost(nullptr);
}

// The right and bottom edges of TRect lie outside it, so the rectangle is passed as width and
// height. The update only schedules a paint; Qt may merge several into one event.
void TCadWidget::RepaintRect(const TRect& ARect) { update(QRect(ARect.Left, ARect.Top, ARect.Width(), ARect.Height())); }

void TCadWidget::RepaintAll() { update(); }

void TCadWidget::PixelSizeChanged(int Width, int Height)
{
    setFixedSize(Width, Height);
    update();
}

void TCadWidget::SetCursor(TCursor ACursor)
{
    switch (ACursor) {
    case crCross: setCursor(Qt::CrossCursor); break;
    case crArrow: setCursor(Qt::ArrowCursor); break;
    case crNone: setCursor(Qt::BlankCursor); break;
    case crSizeNESW: setCursor(Qt::SizeBDiagCursor); break;
    case crSizeNS: setCursor(Qt::SizeVerCursor); break;
    case crSizeNWSE: setCursor(Qt::SizeFDiagCursor); break;
    case crSizeWE: setCursor(Qt::SizeHorCursor); break;
    case crSizeAll: setCursor(Qt::SizeAllCursor); break;
    case crOverLinkLine: setCursor(Qt::PointingHandCursor); break;
    default:
        if (ACursor > 0) {
            // Calling an empty std::function throws, hence the test first. No resolver and no
            // answer both end as nullopt and give the cross.
            const std::optional<QCursor> own = CursorResolver() ? CursorResolver()(ACursor) : std::nullopt;
            setCursor(own ? *own : QCursor(Qt::CrossCursor));
        } else {
            // Zero and the negative numbers not listed above drop the widget's own cursor, so it
            // shows its parent's.
            unsetCursor();
        }
        break;
    }
}

// Qt cannot confine the system pointer; a grab keeps the events coming to this widget
// while the button is held, and the points the control sees stay inside the area.
void TCadWidget::SetCursorClipArea(const TRect& ARect)
{
    // QRect built from two points includes both corners, hence the minus 1: Left 10 and Right 20
    // allow columns 10 to 19. An area with swapped corners is put in order.
    QRect r = QRect(QPoint(ARect.Left, ARect.Top), QPoint(ARect.Right - 1, ARect.Bottom - 1)).normalized();
    r = r.intersected(rect());
    if (r.isEmpty())
        r = rect();
    m_clip = r;
    // A second call while confined only replaces the area, so one release always ends the one
    // grab.
    if (!m_confined) {
        m_confined = true;
        grabMouse();
    }
}

void TCadWidget::ReleaseCursorClipArea()
{
    if (m_confined) {
        // m_clip keeps its last value; controlPoint ignores it once this flag is down.
        m_confined = false;
        releaseMouse();
    }
}

void TCadWidget::ShowXY(const QString& AText)
{
    // The signal goes out only for a new text, so repeated moves over the same value cost the
    // label nothing.
    if (m_xyText == AText)
        return;
    m_xyText = AText;
    emit xyTextChanged(AText);
}

void TCadWidget::ShowValueText(const QString& AText)
{
    if (m_valueText == AText)
        return;
    m_valueText = AText;
    emit valueTextChanged(AText);
}

void TCadWidget::ShowHintAtCursor(const QString& AText) { QToolTip::showText(QCursor::pos(), AText, this); }

QPoint TCadWidget::controlPoint(const QPointF& pos) const
{
    QPoint p = pos.toPoint();
    // The empty test matters because std::clamp needs its lower bound not above the upper. QRect's
    // right and bottom are the last pixels inside: with columns 10 to 19, an x of 25 becomes 19.
    if (m_confined && !m_clip.isEmpty()) {
        p.setX(std::clamp(p.x(), m_clip.left(), m_clip.right()));
        p.setY(std::clamp(p.y(), m_clip.top(), m_clip.bottom()));
    }
    return p;
}

namespace {

TShiftState shiftOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons)
{
    TShiftState s = 0;
    if (mods & Qt::ShiftModifier)
        s |= ssShift;
    if (mods & Qt::AltModifier)
        s |= ssAlt;
    if (mods & Qt::ControlModifier)
        s |= ssCtrl;
    if (buttons & Qt::LeftButton)
        s |= ssLeft;
    if (buttons & Qt::RightButton)
        s |= ssRight;
    if (buttons & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

// On false, out is left unset, so callers must return before using it.
bool buttonOf(Qt::MouseButton b, TMouseButton& out)
{
    switch (b) {
    case Qt::LeftButton: out = TMouseButton::mbLeft; return true;
    case Qt::RightButton: out = TMouseButton::mbRight; return true;
    case Qt::MiddleButton: out = TMouseButton::mbMiddle; return true;
    default: return false;
    }
}

} // namespace

void TCadWidget::press(QMouseEvent* event, bool doubleClick)
{
    TMouseButton b;
    if (!buttonOf(event->button(), b))
        return;
    setFocus(Qt::MouseFocusReason);
    TShiftState s = shiftOf(event->modifiers(), event->buttons());
    // Qt delivers the second press of a double click as a double-click event instead of a press.
    // Both go to MouseDown, and this flag tells them apart.
    if (doubleClick)
        s |= ssDouble;
    const QPoint p = controlPoint(event->position());
    m_cad->MouseDown(b, s, p.x(), p.y());
}

void TCadWidget::mousePressEvent(QMouseEvent* event) { press(event, false); }

void TCadWidget::mouseDoubleClickEvent(QMouseEvent* event) { press(event, true); }

void TCadWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = controlPoint(event->position());
    m_cad->MouseMove(shiftOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TCadWidget::mouseReleaseEvent(QMouseEvent* event)
{
    TMouseButton b;
    if (!buttonOf(event->button(), b))
        return;
    const QPoint p = controlPoint(event->position());
    // On a release Qt's buttons() no longer holds the button let go, so the control learns which
    // one it was from b alone.
    m_cad->MouseUp(b, shiftOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TCadWidget::keyPressEvent(QKeyEvent* event)
{
    int key = 0;
    if (event->key() == Qt::Key_Escape)
        key = VK_ESCAPE_KEY;
    else if (event->key() == Qt::Key_Delete)
        key = VK_DELETE_KEY;
    if (key == 0) {
        // The base class ignores the event, which lets it travel on to the parent widget.
        QWidget::keyPressEvent(event);
        return;
    }
    m_cad->KeyDown(key, shiftOf(event->modifiers(), Qt::NoButton));
    event->accept();
}

void TCadWidget::ShowMessage(const QString& AText)
{
    // Modal: it runs its own event loop, so paints and timers can reach this widget before the
    // call returns to the control.
    QMessageBox::warning(this, QApplication::applicationName(), AText);
}

void TCadWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect r = event->rect();
    // Left plus width gives the outside edge TRect expects; QRect::right() would be one pixel
    // short.
    if (!m_cad->Paint(painter, TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()))) {
        // The control was busy: show the page colour now and paint the area again soon.
        painter.fillRect(r, ToQColor(m_cad->ColorOfBackGround()));
        // The timer fires after this paint has returned to the event loop. The area is captured by
        // value because the event is gone by then, and a widget destroyed meanwhile cancels the
        // call.
        QTimer::singleShot(0, this, [this, r] { update(r); });
        return;
    }
    // The previews the control drew since, in XOR over the fresh picture.
    m_cad->ReplayOverlays(painter);
    // Once the frame is out, the symbols the next drop routes round are measured, if an
    // open or a change of the whole drawing left them unmeasured: the drop then costs what
    // it moves. A route before that measures them itself.
    if (!m_measureQueued) {
        // Keeps a burst of paints from queuing more than one measure.
        m_measureQueued = true;
        QTimer::singleShot(0, this, [this] {
            // Lowered before measuring, so a paint from here on can queue the next one.
            m_measureQueued = false;
            m_cad->MeasureRouteSymbols();
        });
    }
}

void TCadWidget::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_cad->CMMouseEnter();
}

void TCadWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_cad->CMMouseLeave();
}

} // namespace tarvok
