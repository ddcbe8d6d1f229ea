// The places where the drawing hands its editing steps to the undo list and its changed
// shapes to the connector router. Neither exists yet: the steps are not kept (no undo is
// offered) and attached lines keep their points until routing is in place.
#include "engine/control/mycad.h"

namespace tarvok {

void TMyCAD::RecordUndoStep(const char*, const std::vector<TMyShape*>&) {}

// Saved copies name attached lines by number; a delete renumbers them like the list.
void TMyCAD::RenumberUndoRecords(const std::vector<int32_t>&) {}

void TMyCAD::ClearUndoRecords() {}

void TMyCAD::RerouteLinkLines(TMyShape*) {}

} // namespace tarvok
