#include "app/frame/file_types.h"

#include <QDir>

#include <algorithm>

namespace tarvok {

namespace {

constexpr TSaveTypeSpec kSaveTypes[] = {
    {TSaveType::Drawing, "Rysunek TarvokDraw (*.tvd)", ".tvd"},
    {TSaveType::Block, "Blok TarvokDraw (*.tvd)", ".tvd"},
    {TSaveType::Dxf, "AutoCAD R12 (*.dxf)", ".dxf"},
    {TSaveType::Metafile, "Windows metafile (*.wmf)", ".wmf"},
    {TSaveType::Bitmap, "Mapa bitowa (*.bmp)", ".bmp"},
    {TSaveType::Jpeg, "Mapa bitowa (*.jpg)", ".jpg"},
};

} // namespace

QString DrawingOpenFilter() { return QStringLiteral("TARVOK+ (*.tvd)"); }

std::span<const TSaveTypeSpec> SaveTypes() { return kSaveTypes; }

QStringList SaveTypeFilters()
{
    QStringList out;
    for (const TSaveTypeSpec& t : kSaveTypes)
        out << QString::fromUtf8(t.Filter);
    return out;
}

QString WithExtension(const QString& path, const QString& extension)
{
    // Only a dot inside the file name starts an extension, not one in a folder name, and a
    // name that begins with its only dot has none.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QDir::separator()));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot > slash + 1)
        return path.left(dot) + extension;
    return path + extension;
}

QString NewDrawingName(const QStringList& openNames)
{
    for (qsizetype n = openNames.size() + 1;; ++n) {
        const QString name = QStringLiteral("Rysunek%1.tvd").arg(n);
        if (!openNames.contains(name))
            return name;
    }
}

} // namespace tarvok
