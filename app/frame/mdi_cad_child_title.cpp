// The title block members of a drawing window.
#include "app/frame/mdi_cad_child.h"
#include "engine/control/mycad.h"

#include "app/frame/drawing_window_host.h"
#include "app/frame/settings.h"

namespace tarvok {

// The result is cut toward zero, not rounded: a length of 10.5 at 3 pixels per unit gives 31.
int TMDICADChild::PageUnitsToPixels(double length) const
{
    const double k = TitleBlockPixelsPerUnit(Cad().PixelWidth(), int(Cad().PageWidth()));
    return int(length * k);
}

void TMDICADChild::ReadTitleBlockTexts()
{
    // Put back below if the reading leaves another layer current; a negative id is not restored.
    const int layer = Cad().CurrentLayerId();
    TitleBlockReadTexts(Cad(), TableTexts);
    if (layer >= 0 && layer != Cad().CurrentLayerId())
        Cad().SetCurrentLayerId(layer);
}

void TMDICADChild::BringTitleBlockToFront()
{
    // Restored afterwards, so moving the title block does not by itself make FormCloseQuery ask
    // about saving.
    const bool modified = Modified;
    TitleBlockToFront(Cad());
    Modified = modified;
}

void TMDICADChild::BuildTitleBlock()
{
    if (SymbolMode)
        return;
    const bool modified = Modified;
    TTitleBlockInput in;
    in.PageTable = PageTable;
    in.PageFrame = PageFrame;
    // Without a main window the input keeps its own default sizes and the user name stays empty.
    const TSettings* s = FMain ? FMain->WindowSettings() : nullptr;
    QString user;
    if (s) {
        in.TabWidth = s->TabWidth;
        in.TabHeight = s->TabHeight;
        in.BorderThick = s->BorderThick;
        user = s->UserName2;
    }
    TitleBlockBuild(Cad(), in, TableTexts, user);
    // The control's size follows its zoom; the view keeps its place.
    AdjustScrollBars(true);
    // Comes after the build and the scroll bar change, so that neither leaves the drawing marked
    // as changed.
    Modified = modified;
    Refresh();
}

} // namespace tarvok
