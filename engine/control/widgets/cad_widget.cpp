#include "engine/control/widgets/cad_widget.h"

#include "platform/gdi/colors.h"
#include "platform/gdi/xor_overlay.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>

namespace tarvok {

TCadWidget::TCadWidget(QWidget* parent) : QWidget(parent), m_cad(std::make_unique<TMyCAD>(this))
{
    // The control paints its whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(m_cad->PixelWidth(), m_cad->PixelHeight());
    SetCursor(m_cad->Cursor());
}

TCadWidget::~TCadWidget()
{
    m_cad->SetHost(nullptr);
}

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
    default: unsetCursor(); break;
    }
}

void TCadWidget::ShowMessage(const QString& AText)
{
    QMessageBox::warning(this, QApplication::applicationName(), AText);
}

void TCadWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect r = event->rect();
    if (!m_cad->Paint(painter, TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()))) {
        // The control was busy: show the page colour now and paint the area again soon.
        painter.fillRect(r, ToQColor(m_cad->ColorOfBackGround()));
        QTimer::singleShot(0, this, [this, r] { update(r); });
        return;
    }
    // The previews the control drew since, in XOR over the fresh picture.
    m_cad->Overlay().Replay(painter, rect());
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
