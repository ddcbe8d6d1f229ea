// The file formats of the file commands, one row each: the texts of the dialogs, the
// extension, and the format's entries: how a file is known and read into a window of its
// own, how a drawing is written in the format, how a file is read into the active drawing.
// Open, save as, export and import all go through this table; each format's entries live
// in their own files beside it (drawing_format.h, block_format.h ...) and reach the main
// window through TFormatHost, so a new format is one row here plus its own files. Also
// the rules for the names the dialogs hand back: the extension of the chosen type, and new
// drawings' names.
#pragma once

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace tarvok {

class TFormatHost;
class TMDICADChild;
class TMyCAD;
class TSettings;

enum class TFileFormat { Drawing, Block, Dxf, Metafile, Bitmap, Jpeg };

// Writes the window's drawing to the path, or reads the path into the window's drawing;
// false when it failed, which the entry has shown.
using TFormatEntry = bool (*)(TFormatHost& host, TMDICADChild& child, const QString& path);
// Whether the file is one of the format, by what it begins with.
using TFormatSniff = bool (*)(const TMyCAD& cad, const QString& path);
// Reads the file into the control in place of its drawing, in one step: false when it was
// not read whole, with the control's FileFailure() saying why; what a load read whole but
// mended is in its FileWarnings().
using TFormatRead = bool (*)(TMyCAD& cad, const QString& path);

struct TFileFormatRow {
    TFileFormat Format;
    const char* Extension;       // with its dot
    const char* SaveFilter;      // "Description (*.ext)" of the save dialog; null: not offered
    const char* OpenFilter;      // the open or import dialog's; null: not read
    TFormatSniff Sniff;          // opened in a window of its own: whether a file is one; null: never opened
    TFormatRead Read;            // reads such a file into the new window's control
    TFormatEntry Write;          // save as, save as block, export; null: none
    TFormatEntry Import;         // into the active drawing; null: none (a drawing opens in a window of its own)
    QString TSettings::*Folder;  // where the import dialog starts; null: the last folder
};

std::span<const TFileFormatRow> FileFormats();
const TFileFormatRow& FileFormat(TFileFormat format);
// The rows the save dialog offers, in the order shown; the first is chosen at first.
std::vector<const TFileFormatRow*> SaveFormats();
QStringList SaveTypeFilters();
// The open dialog's filter.
QString DrawingOpenFilter();
// The row a file opens as, by its contents; null when no format that opens knows it.
const TFileFormatRow* OpenedFormat(const TMyCAD& cad, const QString& path);

// The path with the extension of its file name replaced, or added when it has none.
QString WithExtension(const QString& path, const QString& extension);

// The name a new drawing window gets: "Rysunek<n>.tvd" with n one more than the number of
// open windows, or the next free number when an open window already has that name.
QString NewDrawingName(const QStringList& openNames);

} // namespace tarvok
