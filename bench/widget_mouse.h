// A mouse event sent straight to a widget, as the benchmarks of a shown window drive it.
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace tarvok {

// A move carries no button of its own; a press or release carries the left one.
inline void SendMouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

} // namespace tarvok
