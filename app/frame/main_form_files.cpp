// Drawings reaching the main window from outside: the recent-files list and files dropped
// from the desktop. Every road ends in OpenDrawingChild.
#include "app/frame/main_form.h"

#include "app/frame/command_line.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace tarvok {

namespace {

QString RecentPath(const QAction* action)
{
    return action->data().toString();
}

void SetRecent(QAction* action, const QString& path, bool enabled, bool visible)
{
    action->setData(path);
    // A '&' in a path is a letter of the path, not a menu accelerator.
    action->setText(QString(path).replace(QLatin1Char('&'), QLatin1String("&&")));
    action->setToolTip(path);
    action->setStatusTip(path);
    action->setEnabled(enabled);
    action->setVisible(visible);
}

} // namespace

void TMainForm::OpenDrawingChild(const QString& path, bool symbolMode)
{
    // Drawing windows are created here once they exist; until then a drawing asked for
    // from the command line, a drop or the recent files opens nothing.
    Q_UNUSED(path);
    Q_UNUSED(symbolMode);
}

void TMainForm::AddLastOpened(const QString& path)
{
    QString TSettings::*const stored[] = {&TSettings::LastOpened1, &TSettings::LastOpened2, &TSettings::LastOpened3,
                                          &TSettings::LastOpened4, &TSettings::LastOpened5};
    QAction* actions[5];
    for (int i = 0; i < 5; ++i) {
        actions[i] = Action(QStringLiteral("LastOpened%1Action").arg(i + 1));
        // A file opened again keeps its place.
        if (path.isEmpty() || RecentPath(actions[i]) == path)
            return;
    }
    for (int i = 4; i > 0; --i) {
        const QAction* from = actions[i - 1];
        SetRecent(actions[i], RecentPath(from), from->isEnabled(), from->isVisible());
        (*Settings).*stored[i] = RecentPath(actions[i]);
    }
    SetRecent(actions[0], path, true, true);
    Settings->LastOpened1 = path;
}

void TMainForm::WMDropFiles(const QList<QUrl>& urls)
{
    for (const QString& path : DroppedDrawings(urls))
        OpenDrawingChild(path, false);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls() && !DroppedDrawings(event->mimeData()->urls()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TMainForm::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls() && !DroppedDrawings(event->mimeData()->urls()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TMainForm::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    WMDropFiles(event->mimeData()->urls());
}

} // namespace tarvok
