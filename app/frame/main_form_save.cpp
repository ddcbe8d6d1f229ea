// Saving the active drawing window: under its own name, under another one, or as a block
// (the drawing without its title block) for insertion into other drawings.
#include "app/frame/main_form.h"
#include "engine/control/mycad.h"

#include "app/frame/app_title.h"
#include "app/frame/file_error_text.h"
#include "app/frame/file_types.h"
#include "app/frame/mdi_cad_child.h"
#include "app/frame/title_block.h"
#include "platform/ui/prompter.h"

#include "platform/gdi/jpeg_codec.h"

#include <QApplication>
#include <QFileInfo>

#include <algorithm>

namespace tarvok {

namespace {

void ReportSaveFailure(QWidget* parent, const QString& path, const QString& why)
{
    QString text = QStringLiteral("Nie udało się zapisać pliku \"%1\".").arg(path);
    const QString reason = PolishFileError(why);
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    CurrentPrompter().ShowError(parent, ApplicationTitle(), text);
}

} // namespace

void TMainForm::FileSaveExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    if (child->SymbolMode) {
        // A symbol under edit goes back into its library.
        RunAction(QStringLiteral("DrawAddSymbolAction"));
        return;
    }
    if (!child->HasFileName) {
        FileSaveAsExecute();
        return;
    }
    SaveDrawing(*child);
}

bool TMainForm::SaveDrawing(TMDICADChild& child)
{
    TMyCAD& cad = child.Cad();
    if (!cad.SaveToFile(child.FileName)) {
        // The drawing stays changed with its undo steps, so nothing is lost and closing
        // still asks.
        ReportSaveFailure(&child, child.FileName, cad.FileError());
        return false;
    }
    // The desktop's own list of recent documents has no counterpart here; the editor's list
    // is kept.
    AddLastOpened(child.FileName);
    child.Modified = false;
    cad.ClearAllUndoStuff();
    RefreshPropPanels();
    return true;
}

QString TMainForm::SaveDialogDrawTypeChange(const QString& name, int typeIndex)
{
    const auto formats = SaveFormats();
    if (typeIndex < 0 || typeIndex >= int(formats.size()))
        return name;
    return WithExtension(QFileInfo(name).fileName(), QString::fromLatin1(formats[size_t(typeIndex)]->Extension));
}

void TMainForm::FileSaveAsExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    if (child->SymbolMode) {
        // The library dialog asks for the symbol's name.
        child->HasFileName = false;
        RunAction(QStringLiteral("DrawAddSymbolAction"));
        return;
    }
    TFileQuestion q;
    q.Save = true;
    q.Title = QStringLiteral("Zapisywanie jako");
    q.Folder = Settings->DrawFilesDir;
    q.FileName = child->FileName;
    q.Filters = SaveTypeFilters();
    q.FilterIndex = 0;
    q.OnTypeChange = &TMainForm::SaveDialogDrawTypeChange;
    const TFileAnswer answer = CurrentPrompter().AskFileName(this, q);
    if (!answer.Accepted || answer.Path.isEmpty())
        return;
    const auto formats = SaveFormats();
    const TFileFormatRow& format = *formats[size_t(std::clamp(answer.FilterIndex, 0, int(formats.size()) - 1))];
    const QString path = WithExtension(answer.Path, QString::fromLatin1(format.Extension));
    // The dialog asked before replacing the name it was given, not the one the extension
    // made of it.
    if (path != answer.Path && QFileInfo::exists(path)) {
        const QString text = QStringLiteral("Plik \"%1\" już istnieje.\nCzy chcesz go zastąpić?").arg(path);
        if (CurrentPrompter().AskYesNoCancel(this, ApplicationTitle(), text) != TPromptAnswer::Yes)
            return;
    }
    (this->*format.Write)(*child, path);
}

bool TMainForm::SaveDrawingAs(TMDICADChild& child, const QString& path)
{
    const QString oldName = child.FileName;
    const bool hadName = child.HasFileName;
    child.SetFileName(path);
    child.HasFileName = true;
    // A failed save leaves the window as it was, under its old name.
    if (SaveDrawing(child))
        return true;
    child.SetFileName(oldName);
    child.HasFileName = hadName;
    return false;
}

bool TMainForm::ExportDrawing(TMDICADChild& child, const QString& path, const std::function<bool(TMyCAD&)>& write)
{
    // Exports leave the window's name, its file and its changed state as they are.
    TMyCAD& cad = child.Cad();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = write(cad);
    QApplication::restoreOverrideCursor();
    if (!ok)
        ReportSaveFailure(&child, path, cad.FileError());
    return ok;
}

bool TMainForm::ExportDxf(TMDICADChild& child, const QString& path)
{
    if (!ExportDrawing(child, path, [&path](TMyCAD& cad) { return cad.SaveToDxf(path); }))
        return false;
    if (child.Cad().DxfSkippedShapes() > 0)
        CurrentPrompter().Inform(&child, ApplicationTitle(),
                                 QStringLiteral("Plik \"%1\" został zapisany. Pominięto obiekty bez rozmiaru lub "
                                                "o niepoprawnych współrzędnych: %2.")
                                     .arg(path)
                                     .arg(child.Cad().DxfSkippedShapes()));
    return true;
}

bool TMainForm::ExportMetafile(TMDICADChild& child, const QString& path)
{
    return ExportDrawing(child, path, [&path](TMyCAD& cad) { return cad.SaveToWmf(path); });
}

bool TMainForm::ExportBitmap(TMDICADChild& child, const QString& path)
{
    return ExportDrawing(child, path, [&path](TMyCAD& cad) { return cad.SaveToBmp(path, false); });
}

bool TMainForm::ExportJpeg(TMDICADChild& child, const QString& path)
{
    return ExportDrawing(child, path, [&path](TMyCAD& cad) { return cad.SaveToJpg(path, kJpegExportQuality, false); });
}

bool TMainForm::SaveBlock(TMDICADChild& child, const QString& path)
{
    // The block is written from a copy, so the window keeps its title block as the user
    // edited it, its undo steps and its changed state.
    QByteArray bytes;
    TMyCAD block;
    if (!child.Cad().SaveToStream(bytes) || !block.LoadFromStream(bytes)) {
        ReportSaveFailure(&child, path, child.Cad().FileError().isEmpty() ? block.FileError() : child.Cad().FileError());
        return false;
    }
    block.DeleteLayerByName(kTitleBlockLayer);
    if (!block.SaveToFileold(path)) {
        ReportSaveFailure(&child, path, block.FileError());
        return false;
    }
    return true;
}

} // namespace tarvok
