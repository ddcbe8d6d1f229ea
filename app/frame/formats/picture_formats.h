// The picture exports of "Zapisz jako": an enhanced metafile of the shapes, and the page
// as a bitmap or a JPEG. Each writes a copy; the window keeps its own file.
#pragma once

class QString;

namespace tarvok {

class TFormatHost;
class TMDICADChild;

bool ExportMetafile(TFormatHost& host, TMDICADChild& child, const QString& path);
bool ExportBitmap(TFormatHost& host, TMDICADChild& child, const QString& path);
bool ExportJpeg(TFormatHost& host, TMDICADChild& child, const QString& path);

} // namespace tarvok
