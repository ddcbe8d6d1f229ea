// The update rules as a table: a snapshot of the editor in, the state of one command out.
#include "app/frame/action_table.h"
#include "app/frame/command_state.h"

#include <gtest/gtest.h>

#include <QHash>

#include <functional>
#include <optional>
#include <string>

using namespace tarvok;

namespace {

using R = TUpdateRule;
using Edit = std::function<void(TCommandSnapshot&)>;

// Every field but those set by edit keeps the default TCommandSnapshot gives it. Rows use this to
// prove that a leftover value cannot enable a command by itself: SelectedCount = 3 without a
// window must still leave EditCopy1 disabled.
TCommandSnapshot NoWindow(const Edit& edit = {})
{
    TCommandSnapshot s;
    // The default argument is an empty std::function, and calling one throws
    // std::bad_function_call, so a plain NoWindow() must skip the call.
    if (edit)
        edit(s);
    return s;
}

// A saved, unchanged drawing window with nothing selected.
TCommandSnapshot Window(const Edit& edit = {})
{
    TCommandSnapshot s;
    // HasChild and ChildCount are separate inputs and are set together here to describe one active
    // window. An edit that changes one of them has to keep the other plausible, unless the row is
    // about the difference.
    s.HasChild = true;
    s.ChildCount = 1;
    // With a file name present and Modified left alone, FileSave is expected to be disabled, so a
    // row that wants it enabled has to change just one of the two fields.
    s.HasFileName = true;
    // Both grid fields are set here so that the checks of GridOnOff and the GridType commands
    // depend on nothing but the row's own edit.
    s.GridShown = false;
    s.GridType = TGridType::gNone;
    // The edit runs after the presets and therefore wins over them: a row that sets HasFileName =
    // false gets an untitled window although the name flag was set above.
    if (edit)
        edit(s);
    return s;
}

// An empty optional stands for a property the rule must leave untouched, which differs from false:
// false switches the property off, kept gives no order at all.
constexpr std::nullopt_t kKept = std::nullopt;

// An aggregate filled by position, so the order of the fields is part of each row. Trailing values
// left out fall back to kept, and that is an expectation too: {"FileSave", rule, 0, NoWindow(),
// false} demands enabled false and also that neither checked nor visible is decided.
struct Row {
    const char* Name;
    TUpdateRule Rule;
    // The group takes part in the decision: under the same rule IsChild, FileSaveAs in group 0
    // expects checked false, while DrawLineAction in group 1 expects its check to be kept.
    int Group;
    TCommandSnapshot Snapshot;
    std::optional<bool> Enabled, Checked = kKept, Visible = kKept;
};

// The outer test asks whether a value is present, the inner one which value it is; an optional
// holding false still counts as present. The three words are distinct, so comparing them is as
// strict as comparing the optionals, and a failure reads "kept" or "false".
std::string Show(const std::optional<bool>& v) { return v ? (*v ? "true" : "false") : "kept"; }

} // namespace

// Each row carries its own finished snapshot, so rows do not influence one another and their order
// is free. Many come in pairs that differ in one field, which pins the result to that field:
// TwoOrMoreSelected is tried with a count of 1, expecting false, and of 2, expecting true.
TEST(CommandState, EachRuleDecidesFromTheSnapshot)
{
    // The helpers run while this array is being built, so every edit has been applied before the
    // loop below reads the first row. OperateAllLayer works inversely: LayersOperateAllAction is
    // expected checked when the field is false, and unchecked with the default snapshot.
    const Row rows[] = {
        // No drawing window: only what needs none is enabled.
        {"FileSave", R::IsModifiedChild, 0, NoWindow(), false},
        {"FileNewAction", R::None, 0, NoWindow(), true},
        {"FileOpen1", R::None, 0, NoWindow(), true},
        {"LastOpened1Action", R::None, 0, NoWindow(), true},
        {"EditSelectAll", R::IsChild, 0, NoWindow(), false, false, true},
        {"EditUndo", R::EditUndo, 0, NoWindow([](auto& s) { s.Modified = true; }), false},
        {"EditPaste1", R::ClipboardNotEmpty, 0, NoWindow([](auto& s) { s.SharedClipboard = true; }), false},
        {"EditCopy1", R::OneOrMoreSelected, 0, NoWindow([](auto& s) { s.SelectedCount = 3; }), false},
        {"WindowCascade1", R::Windows, 0, NoWindow(), false},
        // The window commands count windows, not the active one (all may be minimised).
        {"WindowCascade1", R::Windows, 0, NoWindow([](auto& s) { s.ChildCount = 2; }), true},

        // Save: a drawing without a file name can always be saved; a named one once changed.
        {"FileSave", R::IsModifiedChild, 0, Window([](auto& s) { s.HasFileName = false; }), true},
        {"FileSave", R::IsModifiedChild, 0, Window(), false},
        {"FileSave", R::IsModifiedChild, 0, Window([](auto& s) { s.Modified = true; }), true},
        {"FileSaveAs", R::IsChild, 0, Window(), true, false, true},

        // Undo follows the changed flag alone: an undo sets it, so it stays on after one,
        // and a save turns it off.
        {"EditUndo", R::EditUndo, 0, Window([](auto& s) { s.Modified = true; }), true},
        {"EditUndo", R::EditUndo, 0, Window(), false},

        // Paste: the window's own clipboard or the one all windows share.
        {"EditPaste1", R::ClipboardNotEmpty, 0, Window(), false},
        {"EditPaste1", R::ClipboardNotEmpty, 0, Window([](auto& s) { s.OwnClipboardHolds = true; }), true},
        {"EditPaste1", R::ClipboardNotEmpty, 0, Window([](auto& s) { s.SharedClipboard = true; }), true},

        // Selection counts.
        {"EditDelete", R::OneOrMoreSelected, 0, Window(), false},
        {"EditDelete", R::OneOrMoreSelected, 0, Window([](auto& s) { s.SelectedCount = 1; }), true},
        {"Group", R::TwoOrMoreSelected, 0, Window([](auto& s) { s.SelectedCount = 1; }), false},
        {"AlignLeft", R::TwoOrMoreSelected, 0, Window([](auto& s) { s.SelectedCount = 2; }), true},

        // The point commands look at the class of the shape selected first, exactly.
        {"DrawPolyPointAddAction", R::IsSelectedPolyline, 1,
         Window([](auto& s) { s.SelectedCount = 2; s.FirstSelectedClass = QStringLiteral("TMyPolyLine"); }), true},
        {"DrawPolyPointRemAction", R::IsSelectedPolyline, 1,
         Window([](auto& s) { s.SelectedCount = 1; s.FirstSelectedClass = QStringLiteral("TMyPolygon"); }), true},
        {"DrawPolyPointAddAction", R::IsSelectedPolyline, 1,
         Window([](auto& s) { s.SelectedCount = 3; s.FirstSelectedClass = QStringLiteral("TMyRectangle"); }), false},
        {"DrawPolyPointAddAction", R::IsSelectedPolyline, 1,
         Window([](auto& s) { s.SelectedCount = 1; s.FirstSelectedClass = QStringLiteral("TMyPolyBezier"); }), false},

        // Switches of the window, shown checked; grouped commands keep their own check.
        {"GridOnOff", R::IsChild, 0, Window([](auto& s) { s.GridShown = true; }), true, true, true},
        {"GridOnOff", R::IsChild, 0, NoWindow([](auto& s) { s.GridShown = true; }), false, false, true},
        {"GridTypeLine", R::IsChild, 0, Window([](auto& s) { s.GridType = TGridType::gLine; }), true, true, true},
        {"GridTypePoints", R::IsChild, 0, Window([](auto& s) { s.GridType = TGridType::gLine; }), true, false, true},
        {"GridTypePoints", R::IsChild, 0, Window([](auto& s) { s.GridType = TGridType::gPixel; }), true, true, true},
        {"Snap", R::IsChild, 0, Window([](auto& s) { s.SnapToGrid = true; }), true, true, true},
        {"SnapShape", R::IsChild, 0, Window([](auto& s) { s.SnapToGrid = true; }), true, false, true},
        {"SnapShape", R::IsChild, 0, Window([](auto& s) { s.SnapToShapes = true; }), true, true, true},
        {"GridScale1Action", R::IsChild, 0, Window([](auto& s) { s.GridShown = true; }), true, false, true},
        {"DrawLineAction", R::IsChild, 1, Window(), true, kKept, true},

        // Layers and measurements.
        {"LayersOperateAllAction", R::IsChild, 0, Window([](auto& s) { s.OperateAllLayer = false; }), true, true, true},
        {"LayersOperateAllAction", R::IsChild, 0, Window(), true, false, true},
        {"LayersEditAction", R::IsChild, 0, Window(), false, false, true},
        {"LayersDeleteAction", R::IsChild, 0, Window([](auto& s) { s.LayerSelected = true; }), true, false, true},
        {"LayersOffOnAction", R::IsChild, 0,
         Window([](auto& s) { s.LayerSelected = true; s.CurrentLayerVisible = true; }), true, true, true},
        {"LayersOffOnAction", R::IsChild, 0, Window([](auto& s) { s.CurrentLayerVisible = true; }), false, true, true},
        {"LayersMoveToAction", R::IsChild, 0, Window([](auto& s) { s.LayerSelected = true; }), false, false, true},
        {"LayersMoveToAction", R::IsChild, 0,
         Window([](auto& s) { s.LayerSelected = true; s.SelectedCount = 1; }), true, false, true},
        {"MeasNoNumberAction", R::IsChild, 0, Window(), false, false, true},
        {"MeasNoNumberAction", R::IsChild, 0, Window([](auto& s) { s.SymbolWindow = true; }), true, false, true},
        {"MeasAddAction", R::IsChild, 0, Window([](auto& s) { s.SelectedCount = 1; }), false, false, true},
        {"MeasAddAction", R::IsChild, 0,
         Window([](auto& s) { s.SelectedCount = 1; s.DatabaseConnected = true; }), true, false, true},
        {"MeasDelMeasAction", R::IsChild, 0, Window([](auto& s) { s.SelectedCount = 1; }), true, false, true},

        // The library, the database, the text switches.
        {"EditSymbolAction", R::SymbolIsSelected, 0, NoWindow([](auto& s) { s.LibrarySymbolSelected = true; }), true},
        {"DrawDelSymbolAction", R::SymbolIsSelected, 0, Window(), false},
        // Never shown, whatever window is active.
        {"SymbolParametrsEditAction", R::SymbolIsEdited, 0, Window([](auto& s) { s.SymbolWindow = true; }), true, kKept,
         false},
        {"SymbolParametrsEditAction", R::SymbolIsEdited, 0, Window(), false, kKept, false},
        {"SymbolParametrsEditAction", R::SymbolIsEdited, 0, NoWindow([](auto& s) { s.SymbolWindow = true; }), false,
         kKept, false},
        {"SaveLibAction", R::LibModified, 0, NoWindow([](auto& s) { s.LibModified = true; }), true},
        {"SaveLibAction", R::LibModified, 0, Window(), false},
        {"DBConnectAction", R::DBConnected, 0, NoWindow([](auto& s) { s.DatabaseConnected = true; }), true, true},
        {"DBConnectAction", R::DBConnected, 0, Window(), true, false},
        {"TextBoldAction", R::TextAction, 4, Window(), false},
        {"TextBoldAction", R::TextAction, 4, Window([](auto& s) { s.TextEditorEnabled = true; }), true},

        // Dock sites: checked as shown, enabled left as it is.
        {"LeftSiteShowAction", R::DockSites, 0, NoWindow([](auto& s) { s.LeftSiteShown = true; }), kKept, true},
        {"RightSiteShowAction", R::DockSites, 0, NoWindow([](auto& s) { s.LeftSiteShown = true; }), kKept, false},
        {"ShowLibPanelAction", R::DockSites, 0, NoWindow([](auto& s) { s.ShownPanels.insert(QStringLiteral("LibDockPanel")); }), kKept, true},
        {"ShowParamPanelAction", R::DockSites, 0, NoWindow([](auto& s) { s.ShownPanels.insert(QStringLiteral("PropDockPanel")); }), kKept, false},
    };
    // The row must be taken by reference, because its index is worked out below from its address
    // inside the array; a copy would have an unrelated address.
    for (const Row& row : rows) {
        // The name is passed along with the rule because commands sharing a rule can differ: under
        // IsChild with a plain window, FileSaveAs is expected enabled but LayersEditAction
        // disabled until a layer is selected.
        const TCommandState got = CommandState(QString::fromLatin1(row.Name), row.Rule, row.Group, row.Snapshot);
        // Names repeat between rows, so the zero-based index tells them apart: the first row of
        // the array is reported as "FileSave (row 0)".
        const std::string at = std::string(row.Name) + " (row " + std::to_string(&row - rows) + ")";
        // These are EXPECT checks, so one wrong property hides neither the other two nor the rows
        // that follow.
        EXPECT_EQ(Show(got.Enabled), Show(row.Enabled)) << at << " enabled";
        EXPECT_EQ(Show(got.Checked), Show(row.Checked)) << at << " checked";
        EXPECT_EQ(Show(got.Visible), Show(row.Visible)) << at << " visible";
    }
}

// Each command of the tables is decided by the rule its kind of command needs; a command
// added with the wrong rule would be enabled where it cannot run.
TEST(CommandState, TheTablesGiveEachCommandItsRule)
{
    // The lambda is called on the spot, which lets the finished hash be const. It is written out
    // by hand, independent of the tables, so that a wrong rule there cannot confirm itself.
    const QHash<QString, TUpdateRule> rules = [] {
        QHash<QString, TUpdateRule> out;
        // QHash::insert replaces the value of a key already present, so a name given to two put
        // calls would end up with the later rule; each name belongs in one list.
        const auto put = [&out](TUpdateRule rule, std::initializer_list<const char*> names) {
            for (const char* n : names)
                out.insert(QString::fromLatin1(n), rule);
        };
        // Sharing this rule does not mean being enabled by a window alone. LayersDeleteAction also
        // needs a selected layer and MeasAddAction a selection and a database; those conditions
        // hang on the name and are covered by the rows of the first test.
        put(R::IsChild, {"LayersNewAction", "LayersDeleteAction", "LayersRefreshAction", "LayersEditAction",
                         "LayersOffOnAction", "LayersMoveToAction", "LayersOperateAllAction", "MeasNoNumberAction",
                         "MeasAddAction", "MeasDelMeasAction", "MeasCountingAction", "DrawAssistAction",
                         "DrawAssistOswAction", "FileClose1", "FileSaveAs", "FileImportDXF", "FileImportTVD",
                         "FilePageSettingsActions", "PrintPreviewAction", "PrintPreviewOLDAction", "FilePrintAction",
                         "DrawSelectAction", "DrawLineAction", "DrawPolilineAction", "DrawElliArcAction",
                         "DrawPolyBezierAction", "DrawRectangleAction", "DrawPolygonAction", "DrawEllipseAction",
                         "DrawLinkLineAction", "DrawLineLinkLineAction", "DrawLinkPointAction", "DrawRotateSelecting",
                         "DrawDragAction", "DrawTextAction", "DrawRuleLineAction", "DrawImageAction", "GridOnOff",
                         "GridScale05Action", "GridScale1Action", "GridScale2Action", "GridScale5Action",
                         "GridTypeLine", "GridTypePoints", "Snap", "SnapShape", "EditSelectAll", "SymbolsListAction",
                         "ZoomIn", "ZoomOut", "ToolsRepairAction"});
        // UnGroup belongs here while Group needs two shapes, since a single selected shape can be
        // enough to take apart.
        put(R::OneOrMoreSelected, {"AlighGridAction", "EditCut1", "EditCopy1", "EditDelete", "EditDuplicate",
                                   "DrawAddSymbolAction", "RotateLeft", "RotateRight", "FlipVert", "FlipHoriz",
                                   "BringToFront", "SendToBack", "UnGroup", "ModifyObject", "NumbersAction",
                                   "TransformAction"});
        put(R::TwoOrMoreSelected, {"AlignLeft", "AlignRight", "AlignTop", "AlignBottom", "AlignHCenter",
                                   "AlignVCenter", "AlignHSpaceAction", "AlignVSpaceAction", "Group"});
        put(R::IsSelectedPolyline, {"DrawPolyPointAddAction", "DrawPolyPointRemAction"});
        put(R::ClipboardNotEmpty, {"EditPaste1"});
        // FileSave stands apart from FileSaveAs, which is under IsChild: a named, unchanged
        // drawing has nothing to save but can still be saved under another name.
        put(R::IsModifiedChild, {"FileSave"});
        put(R::EditUndo, {"EditUndo"});
        put(R::SymbolIsSelected, {"EditSymbolAction", "DrawDelSymbolAction"});
        put(R::SymbolIsEdited, {"SymbolParametrsEditAction"});
        put(R::LibModified, {"SaveLibAction"});
        // This rule decides the check only, so enabled must come back as kept.
        put(R::DockSites, {"LeftSiteShowAction", "RightSiteShowAction", "ShowPropPanelAction",
                           "ShowLayersPanelAction", "ShowParamPanelAction", "ShowLibPanelAction"});
        put(R::TextAction, {"TextBoldAction", "TextItalicAction", "TextUnderlineAction", "TextHALeftAction",
                            "TextHACenterAction", "TextHARightAction", "TextVATopAction", "TextVAMiddleAction",
                            "TextVABottomAction", "TextWrapAction", "TextFontAction"});
        put(R::DBConnected, {"DBConnectAction"});
        // Decided by ChildCount rather than HasChild, so a snapshot with two windows and none
        // active still enables these.
        put(R::Windows, {"WindowCascade1", "WindowTileHorizontal1", "WindowTileVertical1", "WindowMinimizeAll1",
                         "WindowArrangeAll1"});
        return out;
    }();
    // The walk goes from the tables to the hash. A command renamed in a table is looked up under
    // its new name, found missing and expected to have None, so it fails until the list above
    // follows, unless its rule is None anyway.
    for (const auto& table : AllActionTables()) {
        for (const TActionSpec& spec : table) {
            const auto it = rules.constFind(QString::fromLatin1(spec.Name));
            // Every other command is always enabled.
            const TUpdateRule want = it == rules.constEnd() ? R::None : *it;
            // The cast lets a mismatch print as two numbers, the positions of the rules in
            // TUpdateRule, with the command's name beside them.
            EXPECT_EQ(int(spec.Rule), int(want)) << spec.Name;
        }
    }
}
