// The clipboard every drawing window shares: a hidden drawing control that takes over what
// a cut or copy put into the window's own clipboard, so the shapes paste into any window,
// also after the one they came from closed. Pastes read it or the window's own clipboard,
// never the system clipboard.
#pragma once

#include <memory>

namespace tarvok {

class TMyCAD;

// A new shared clipboard holding the shapes of the source's own clipboard.
std::unique_ptr<TMyCAD> NewClipboardCAD(const TMyCAD& source);

// Pastes into the target from the shared clipboard when there is one, else from the
// target's own; the number of shapes added (0 when nothing was there or the target
// refused them).
int PasteIntoDrawing(TMyCAD& target, const TMyCAD* shared);

} // namespace tarvok
