// What the write entries of the formats share: the message of a failed write, and an
// export that writes a copy of the drawing and leaves the window as it was.
#pragma once

#include "engine/control/files/file_error.h"

#include <QString>

#include <functional>

class QWidget;

namespace tarvok {

class TMDICADChild;
class TMyCAD;

// Shows that the file could not be written, with the reason in Polish when there is one.
void ReportSaveFailure(QWidget* parent, const QString& path, const TFileError& why);

// A copy of the drawing made by write (DXF, metafile, bitmap or JPEG) under the wait
// cursor; a failure is shown. The window keeps its own file, name and changed state.
bool ExportDrawing(TMDICADChild& child, const QString& path, const std::function<bool(TMyCAD&)>& write);

} // namespace tarvok
