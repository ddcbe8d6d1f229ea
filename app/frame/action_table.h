// The main window's commands as data: name, category, caption, shortcut, hint, the update
// rule that decides their state, their radio group and where they sit in the menus and tool
// bars. A command whose handler has not been bound stays disabled, so commands still to be
// built show in place but cannot run.
#pragma once

#include <span>
#include <vector>

namespace tarvok {

// The shared update handlers; each command is decided by exactly one.
enum class TUpdateRule {
    None, // always enabled
    IsChild,
    OneOrMoreSelected,
    TwoOrMoreSelected,
    IsSelectedPolyline,
    ClipboardNotEmpty,
    IsModifiedChild,
    EditUndo,
    SymbolIsSelected,
    SymbolIsEdited,
    LibModified,
    DockSites,
    TextAction,
    DBConnected,
    Windows, // the MDI window commands: enabled while drawing windows exist
};

enum TActionFlag : unsigned {
    kCheckable = 1,
    kHiddenInMenu = 2,   // in the menu, but never shown there
    kHiddenUntilSet = 4, // recent files: shown once they hold a path
    kSeparatorBefore = 8,
    kStartsDisabled = 16,
};

struct TActionSpec {
    const char* Name;
    const char* Category;
    const char* Caption;
    const char* Shortcut; // ";" between several
    const char* Hint;     // short and long form joined by "|"
    TUpdateRule Rule;
    int GroupIndex;       // 0 none; commands of one group check each other off
    const char* Menu;     // menu caption, "menu>submenu" for a submenu, or nullptr when in no menu
    unsigned Flags;
};

// One table per command topic; the main window creates every command from all of them.
std::span<const TActionSpec> FileActionTable();
std::span<const TActionSpec> EditActionTable();
std::span<const TActionSpec> ViewActionTable();
std::span<const TActionSpec> DrawActionTable();
std::span<const TActionSpec> SymbolActionTable();
std::span<const TActionSpec> ModifyActionTable();
std::span<const TActionSpec> WindowActionTable();
std::span<const TActionSpec> LayersActionTable();
std::span<const TActionSpec> HelpActionTable();
std::span<const TActionSpec> TextActionTable();
std::span<const TActionSpec> DatabaseActionTable();
std::vector<std::span<const TActionSpec>> AllActionTables();

// The menu bar, in order; a menu without a visible command is not shown.
std::span<const char* const> MenuOrder();

// What each tool bar holds, in order: command names, "|" for a separator, "#ZoomCmbBox"
// and "#LineWidthEdit" for the two controls.
struct TToolBarSpec {
    const char* Name;
    std::span<const char* const> Items;
};
std::span<const TToolBarSpec> ToolBarTable();
// The library bar's drop-down menu and the library panels' pop-up menu, in order, "|" for
// a separator.
std::span<const char* const> LibMenuItems();
std::span<const char* const> LibPopupItems();

} // namespace tarvok
