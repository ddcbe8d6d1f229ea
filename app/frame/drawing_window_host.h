// What a drawing window asks of the main window, and all it asks: the settings it reads,
// the commands it runs or lists in its menu, the panels to refresh, the zoom box, the
// folder of its dialogs, the library symbols dropped on it, and the numbering pick. The
// window knows the main window only through this.
#pragma once

#include "engine/shapes/geometry.h"

#include <QString>

class QAction;

namespace tarvok {

class TLibManager;
class TLibSymbolList;
class TMDICADChild;
class TMyCAD;
class TMyShape;
class TSettings;

class TDrawingWindowHost {
public:
    virtual ~TDrawingWindowHost() = default;

    // The settings; null before they are read.
    virtual const TSettings* WindowSettings() const = 0;
    // The drawing tool a new window starts with.
    virtual int NewWindowTool() const = 0;
    // Where the window's file dialogs start.
    virtual QString DialogFolder() const = 0;

    // A command of the tables by name; null when there is none.
    virtual QAction* Command(const QString& name) const = 0;
    virtual void RunCommand(const QString& name) = 0;
    // The panels follow the active window.
    virtual void RefreshPanels() = 0;
    // While the drawing wizard runs, a click only picks.
    virtual bool WizardShown() const = 0;

    // The zoom box shows the entry for the window's zoom (-1: none).
    virtual void ShowZoomIndex(int index) = 0;
    // A wheel turn over the window steps the zoom box, from AZoom when it shows no entry.
    virtual void WheelZoom(int delta, double zoom) = 0;

    // Library symbols dragged from a list onto the window.
    virtual void SymbolListUsed(TLibSymbolList* list) = 0;
    virtual TLibManager* LibraryOfFile(const QString& libFileName) const = 0;
    virtual double SymbolSizeFactor() const = 0;
    // A new symbol takes the pen width of the tool bar.
    virtual void StyleNewSymbol(TMyCAD& cad, TMyShape& symbol) = 0;

    // The numbering pick: a point, then a symbol, in the window the command names.
    virtual bool Picking() const = 0;
    virtual bool PicksIn(const TMDICADChild& window) const = 0;
    virtual void PickPress(const TMDICADChild& window, TMyPoint at) = 0;
    virtual void PickClick(const TMDICADChild& window) = 0;
    virtual void PickSelected(const TMDICADChild& window, const TMyShape* selected) = 0;
    // True when Escape ended a step of the pick.
    virtual bool PickEscape(const TMDICADChild& window) = 0;

    // Makes the window the active one (before a save asks about it).
    virtual void Activate(TMDICADChild& window) = 0;
};

} // namespace tarvok
