// How drawing windows come to be: the new and open commands, the recent-files list and
// files dropped from the desktop. Every road ends in OpenDrawingWindow.
#include "app/frame/load_repairs.h"
#include "app/frame/command_names.h"
#include "app/frame/main_form.h"

#include "app/frame/app_title.h"
#include "app/frame/command_line.h"
#include "app/frame/file_error_text.h"
#include "app/frame/formats/file_types.h"
#include "app/frame/mdi_cad_child.h"
#include "engine/control/mycad.h"
#include "platform/ui/prompter.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

#include <algorithm>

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

constexpr QSize kRestoredMinimum(640, 480);

// The light blue that tells a symbol under edit from a drawing.
constexpr TColor kSymbolBackground = 0x00F0CAA6; // red 166, green 202, blue 240

bool HasKey(const TUserData& data, const QString& key)
{
    for (const TUserDataRecord& r : data.UserDataRecord())
        if (r.Key == key)
            return true;
    return false;
}

} // namespace

void TMainForm::OpenDrawingChild(const QString& path, bool symbolMode)
{
    OpenDrawingWindow(path, symbolMode, path.isEmpty() ? TDrawingSource::NewDrawing : TDrawingSource::File);
}

TMainForm::TOpenedDrawing TMainForm::OpenDrawingWindow(const QString& pathIn, bool symbolMode, TDrawingSource source)
{
    QStringList openNames;
    for (const TMDICADChild* c : CADChildren())
        openNames << c->FileName;
    const QString path = pathIn.isEmpty() ? NewDrawingName(openNames) : pathIn;

    TOpenedDrawing out;
    TMDICADChild* child = NewDrawingChild(symbolMode);
    out.Child = child;
    child->Ready = false;
    child->SetFileName(path);
    child->SymbolMode = symbolMode;
    TMyCAD& cad = child->Cad();
    cad.SetColorOfBackGround(symbolMode ? kSymbolBackground : clWindow);

    // A new drawing is never read from a file, whatever lies under its name.
    if (source == TDrawingSource::File && QFileInfo(path).isFile()) {
        const QString caption = ApplicationTitle();
        const QString unreadable = UnreadableFileReason(path);
        if (!unreadable.isEmpty()) {
            // Not a question of the format: the file could not be opened at all.
            out.Refused = true;
            CurrentPrompter().Inform(child, caption,
                                     QStringLiteral("Nie można odczytać pliku „%1”: %2. Zostanie utworzony nowy rysunek.")
                                         .arg(path, unreadable));
        } else if (const TFileFormatRow* format = OpenedFormat(cad, path)) {
            if (!format->Read(cad, path)) {
                out.Refused = true;
                QString text = QStringLiteral(
                    "Wystąpił błąd podczas wczytywania pliku. Plika posiada zły format lub jest uszkodzony.");
                const QString why = PolishFileError(cad.FileFailure());
                if (!why.isEmpty())
                    text += QStringLiteral("\n\n") + why;
                CurrentPrompter().Inform(child, caption, text);
            } else if (!cad.FileWarnings().empty()) {
                // Read to its end and mended: the drawing keeps its path, the user hears
                // what was mended.
                CurrentPrompter().Inform(child, caption, DrawingRepairText(cad.FileWarnings()));
            }
            const int w = cad.PixelWidth(), h = cad.PixelHeight();
            cad.SetPageOrientation(h < w ? TPageOrientation::poLandscape : TPageOrientation::poPortrait);
            // The stored size decides the page; the orientation alone would turn a page of
            // no standard size the other way round.
            cad.SetPixelSize(w, h);
            // The read repainted the drawing it took in; the page alone changed since.
            cad.RepaintView();
        } else {
            out.Refused = true;
            CurrentPrompter().Inform(child, caption,
                                     QStringLiteral("Plik posiada niepoprawny format. Zostanie utworzony nowy rysunek."));
        }
        // The window keeps what could be read, but not the path: a save must ask where,
        // so the damaged or foreign file is never overwritten unasked.
        if (out.Refused)
            child->SetFileName(QFileInfo(path).fileName());
    }

    if (symbolMode) {
        for (const QString& key : {QStringLiteral("Rdzeń Oznaczenia"), QStringLiteral("Opis")}) {
            if (!HasKey(child->DrawingData, key)) {
                child->DrawingData.AddKeyandValue(key, QString());
                child->Modified = true;
            }
        }
    }

    cad.GridOperation().SetGridShow(Settings->GridOnOff);
    cad.GridOperation().SetGridType(Settings->GridType == 0 ? TGridType::gPixel : TGridType::gLine);
    cad.SetSnap(Settings->Snap);
    cad.SetSnapShape(Settings->SnapShape);

    child->ReadTitleBlockTexts();
    child->BuildTitleBlock();
    // The title block is the window's own, not an edit: a drawing just opened or created
    // has nothing to take back.
    cad.ClearAllUndoStuff();

    child->Ready = true;
    RunAction(cmd::LayersRefreshAction);
    UpdateParamEditorMode();
    // The window's activation refreshed the panels while it was still opening, so they
    // kept what they showed before (the panel's start values at start-up). A drawing
    // dropped from the desktop or named on the command line runs no command afterwards
    // that would refresh them.
    RefreshPropPanels();
    return out;
}

TMDICADChild* TMainForm::NewDrawingChild(bool symbolMode)
{
    auto* child = new TMDICADChild(this);
    child->SymbolMode = symbolMode;
    // The cursor and mouse effect of the tool in use, as the windows already open have them.
    ApplyCurrentTool(*child);
    QMdiSubWindow* sub = MdiArea->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The size the window takes when it is restored from maximised.
    const QSize area = MdiArea->viewport()->size();
    sub->resize(std::max(kRestoredMinimum.width(), area.width() * 2 / 3),
                std::max(kRestoredMinimum.height(), area.height() * 2 / 3));
    sub->showMaximized();
    connect(MdiArea, &QMdiArea::subWindowActivated, child, [child, sub](QMdiSubWindow* active) {
        if (active == sub)
            child->FormActivate();
    });
    // The last window gone, no other is activated to refresh the panels, which would keep
    // showing the closed drawing. Queued, so the refresh runs once the teardown has ended.
    connect(sub, &QObject::destroyed, this, [this] {
        QMetaObject::invokeMethod(this, [this] { PanelsAfterWindowClosed(); }, Qt::QueuedConnection);
    });
    MdiArea->setActiveSubWindow(sub);
    child->FormActivate();
    return child;
}

void TMainForm::PanelsAfterWindowClosed()
{
    if (ActiveCADChild())
        return;
    // Run as a command, so the command states follow before the panels refresh: the zoom
    // box shows the start zoom only once it is disabled.
    RunAction(cmd::LayersRefreshAction);
    RefreshPropPanels();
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

void TMainForm::BindFileActions()
{
    BindAction(cmd::FileNewAction, [this] { FileNewActionExecute(); });
    BindAction(cmd::FileOpen1, [this] { FileOpen1Execute(); });
    BindAction(cmd::FileSave, [this] { FileSaveExecute(); });
    BindAction(cmd::FileSaveAs, [this] { FileSaveAsExecute(); });
    BindAction(cmd::FileClose1, [this] { FileClose1Execute(); });
    for (int i = 1; i <= 5; ++i) {
        const QAction* action = Action(QStringLiteral("LastOpened%1Action").arg(i));
        BindAction(action->objectName(), [this, action] { LastOpenedActionExecute(action); });
    }
    BindAction(cmd::ToolsRepairAction, [this] { ToolsRepairActionExecute(); });
    BindAction(cmd::FileImportTVD, [this] { FileImportTVDExecute(); });
    BindAction(cmd::FileImportDXF, [this] { FileImportDXFExecute(); });
}

void TMainForm::FileNewActionExecute()
{
    OpenDrawingWindow(QString(), false, TDrawingSource::NewDrawing);
    ZoomCmbBoxChange();
    RefreshPropPanels();
}

void TMainForm::FileOpen1Execute()
{
    TFileQuestion q;
    q.Folder = LastFolder;
    q.FileName = QStringLiteral("*.tvd");
    q.Filters = {DrawingOpenFilter()};
    const TFileAnswer answer = CurrentPrompter().AskFileName(this, q);
    if (!answer.Accepted || answer.Path.isEmpty())
        return;
    OpenDrawingFromList(answer.Path);
    AddLastOpened(answer.Path);
    LastFolder = QFileInfo(answer.Path).absolutePath() + QLatin1Char('/');
}

void TMainForm::LastOpenedActionExecute(const QAction* action)
{
    // The path itself, not the caption, which doubles each '&'.
    const QString path = RecentPath(action);
    if (!path.isEmpty())
        OpenDrawingFromList(path);
}

void TMainForm::OpenDrawingFromList(const QString& path)
{
    const TOpenedDrawing opened = OpenDrawingWindow(path, false, TDrawingSource::File);
    opened.Child->HasFileName = !opened.Refused;
    ZoomCmbBoxChange();
    RefreshPropPanels();
}

void TMainForm::FileClose1Execute()
{
    if (TMDICADChild* child = ActiveCADChild())
        if (QWidget* sub = child->parentWidget())
            sub->close();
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
