// Where the drawing hands a changed shape to the connector router. Until routing exists,
// attached lines keep their points.
#include "engine/control/mycad.h"

namespace tarvok {

void TMyCAD::RerouteLinkLines(TMyShape*) {}

} // namespace tarvok
