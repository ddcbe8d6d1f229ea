#include "app/frame/shared_clipboard.h"

#include "engine/control/mycad.h"

namespace tarvok {

std::unique_ptr<TMyCAD> NewClipboardCAD(const TMyCAD& source)
{
    auto clipboard = std::make_unique<TMyCAD>();
    // Nobody undoes in the clipboard: recording its paste would copy every shape once more.
    clipboard->SetUndoRedoSize(0);
    clipboard->PasteFromMyCAD(source);
    return clipboard;
}

int PasteIntoDrawing(TMyCAD& target, const TMyCAD* shared)
{
    const int before = target.GetShapesCount();
    if (shared)
        target.PasteFromMyCAD(*shared);
    else if (target.GetMemShapesCount() > 0)
        target.Paste();
    return target.GetShapesCount() - before;
}

} // namespace tarvok
