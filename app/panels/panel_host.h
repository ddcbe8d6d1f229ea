// What a dock panel asks of the main window it sits in: the drawing it shows, the commands
// it runs and binds, the tool bar it takes in, and the panels' refresh after an edit.
#pragma once

#include <QString>

#include <functional>

class QAction;
class QToolBar;
class QWidget;

namespace tarvok {

class TMDICADChild;
struct TCommandStateSources;

class TPanelHost {
public:
    // The active drawing window; null when none.
    virtual TMDICADChild* ActiveCADChild() const = 0;
    // Shows the active drawing and its selection in every panel.
    virtual void RefreshPropPanels() = 0;
    virtual QAction* Action(const QString& name) const = 0;
    virtual void RunAction(const QString& name) = 0;
    virtual void BindAction(const QString& name, std::function<void()> execute) = 0;
    // The main window's tool bar of that name, taken out of its tool bar area and hidden,
    // for the panel to place among its own controls.
    virtual QToolBar* TakeToolBar(const QString& name) = 0;
    // The parent of the panel's messages.
    virtual QWidget* MessageParent() = 0;
    // Where a panel answers for its part of the commands' state.
    virtual TCommandStateSources& StateSources() = 0;

protected:
    ~TPanelHost() = default;
};

} // namespace tarvok
