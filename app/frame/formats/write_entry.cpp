/*
 * Runs a format's write callback on the window's control and turns a failure into one error box,
 * with the reason on its own paragraph when PolishFileError has a text for it.
 */
#include "app/frame/formats/write_entry.h"

#include "app/frame/app_title.h"
#include "app/frame/file_error_text.h"
#include "app/frame/mdi_cad_child.h"
#include "engine/control/mycad.h"
#include "platform/ui/prompter.h"

#include <QApplication>

namespace tarvok {

void ReportSaveFailure(QWidget* parent, const QString& path, const TFileError& why)
{
    QString text = QStringLiteral("Nie udało się zapisać pliku \"%1\".").arg(path);
    const QString reason = PolishFileError(why);
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    CurrentPrompter().ShowError(parent, ApplicationTitle(), text);
}

bool ExportDrawing(TMDICADChild& child, const QString& path, const std::function<bool(TMyCAD&)>& write)
{
    TMyCAD& cad = child.Cad();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = write(cad);
    // The cursor is restored before the error box opens, so the user does not answer it under the
    // wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok)
        ReportSaveFailure(&child, path, cad.FileFailure());
    return ok;
}

} // namespace tarvok
