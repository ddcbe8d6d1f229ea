// Drawings reaching the main window from outside: the recent-files list and files dropped
// from the desktop. Every road ends in OpenDrawingChild.
#include "app/frame/main_form.h"

#include "app/frame/command_line.h"
#include "app/frame/mdi_cad_child.h"

#include <QMdiArea>
#include <QMdiSubWindow>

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
    // Opening a drawing file by its path comes with the file commands; until then a path
    // from the command line, a drop or the recent files opens nothing.
    if (!path.isEmpty())
        return;
    TMDICADChild* child = NewDrawingChild(symbolMode);
    child->SetFileName(QStringLiteral("Nowy rysunek"));
    child->BuildTitleBlock();
    child->Modified = false;
    child->Ready = true;
}

TMDICADChild* TMainForm::NewDrawingChild(bool symbolMode)
{
    auto* child = new TMDICADChild(this);
    child->SymbolMode = symbolMode;
    QMdiSubWindow* sub = MdiArea->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    connect(MdiArea, &QMdiArea::subWindowActivated, child, [child, sub](QMdiSubWindow* active) {
        if (active == sub)
            child->FormActivate();
    });
    MdiArea->setActiveSubWindow(sub);
    child->FormActivate();
    return child;
}

TMDICADChild* TMainForm::ActiveCADChild() const
{
    if (!MdiArea)
        return nullptr;
    QMdiSubWindow* sub = MdiArea->activeSubWindow();
    if (!sub) {
        const auto list = MdiArea->subWindowList();
        sub = list.isEmpty() ? nullptr : list.last();
    }
    return sub ? qobject_cast<TMDICADChild*>(sub->widget()) : nullptr;
}

QList<TMDICADChild*> TMainForm::CADChildren() const
{
    QList<TMDICADChild*> out;
    if (!MdiArea)
        return out;
    for (QMdiSubWindow* sub : MdiArea->subWindowList())
        if (auto* c = qobject_cast<TMDICADChild*>(sub->widget()))
            out << c;
    return out;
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
