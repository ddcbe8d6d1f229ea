/*
 * Puts up a frameless window that stays on top, and gets it painted within ShowNow without a
 * return to the event loop; WaitLabel's text has to be set before that call, which sizes the
 * window to it.
 */
#include "app/database/wait_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>

namespace tarvok {

QString ConnectingText(const QString& target)
{
    return QStringLiteral("Trwa łączenie z bazą danych. Czekaj...\n(") + target + QLatin1Char(')');
}

TWaitForm::TWaitForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("WaitForm"));
    setCursor(Qt::WaitCursor);
    auto* layout = new QHBoxLayout(this);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("LogoImage"));
    logo->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(48, 48));
    WaitLabel = new QLabel(this);
    WaitLabel->setObjectName(QStringLiteral("WaitLabel"));
    WaitLabel->setAlignment(Qt::AlignCenter);
    WaitLabel->setWordWrap(true);
    layout->addWidget(logo);
    layout->addWidget(WaitLabel, 1);
    setMinimumWidth(360);
}

void TWaitForm::ShowNow()
{
    // Sizing comes first because centring uses rect(): a 360 by 80 window on a 1920 by 1040 area
    // at the origin moves to (780, 480).
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    repaint();
    // Lets pending show and paint events through, while clicks and keys stay queued.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tarvok
