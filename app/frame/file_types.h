// The file types the file dialogs offer and the rules for the names they hand back: the
// extension of the chosen type, and the names of new drawings.
#pragma once

#include <QString>
#include <QStringList>

#include <span>

namespace tarvok {

// The open dialog's filter.
QString DrawingOpenFilter();

// The types of the save dialog, in the order shown; the first is chosen at first.
enum class TSaveType { Drawing, Block, Dxf, Metafile, Bitmap, Jpeg };
struct TSaveTypeSpec {
    TSaveType Type;
    const char* Filter;    // "Description (*.ext)"
    const char* Extension; // with its dot
};
std::span<const TSaveTypeSpec> SaveTypes();
QStringList SaveTypeFilters();

// The path with the extension of its file name replaced, or added when it has none.
QString WithExtension(const QString& path, const QString& extension);

// The name a new drawing window gets: "Rysunek<n>.tvd" with n one more than the number of
// open windows, or the next free number when an open window already has that name.
QString NewDrawingName(const QStringList& openNames);

} // namespace tarvok
