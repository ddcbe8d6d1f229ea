// The drawing file (.tvd) as the file commands see it: known by its signature, opened in
// a window of its own, saved under the window's name or another one.
#pragma once

class QString;

namespace tarvok {

class TFormatHost;
class TMDICADChild;
class TMyCAD;

bool IsDrawingFile(const TMyCAD& cad, const QString& path);
// Through the control's staged load: a file that does not read whole leaves what could be
// read, consistent.
bool ReadDrawing(TMyCAD& cad, const QString& path);

// Writes the window's drawing to its file name: the name joins the recent files, the
// window is no longer changed and has no undo steps left. A failure is shown and leaves
// the window changed, with its undo steps.
bool SaveDrawing(TFormatHost& host, TMDICADChild& child);
// Saves the window's drawing under the path, which becomes its name; a failed save leaves
// the window under its old name.
bool SaveDrawingAs(TFormatHost& host, TMDICADChild& child, const QString& path);

} // namespace tarvok
