// "Import bloku TVD": a drawing saved as a block is merged into the active drawing;
// "&Import plików DXF": a DXF file's layers and entities join the active drawing.
#include "app/frame/main_form.h"
#include "engine/control/mycad.h"

#include "app/frame/app_title.h"
#include "app/frame/file_error_text.h"
#include "app/frame/file_types.h"
#include "app/frame/mdi_cad_child.h"
#include "app/frame/settings.h"
#include "engine/control/dxf/dxf_import.h"
#include "platform/ui/prompter.h"

#include <QApplication>
#include <QCursor>

namespace tarvok {

void TMainForm::FileImportTVDExecute() { ImportFile(TFileFormat::Block); }

void TMainForm::FileImportDXFExecute() { ImportFile(TFileFormat::Dxf); }

void TMainForm::ImportFile(TFileFormat format)
{
    const TFileFormatRow& row = FileFormat(format);
    TMDICADChild* child = ActiveCADChild();
    if (!child || !row.Import)
        return;
    TFileQuestion q;
    q.Folder = Settings && row.Folder ? (*Settings).*row.Folder : QString();
    q.FileName = QStringLiteral("*") + QString::fromLatin1(row.Extension);
    q.Filters = {QString::fromUtf8(row.OpenFilter)};
    const TFileAnswer answer = CurrentPrompter().AskFileName(this, q);
    if (!answer.Accepted || answer.Path.isEmpty())
        return;
    (this->*row.Import)(*child, answer.Path);
    child->Cad().Repaint();
    RunAction(QStringLiteral("LayersRefreshAction"));
    RefreshPropPanels();
}

bool TMainForm::ImportBlock(TMDICADChild& child, const QString& path)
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
    const QString why = PolishFileError(cad.FileError());
    if (!why.isEmpty())
        text += QStringLiteral("\n\n") + why;
    CurrentPrompter().ShowError(this, ApplicationTitle(), text);
    return false;
}

QString DxfSkippedText(const QList<QPair<QString, int>>& skipped)
{
    QStringList parts;
    for (const auto& [kind, count] : skipped)
        parts << QStringLiteral("%1 %2").arg(kind).arg(count);
    return parts.isEmpty() ? QString() : QStringLiteral("Pominięto obiekty DXF: ") + parts.join(QStringLiteral(", "));
}

bool TMainForm::ImportDxf(TMDICADChild& child, const QString& path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TMyCAD& cad = child.Cad();
    TDXF2DImport import(path, &cad);
    import.SetVerbose(true);
    const bool read = import.ReadDXF();
    QApplication::restoreOverrideCursor();
    const QString skipped = DxfSkippedText(import.Skipped());
    if (read) {
        // The import adds its shapes as one step of its own, so the window must ask
        // before it closes.
        child.Modified = true;
        QStringList notes = import.Messages();
        notes.removeDuplicates();
        if (!skipped.isEmpty())
            notes.prepend(skipped + QLatin1Char('.'));
        if (!notes.isEmpty())
            CurrentPrompter().Inform(this, ApplicationTitle(), notes.join(QLatin1Char('\n')));
        return true;
    }
    QString text = QStringLiteral("Nie udało się zaimportować pliku \"%1\".").arg(path);
    const QString why = PolishFileError(import.Error());
    if (!why.isEmpty())
        text += QStringLiteral("\n\n") + why;
    if (!skipped.isEmpty())
        text += QStringLiteral("\n") + skipped + QLatin1Char('.');
    CurrentPrompter().ShowError(this, ApplicationTitle(), text);
    return false;
}

} // namespace tarvok
