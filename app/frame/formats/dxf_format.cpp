/*
 * Turns each DXF command into one engine call with the Polish messages around it. Export goes
 * through ExportDrawing, which already shows a failed write, so only the count of skipped shapes
 * is left to report here. Import runs TDXF2DImport straight on the window's control, then asks the
 * importer for what it skipped, which layers it dropped, its messages or its failure; those
 * answers are read only after ReadDXF has run.
 */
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
#include <QLocale>

namespace tarvok {

namespace {

// Joins the pairs in list order: ("HATCH", 3) and ("SPLINE", 1) give "Pominięto obiekty DXF: HATCH
// 3, SPLINE 1". The text has no closing full stop, so ImportDxf adds one; an empty list gives an
// empty string, which ImportDxf tests for.
QString DxfSkippedText(const QList<QPair<QString, int>>& skipped)
{
    QStringList parts;
    for (const auto& [kind, count] : skipped)
        parts << QStringLiteral("%1 %2").arg(kind).arg(count);
    return parts.isEmpty() ? QString() : QStringLiteral("Pominięto obiekty DXF: ") + parts.join(QStringLiteral(", "));
}

// The table's layers past the drawing's room, and where their shapes went.
QString DxfDroppedLayersText(const TDXF2DImport& import)
{
    if (import.DroppedLayers() == 0)
        return QString();
    const QLocale pl(QLocale::Polish, QLocale::Poland);
    QString text = QStringLiteral("Rysunek może mieć najwyżej %1 warstw: warstwy pliku DXF ponad tę liczbę nie "
                                  "zostały utworzone (pominięte warstwy: %2).")
                       .arg(TMyCAD::kMaxLayers)
                       .arg(pl.toString(import.DroppedLayers()));
    // Both values go into one arg call, which fills them in a single pass, so a layer name that
    // itself contains %1 is shown as it stands.
    if (import.DroppedLayerShapes() > 0)
        text += QStringLiteral(" Ich obiekty (%1) umieszczono na warstwie „%2”.")
                    .arg(pl.toString(import.DroppedLayerShapes()), import.DroppedLayersTarget());
    return text;
}

} // namespace

bool ExportDxf(TFormatHost&, TMDICADChild& child, const QString& path)
{
    if (!ExportDrawing(child, path, [&path](TMyCAD& cad) { return cad.SaveToDxf(path); }))
        return false;
    // Skipped shapes do not make the export fail: the user is told their number and the result is
    // still true.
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
        // Repeats are removed from the importer's messages first. The two summaries are then put
        // in front one after the other, so the user reads the dropped layers, then the skipped
        // entities, then the messages.
        QStringList notes = import.Messages();
        notes.removeDuplicates();
        if (!skipped.isEmpty())
            notes.prepend(skipped + QLatin1Char('.'));
        if (const QString dropped = DxfDroppedLayersText(import); !dropped.isEmpty())
            notes.prepend(dropped);
        if (!notes.isEmpty())
            CurrentPrompter().Inform(host.MessageParent(), ApplicationTitle(), notes.join(QLatin1Char('\n')));
        return true;
    }
    QString text = QStringLiteral("Nie udało się zaimportować pliku \"%1\".").arg(path);
    const QString why = PolishFileError(import.Failure());
    if (!why.isEmpty())
        text += QStringLiteral("\n\n") + why;
    if (!skipped.isEmpty())
        text += QStringLiteral("\n") + skipped + QLatin1Char('.');
    CurrentPrompter().ShowError(host.MessageParent(), ApplicationTitle(), text);
    return false;
}

} // namespace tarvok
