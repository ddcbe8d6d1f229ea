// The values a drawing window gives its drawing control before anything else touches it,
// where they differ from the control's own: the window's look (clear-filled shapes in
// Arial, a silver line grid, lime handles), its editing (50 undo steps, mitre joins, the
// tool kept after a shape, wires routed straight) and its printing (background on, border
// off, the page head in the Central European character set).
#pragma once

namespace tarvok {

class TMyCAD;

void ApplyDrawingWindowValues(TMyCAD& cad);

} // namespace tarvok
