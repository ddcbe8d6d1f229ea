// The connections an undo step keeps around its shapes (undo.h: TSavedLinks): taken when the
// step opens, put back once its shapes are restored.
#pragma once

#include "engine/control/undo/undo.h"

#include <memory>
#include <vector>

namespace tarvok {

class TMyCAD;
class TMyLinkLine;

// Both ends of every line among the shapes or attached to one, and the order of the lines
// each of their end shapes lists; null when no line is concerned.
std::shared_ptr<const TSavedLinks> SaveLinks(const TMyCAD& ACad, const std::vector<const TMyShape*>& AShapes);

// Puts the saved ends back on both sides and the shapes' lists in their saved order; the
// lines it found.
std::vector<TMyLinkLine*> RestoreLinks(TMyCAD& ACad, const TSavedLinks& ALinks);

} // namespace tarvok
