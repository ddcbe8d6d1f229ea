// Groups and placed symbols paint only their information text: their children are shapes
// of the drawing of their own, painted by the drawing before the group.
#include "engine/shapes/rectangles.h"

namespace tarvok {

void TMyGroup::Draw(TCanvas& MyCanvas) { DrawInfoText(MyCanvas); }

} // namespace tarvok
