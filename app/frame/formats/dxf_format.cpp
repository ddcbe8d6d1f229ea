#include "app/frame/formats/dxf_format.h"

#include "app/frame/app_title.h"
#include "app/frame/file_error_text.h"
#include "app/frame/formats/format_host.h"
#include "app/frame/formats/write_entry.h"
#include "app/frame/mdi_cad_child.h"
#include "engine/control/dxf/dxf_import.h"
#include "engine/control/mycad.h"
#include "platform/ui/prompter.h"

#include <QApplication>

namespace tarvok {

namespace {

QString DxfSkippedText(const QList<QPair<QString, int>>& skipped)
{
    QStringList parts;
    for (const auto& [kind, count] : skipped)
        parts << QStringLiteral("%1 %2").arg(kind).arg(count);
    return parts.isEmpty() ? QString() : QStringLiteral("Pominięto obiekty DXF: ") + parts.join(QStringLiteral(", "));
}

} // namespace

bool ExportDxf(TFormatHost&, TMDICADChild& child, const QString& path)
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

bool ImportDxf(TFormatHost& host, TMDICADChild& child, const QString& path)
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
            CurrentPrompter().Inform(host.MessageParent(), ApplicationTitle(), notes.join(QLatin1Char('\n')));
        return true;
    }
    QString text = QStringLiteral("Nie udało się zaimportować pliku \"%1\".").arg(path);
    const QString why = PolishFileError(import.Error());
    if (!why.isEmpty())
        text += QStringLiteral("\n\n") + why;
    if (!skipped.isEmpty())
        text += QStringLiteral("\n") + skipped + QLatin1Char('.');
    CurrentPrompter().ShowError(host.MessageParent(), ApplicationTitle(), text);
    return false;
}

} // namespace tarvok
