/*
 * Keeps the formats as one constant table and answers the file commands by scanning it, so a null
 * filter or entry is what leaves a row out of a list. Opening picks a row by asking its Sniff
 * about the file, not by the extension, while saving offers the rows that have both a filter and a
 * Write. The two naming functions at the end work on strings alone and never look at the disk.
 */
#include "app/frame/formats/file_types.h"

#include "app/frame/formats/block_format.h"
#include "app/frame/formats/drawing_format.h"
#include "app/frame/formats/dxf_format.h"
#include "app/frame/formats/picture_formats.h"
#include "app/frame/settings.h"

#include <QDir>

#include <algorithm>

namespace tarvok {

namespace {

// The save dialog offers the rows with a save filter in this order.
const TFileFormatRow kFormats[] = {
    {TFileFormat::Drawing, ".tvd", "Rysunek TarvokDraw (*.tvd)", "TARVOK+ (*.tvd)", &IsDrawingFile, &ReadDrawing,
     &SaveDrawingAs, nullptr, nullptr},
    {TFileFormat::Block, ".tvd", "Blok TarvokDraw (*.tvd)", "TarvokDraw (*.tvd)", nullptr, nullptr, &SaveBlock,
     &ImportBlock, &TSettings::BlocksFilesDir},
    {TFileFormat::Dxf, ".dxf", "AutoCAD R12 (*.dxf)", "AutoCAD DXF R12 (*.dxf)", nullptr, nullptr, &ExportDxf,
     &ImportDxf, &TSettings::DrawFilesDir},
    {TFileFormat::Metafile, ".wmf", "Windows metafile (*.wmf)", nullptr, nullptr, nullptr, &ExportMetafile, nullptr,
     nullptr},
    {TFileFormat::Bitmap, ".bmp", "Mapa bitowa (*.bmp)", nullptr, nullptr, nullptr, &ExportBitmap, nullptr, nullptr},
    {TFileFormat::Jpeg, ".jpg", "Mapa bitowa (*.jpg)", nullptr, nullptr, nullptr, &ExportJpeg, nullptr, nullptr},
};

} // namespace

std::span<const TFileFormatRow> FileFormats() { return kFormats; }

const TFileFormatRow& FileFormat(TFileFormat format)
{
    for (const TFileFormatRow& row : kFormats)
        if (row.Format == format)
            return row;
    // Every TFileFormat value has a row in the table; a value added without one would get here,
    // which is undefined behaviour.
    Q_UNREACHABLE();
}

std::vector<const TFileFormatRow*> SaveFormats()
{
    // The pointers lead into the static table, so they stay valid after the vector is gone.
    std::vector<const TFileFormatRow*> out;
    for (const TFileFormatRow& row : kFormats)
        if (row.SaveFilter && row.Write)
            out.push_back(&row);
    return out;
}

QStringList SaveTypeFilters()
{
    QStringList out;
    // Built from SaveFormats, so a position in this list is the same position in that one.
    for (const TFileFormatRow* row : SaveFormats())
        out << QString::fromUtf8(row->SaveFilter);
    return out;
}

QString DrawingOpenFilter() { return QString::fromUtf8(FileFormat(TFileFormat::Drawing).OpenFilter); }

const TFileFormatRow* OpenedFormat(const TMyCAD& cad, const QString& path)
{
    // The block row shares .tvd with the drawing row but has no Sniff, so the null checks pass
    // over it before any call.
    for (const TFileFormatRow& row : kFormats)
        if (row.Sniff && row.Read && row.Sniff(cad, path))
            return &row;
    return nullptr;
}

QString WithExtension(const QString& path, const QString& extension)
{
    // Only a dot inside the file name starts an extension, not one in a folder name, and a
    // name that begins with its only dot has none.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QDir::separator()));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // With ".tvd" as the extension, "/a.b/plan" has its slash at 4 and its dot at 2 and becomes
    // "/a.b/plan.tvd"; "/x/plan.dxf" becomes "/x/plan.tvd". Without a slash the position is -1, so
    // a dot at 0 still starts no extension.
    if (dot > slash + 1)
        return path.left(dot) + extension;
    return path + extension;
}

QString NewDrawingName(const QStringList& openNames)
{
    // With Rysunek1.tvd and Rysunek3.tvd open, n starts at 3, finds that name taken and returns
    // Rysunek4.tvd; the free number 2 is not looked for.
    for (qsizetype n = openNames.size() + 1;; ++n) {
        const QString name = QStringLiteral("Rysunek%1.tvd").arg(n);
        if (!openNames.contains(name))
            return name;
    }
}

} // namespace tarvok
