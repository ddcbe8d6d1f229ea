// A drawing saved as a block (.tvd without its title block), for insertion into other
// drawings: "Zapisz jako" writes one, "Import bloku TVD" merges one into the active
// drawing.
#pragma once

class QString;

namespace tarvok {

class TFormatHost;
class TMDICADChild;

// Writes the window's drawing without its title block to the path; the window itself is
// not touched.
bool SaveBlock(TFormatHost& host, TMDICADChild& child, const QString& path);
// Merges the block into the window's drawing; a failure is shown and leaves the drawing as
// it was.
bool ImportBlock(TFormatHost& host, TMDICADChild& child, const QString& path);

} // namespace tarvok
