// The state of the main window's commands as a plain function of what the editor shows at
// one moment: the active drawing window, its control's selection and switches, and a few
// members of the main window. The main window takes a snapshot and applies the result to
// every command; keeping the decision free of widgets lets it be checked case by case.
#pragma once

#include "app/frame/action_table.h"
#include "engine/shapes/grid_object.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace tarvok {

struct TCommandSnapshot {
    // The active drawing window and its drawing control; the values below it mean nothing
    // while HasChild is false.
    bool HasChild = false;
    int ChildCount = 0; // all drawing windows, active or not
    bool SymbolWindow = false;
    bool NoNumberKey = false; // the window's own data holds "Beznumeru"
    int SelectedCount = 0;
    QString FirstSelectedClass; // class of the shape selected first; empty without one
    bool Modified = false;
    bool HasFileName = false;
    bool OwnClipboardHolds = false; // the control's internal clipboard holds shapes
    bool GridShown = false;
    TGridType GridType = TGridType::gNone;
    bool SnapToGrid = false;
    bool SnapToShapes = false;
    bool OperateAllLayer = true;
    bool CurrentLayerVisible = false;

    // The main window.
    bool SharedClipboard = false;       // the clipboard all drawing windows share exists
    bool LayerSelected = false;         // the layer tree has a selected node
    bool LibrarySymbolSelected = false; // a library with a symbol selected in its list
    bool LibModified = false;
    bool DatabaseConnected = false;     // the protocol database
    bool TextEditorEnabled = false;     // the text box of the properties panel
    bool LeftSiteShown = false;
    bool RightSiteShown = false;
    QSet<QString> ShownPanels; // the dock names (panel table) of the panels shown
};

// What a command becomes; an empty field is left as the command has it.
struct TCommandState {
    std::optional<bool> Enabled;
    std::optional<bool> Checked;
    std::optional<bool> Visible;
};

// The state of the command of that name, decided by its update rule; groupIndex is its radio
// group (0: none), whose members keep the check state their own commands give them.
TCommandState CommandState(QStringView name, TUpdateRule rule, int groupIndex, const TCommandSnapshot& s);
TCommandState CommandState(const TActionSpec& spec, const TCommandSnapshot& s);

// The zoom box of the main tool bar follows the drawing windows like the zoom commands.
inline bool ZoomBoxEnabled(const TCommandSnapshot& s) { return s.HasChild; }

// The parts of the snapshot owned by subsystems that fill them in as they come: the layer
// tree, the symbol library, the shared clipboard, the protocol database, the properties
// panel. An answer not given is false.
struct TCommandStateSources {
    std::function<bool()> LayerSelected;
    std::function<bool()> LibrarySymbolSelected;
    std::function<bool()> SharedClipboardExists;
    std::function<bool()> DatabaseConnected;
    std::function<bool()> TextEditorEnabled;
};

// Hands every key to one command only: a key that two commands answer to runs neither of
// them, so the one that claims it first keeps it and the later claim is recorded.
class TShortcutClaims {
public:
    // The keys of a shortcut text ("Del;F8") that are free, now claimed by owner; a key
    // already taken or not a key at all is left out and recorded as a conflict.
    QList<QKeySequence> Claim(const QString& owner, const QString& shortcuts);
    // "F8: EditDelete, OtherAction" for each key claimed twice, "F99: ...: not a key" for
    // text that names no key.
    const QStringList& Conflicts() const { return FConflicts; }

private:
    QHash<QKeySequence, QString> FOwners;
    QStringList FConflicts;
};

} // namespace tarvok
