// DXF R12 as the file commands see it: "Zapisz jako" exports the drawing, "&Import plików
// DXF" adds a file's layers and entities to the active drawing.
#pragma once

class QString;

namespace tarvok {

class TFormatHost;
class TMDICADChild;

// Shapes without a DXF counterpart are counted in the message after the export.
bool ExportDxf(TFormatHost& host, TMDICADChild& child, const QString& path);
// The entities skipped by kind, and the import's own notes, follow the import.
bool ImportDxf(TFormatHost& host, TMDICADChild& child, const QString& path);

} // namespace tarvok
