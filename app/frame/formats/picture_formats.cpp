/*
 * Gives ExportDrawing a small callback for each picture format, which calls the control's matching
 * save method; the wait cursor and the failure message come from ExportDrawing. The callbacks hold
 * the path by reference, which works because ExportDrawing runs them before it returns.
 */
#include "app/frame/formats/picture_formats.h"

#include "app/frame/formats/write_entry.h"
#include "engine/control/mycad.h"
#include "platform/gdi/jpeg_codec.h"

namespace tarvok {

bool ExportMetafile(TFormatHost&, TMDICADChild& child, const QString& path)
{
    return ExportDrawing(child, path, [&path](TMyCAD& cad) { return cad.SaveToWmf(path); });
}

bool ExportBitmap(TFormatHost&, TMDICADChild& child, const QString& path)
{
    return ExportDrawing(child, path, [&path](TMyCAD& cad) { return cad.SaveToBmp(path, false); });
}

bool ExportJpeg(TFormatHost&, TMDICADChild& child, const QString& path)
{
    return ExportDrawing(child, path, [&path](TMyCAD& cad) { return cad.SaveToJpg(path, kJpegExportQuality, false); });
}

} // namespace tarvok
