// "Import bloku TVD": a drawing saved as a block is merged into the active drawing.
#include "app/frame/main_form.h"

#include "app/frame/app_title.h"
#include "app/frame/file_error_text.h"
#include "app/frame/mdi_cad_child.h"
#include "app/frame/settings.h"
#include "platform/ui/prompter.h"

#include <QApplication>
#include <QCursor>

namespace tarvok {

void TMainForm::FileImportTVDExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    TFileQuestion q;
    q.Folder = Settings ? Settings->BlocksFilesDir : QString();
    q.FileName = QStringLiteral("*.tvd");
    q.Filters = {ApplicationTitle() + QStringLiteral(" (*.tvd)")};
    const TFileAnswer answer = CurrentPrompter().AskFileName(this, q);
    if (!answer.Accepted || answer.Path.isEmpty())
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    TMyCAD& cad = child->Cad();
    const bool inserted = cad.AddBlockfromVEXAFile(answer.Path, TBlockLayerMode::Merge);
    QApplication::restoreOverrideCursor();
    if (inserted) {
        // The insertion reports no added shapes one by one, so the window would otherwise
        // close without asking and lose the block.
        child->Modified = true;
    } else {
        QString text = QStringLiteral("Nie udało się wstawić bloku z pliku \"%1\".").arg(answer.Path);
        const QString why = PolishFileError(cad.FileError());
        if (!why.isEmpty())
            text += QStringLiteral("\n\n") + why;
        CurrentPrompter().ShowError(this, ApplicationTitle(), text);
    }
    cad.Repaint();
    RunAction(QStringLiteral("LayersRefreshAction"));
    RefreshPropPanels();
}

} // namespace tarvok
