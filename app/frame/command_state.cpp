#include "app/frame/command_state.h"
#include "app/frame/command_names.h"

#include "app/panels/panel_table.h"

namespace tarvok {

namespace {

using R = TUpdateRule;

TCommandState Enabled(bool on) { return {on, std::nullopt, std::nullopt}; }

// The commands that need only a drawing window, with the switches some of them show.
TCommandState IsChildState(QStringView name, int groupIndex, const TCommandSnapshot& s)
{
    const bool child = s.HasChild;
    bool enabled = child;
    bool checked = false;
    if (name == QLatin1String(cmd::GridOnOff))
        checked = child && s.GridShown;
    else if (name == QLatin1String(cmd::GridTypeLine))
        checked = child && s.GridType == TGridType::gLine;
    else if (name == QLatin1String(cmd::GridTypePoints))
        checked = child && s.GridType == TGridType::gPixel;
    else if (name == QLatin1String(cmd::SnapShape))
        checked = child && s.SnapToShapes;
    else if (name == QLatin1String(cmd::Snap))
        checked = child && s.SnapToGrid;
    else if (name == QLatin1String(cmd::LayersOperateAllAction))
        checked = child && !s.OperateAllLayer;
    else if (name == QLatin1String(cmd::LayersEditAction) || name == QLatin1String(cmd::LayersDeleteAction))
        enabled = child && s.LayerSelected;
    else if (name == QLatin1String(cmd::LayersOffOnAction)) {
        enabled = child && s.LayerSelected;
        checked = child && s.CurrentLayerVisible;
    } else if (name == QLatin1String(cmd::LayersMoveToAction))
        enabled = child && s.LayerSelected && s.SelectedCount > 0;
    else if (name == QLatin1String(cmd::MeasNoNumberAction)) {
        enabled = child && s.SymbolWindow;
        // The mark shows the key, so the next use takes it away again.
        checked = child && s.NoNumberKey;
    }
    else if (name == QLatin1String(cmd::MeasAddAction))
        enabled = child && s.SelectedCount > 0 && s.DatabaseConnected;
    else if (name == QLatin1String(cmd::MeasDelMeasAction))
        enabled = child && s.SelectedCount > 0;

    TCommandState state{enabled, std::nullopt, true};
    // Grouped commands (the drawing tools, the text switches) keep the check their own
    // commands set; every other one shows what the window says, unchecked by default.
    if (groupIndex == 0)
        state.Checked = checked;
    return state;
}

std::optional<bool> DockSiteChecked(QStringView name, const TCommandSnapshot& s)
{
    if (name == QLatin1String(cmd::LeftSiteShowAction))
        return s.LeftSiteShown;
    if (name == QLatin1String(cmd::RightSiteShowAction))
        return s.RightSiteShown;
    if (const TPanelSpec* panel = PanelOfShowAction(name))
        return s.ShownPanels.contains(QString::fromLatin1(panel->Name));
    return false;
}

} // namespace

TCommandState CommandState(QStringView name, TUpdateRule rule, int groupIndex, const TCommandSnapshot& s)
{
    const bool child = s.HasChild;
    switch (rule) {
    case R::None:
        return Enabled(true);
    case R::IsChild:
        return IsChildState(name, groupIndex, s);
    case R::OneOrMoreSelected:
        return Enabled(child && s.SelectedCount >= 1);
    case R::TwoOrMoreSelected:
        return Enabled(child && s.SelectedCount >= 2);
    case R::IsSelectedPolyline:
        // The shape selected first decides, whatever else is selected with it.
        return Enabled(child && s.SelectedCount >= 1
                       && (s.FirstSelectedClass == QLatin1String("TMyPolyLine")
                           || s.FirstSelectedClass == QLatin1String("TMyPolygon")));
    case R::ClipboardNotEmpty:
        return Enabled(child && (s.OwnClipboardHolds || s.SharedClipboard));
    case R::IsModifiedChild:
        // A drawing without a file name can always be saved, changed or not.
        return Enabled(child && (s.Modified || !s.HasFileName));
    case R::EditUndo:
        // Undo sets the drawing changed, so the command stays on after an undo; with no
        // step left it does nothing.
        return Enabled(child && s.Modified);
    case R::SymbolIsSelected:
        return Enabled(s.LibrarySymbolSelected);
    case R::SymbolIsEdited: {
        // It sits in both "Biblioteka" menus but never shows in them; triggered, it still runs
        // in a symbol window, as Qt refuses only a command disabled by its own state.
        TCommandState state = Enabled(child && s.SymbolWindow);
        state.Visible = false;
        return state;
    }
    case R::LibModified:
        return Enabled(s.LibModified);
    case R::DockSites:
        return {std::nullopt, DockSiteChecked(name, s), std::nullopt};
    case R::TextAction:
        // The check of each text switch is the properties panel's to give.
        return Enabled(s.TextEditorEnabled);
    case R::DBConnected: {
        TCommandState state = Enabled(true);
        if (groupIndex == 0)
            state.Checked = s.DatabaseConnected;
        return state;
    }
    case R::Windows:
        return Enabled(s.ChildCount > 0);
    }
    return Enabled(false);
}

TCommandState CommandState(const TActionSpec& spec, const TCommandSnapshot& s)
{
    const QString name = QString::fromLatin1(spec.Name);
    return CommandState(name, spec.Rule, spec.GroupIndex, s);
}

QList<QKeySequence> TShortcutClaims::Claim(const QString& owner, const QString& shortcuts)
{
    QList<QKeySequence> keys;
    for (const QString& text : shortcuts.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QKeySequence key(text.trimmed(), QKeySequence::PortableText);
        if (key.isEmpty() || key[0].key() == Qt::Key_unknown) {
            FConflicts << QStringLiteral("%1: %2: not a key").arg(text, owner);
            continue;
        }
        const auto taken = FOwners.constFind(key);
        if (taken != FOwners.constEnd()) {
            FConflicts << QStringLiteral("%1: %2, %3").arg(key.toString(QKeySequence::PortableText), *taken, owner);
            continue;
        }
        FOwners.insert(key, owner);
        keys << key;
    }
    return keys;
}

} // namespace tarvok
