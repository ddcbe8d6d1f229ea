#include "app/frame/formats/drawing_format.h"

#include "app/frame/formats/format_host.h"
#include "app/frame/formats/write_entry.h"
#include "app/frame/mdi_cad_child.h"
#include "engine/control/mycad.h"

namespace tarvok {

bool IsDrawingFile(const TMyCAD& cad, const QString& path) { return cad.IsVEXAFile(path); }

bool ReadDrawing(TMyCAD& cad, const QString& path) { return cad.LoadFromFile(path); }

bool SaveDrawing(TFormatHost& host, TMDICADChild& child)
{
    TMyCAD& cad = child.Cad();
    if (!cad.SaveToFile(child.FileName)) {
        // The drawing stays changed with its undo steps, so nothing is lost and closing
        // still asks.
        ReportSaveFailure(&child, child.FileName, cad.FileFailure());
        return false;
    }
    // The desktop's own list of recent documents has no counterpart here; the editor's list
    // is kept.
    host.AddRecentFile(child.FileName);
    child.Modified = false;
    cad.ClearAllUndoStuff();
    host.RefreshPanels();
    return true;
}

bool SaveDrawingAs(TFormatHost& host, TMDICADChild& child, const QString& path)
{
    const QString oldName = child.FileName;
    const bool hadName = child.HasFileName;
    child.SetFileName(path);
    child.HasFileName = true;
    // A failed save leaves the window as it was, under its old name.
    if (SaveDrawing(host, child))
        return true;
    child.SetFileName(oldName);
    child.HasFileName = hadName;
    return false;
}

} // namespace tarvok
