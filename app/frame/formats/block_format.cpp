#include "app/frame/formats/block_format.h"

#include "app/frame/app_title.h"
#include "app/frame/file_error_text.h"
#include "app/frame/formats/format_host.h"
#include "app/frame/formats/write_entry.h"
#include "app/frame/mdi_cad_child.h"
#include "app/frame/title_block.h"
#include "engine/control/mycad.h"
#include "platform/ui/prompter.h"

#include <QApplication>

namespace tarvok {

bool SaveBlock(TFormatHost&, TMDICADChild& child, const QString& path)
{
    // The block is written from a copy, so the window keeps its title block as the user
    // edited it, its undo steps and its changed state.
    QByteArray bytes;
    TMyCAD block;
    if (!child.Cad().SaveToStream(bytes) || !block.LoadFromStream(bytes)) {
        ReportSaveFailure(&child, path, child.Cad().FileFailure() ? child.Cad().FileFailure() : block.FileFailure());
        return false;
    }
    block.DeleteLayerByName(kTitleBlockLayer);
    if (!block.SaveToFileold(path)) {
        ReportSaveFailure(&child, path, block.FileFailure());
        return false;
    }
    return true;
}

bool ImportBlock(TFormatHost& host, TMDICADChild& child, const QString& path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TMyCAD& cad = child.Cad();
    const bool inserted = cad.AddBlockfromVEXAFile(path, TBlockLayerMode::Merge);
    QApplication::restoreOverrideCursor();
    if (inserted) {
        // The insertion reports no added shapes one by one, so the window would otherwise
        // close without asking and lose the block.
        child.Modified = true;
        return true;
    }
    QString text = QStringLiteral("Nie udało się wstawić bloku z pliku \"%1\".").arg(path);
    const QString why = PolishFileError(cad.FileFailure());
    if (!why.isEmpty())
        text += QStringLiteral("\n\n") + why;
    CurrentPrompter().ShowError(host.MessageParent(), ApplicationTitle(), text);
    return false;
}

} // namespace tarvok
