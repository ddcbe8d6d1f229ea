// Text formatting: the properties panel's memo edits the text of the first selected shape,
// and the text commands change the memo's font, alignment and wrap and push its whole state
// into that shape. With nothing selected the memo's font is the font of the next text.
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"

#include "app/frame/mdi_cad_child.h"
#include "app/panels/prop_panel.h"
#include "app/panels/text_action_icons.h"
#include "engine/control/mycad.h"
#include "engine/shapes/text_box.h"

#include <QAction>
#include <QFontDialog>
#include <QSignalBlocker>

#include <array>

namespace tarvok {

namespace {

// Carries text and formatting from the properties panel's memo into the first working shape, with
// TextMemoChange as the common path. The style, horizontal alignment and wrap commands change the
// memo with its signals blocked and then call TextMemoChange themselves. Vertical alignment
// travels through the checked state of its three actions and TextVAlign instead of the memo. The
// font command bypasses that path and writes to the working shapes directly. In the other
// direction, TextActionUpdate derives the state of the actions from the memo and TextVAlign.
const QString kSymbolKey = QStringLiteral("Symbol");

// Where a title-block text box's text is mirrored in the window's texts; none for others.
QString* TableTextOf(TTitleBlockTexts& texts, const QString& name)
{
    // The result points into texts itself, so the caller can write through it, and it is valid
    // only as long as texts is.
    if (name == QLatin1String("Title"))
        return &texts.Title;
    if (name == QLatin1String("Projektowal_label"))
        return &texts.Performer;
    if (name == QLatin1String("Sprawdzil_label"))
        return &texts.Inspector;
    if (name == QLatin1String("Number"))
        return &texts.Number;
    return nullptr;
}

// One line goes to the information text, several to the multi-line one.
void TakeInfoText(TMyShape& s, const QString& text, const QStringList& lines)
{
    // Splitting gives at least one line even for empty text, so clearing the memo comes this way
    // and empties both texts, while "a", newline, "b" counts as two lines.
    if (lines.size() < 2) {
        s.SetInfo(text);
        // The lines shown before would otherwise stay and be shown again in the memo.
        s.SetMultiInfo({});
    } else {
        // The single-line text is emptied in turn, so only one of the two ever holds what the memo
        // shows.
        s.SetMultiInfo(lines);
        s.SetInfo(QString());
    }
}

// The order is a rule: TextMemoChange casts the index to TVAlignment, and the same 0, 1 and 2 are
// the values TextVAlign takes for top, middle and bottom.
constexpr std::array<const char*, 3> kVAlignActions = {cmd::TextVATopAction, cmd::TextVAMiddleAction, cmd::TextVABottomAction};

} // namespace

void TMainForm::BindTextActions()
{
    for (const TActionSpec& spec : TextActionTable()) {
        const QString name = QString::fromLatin1(spec.Name);
        Action(name)->setIcon(TextActionIcon(name));
    }
    BindAction(cmd::TextBoldAction, [this] { TextBoldActionExecute(); });
    BindAction(cmd::TextItalicAction, [this] { TextItalicActionExecute(); });
    BindAction(cmd::TextUnderlineAction, [this] { TextUnderlineActionExecute(); });
    BindAction(cmd::TextHALeftAction, [this] { TextHALeftActionExecute(); });
    BindAction(cmd::TextHACenterAction, [this] { TextHACenterActionExecute(); });
    BindAction(cmd::TextHARightAction, [this] { TextHARightActionExecute(); });
    BindAction(cmd::TextVATopAction, [this] { TextVATopActionExecute(); });
    BindAction(cmd::TextVAMiddleAction, [this] { TextVAMiddleActionExecute(); });
    BindAction(cmd::TextVABottomAction, [this] { TextVABottomActionExecute(); });
    BindAction(cmd::TextWrapAction, [this] { TextWrapActionExecute(); });
    BindAction(cmd::TextFontAction, [this] { TextFontActionExecute(); });
    // One handler serves the text actions and tells them apart by object name.
    SetUpdateHandler(TUpdateRule::TextAction, [this](QAction* a) { TextActionUpdate(a); });
    // Changes made by code can raise this signal as well as typing, which is why the commands
    // below block the memo's signals while they alter it.
    connect(Panel<TPropPanel>()->TextMemo, &QTextEdit::textChanged, this, [this] { TextMemoChange(); });
    // A font question installed before binding is kept. An empty result means the dialog was
    // cancelled, which keeps it apart from a chosen font.
    if (!AskFont) {
        AskFont = [](QWidget* parent) -> std::optional<QFont> {
            bool ok = false;
            const QFont font = QFontDialog::getFont(&ok, parent);
            return ok ? std::optional<QFont>(font) : std::nullopt;
        };
    }
}

// Writes the memo's whole state, not just the text, so a format command needs no code of its own
// for the shape. Only the first working shape is changed, however many are selected.
void TMainForm::TextMemoChange()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child || !Panel<TPropPanel>())
        return;
    TTextMemo* memo = Panel<TPropPanel>()->TextMemo;
    TMyCAD& cad = child->Cad();
    // With nothing selected only the font is taken over, for shapes to come, and the drawing is
    // not marked as modified.
    if (cad.WorkingShapes.empty()) {
        cad.SetFont(memo->DrawingFont());
        return;
    }
    TMyShape& first = *cad.WorkingShapes.front();
    const QString text = memo->toPlainText();
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QString cls = first.ClassName();
    // The class name is what makes the cast below valid, so the two must stay together.
    if (cls == QLatin1String("TMyText")) {
        auto& box = static_cast<TMyText&>(first);
        box.SetLines(lines);
        box.SetFont(memo->DrawingFont());
        box.SetHAlignment(memo->Alignment());
        box.SetWordWrap(memo->WordWrap());
        // Vertical alignment is read from the checked action: with the middle one checked, index 1
        // becomes the alignment. The action must therefore be checked before this method is
        // called.
        for (size_t i = 0; i < kVAlignActions.size(); ++i)
            if (Action(QString::fromLatin1(kVAlignActions[i]))->isChecked())
                box.SetVAlignment(TVAlignment(i));
        // Title block boxes also have their text in the window's TableTexts; without this copy the
        // two would drift apart.
        if (QString* mirrored = TableTextOf(child->TableTexts, box.Name()))
            *mirrored = text;
    } else {
        TakeInfoText(first, text, lines);
        first.SetFont(memo->DrawingFont());
        if (cls == QLatin1String("TMyCombine")) {
            // Taken out and put back: the designation is the last key, always on one line.
            first.UserData().DeleteRecordByKey(kSymbolKey);
            // Line breaks become hyphens, so "K1" over "A" is stored as "K1-A". The replacement
            // works on a copy because replace changes the string it is called on.
            first.UserData().AddKeyandValue(kSymbolKey, QString(text).replace(QLatin1Char('\n'), QLatin1Char('-')));
        }
    }
    cad.RepaintShapes({&first});
    child->Modified = true;
    RefreshPropPanels();
}

void TMainForm::TextActionUpdate(QAction* action)
{
    const TTextMemo* memo = Panel<TPropPanel>() ? Panel<TPropPanel>()->TextMemo : nullptr;
    const bool enabled = memo && memo->isEnabled();
    // Without a memo, or with a disabled one, the action is disabled; without a memo its check is
    // also left as it was.
    action->setEnabled(enabled);
    if (!memo)
        return;
    const QString name = action->objectName();
    const uint8_t style = memo->DrawingFont().Style();
    // Stays empty for an action that has no on or off state here, such as the font command, and
    // then the check is not touched.
    std::optional<bool> checked;
    if (name == QLatin1String(cmd::TextBoldAction))
        checked = (style & fsBold) != 0;
    else if (name == QLatin1String(cmd::TextItalicAction))
        checked = (style & fsItalic) != 0;
    else if (name == QLatin1String(cmd::TextUnderlineAction))
        checked = (style & fsUnderline) != 0;
    else if (name == QLatin1String(cmd::TextHALeftAction))
        checked = memo->Alignment() == TAlignment::taLeftJustify;
    else if (name == QLatin1String(cmd::TextHACenterAction))
        checked = memo->Alignment() == TAlignment::taCenter;
    else if (name == QLatin1String(cmd::TextHARightAction))
        checked = memo->Alignment() == TAlignment::taRightJustify;
    else if (name == QLatin1String(cmd::TextVATopAction))
        checked = TextVAlign == 0;
    else if (name == QLatin1String(cmd::TextVAMiddleAction))
        checked = TextVAlign == 1;
    else if (name == QLatin1String(cmd::TextVABottomAction))
        checked = TextVAlign == 2;
    else if (name == QLatin1String(cmd::TextWrapAction))
        checked = memo->WordWrap();
    if (checked && action->isChecked() != *checked)
        action->setChecked(*checked);
}

// The new state is the opposite of the memo's style bit: plain text gives on, and a second call
// finds the bit set and gives off. Reading the action instead would go wrong, because a click on a
// checkable action has already flipped its check.
void TMainForm::TextStyleExecute(const QString& actionName, uint8_t styleBit)
{
    TTextMemo* memo = Panel<TPropPanel>()->TextMemo;
    // The command turns the memo's own state over, however it was reached.
    const bool on = !(memo->DrawingFont().Style() & styleBit);
    Action(actionName)->setChecked(on);
    {
        // Keeps the style change from reaching TextMemoChange through textChanged. The block ends
        // before the explicit call below, which then passes the finished state on once.
        const QSignalBlocker quiet(memo);
        memo->SetStyleBit(styleBit, on);
    }
    TextMemoChange();
}

void TMainForm::TextBoldActionExecute() { TextStyleExecute(QString::fromLatin1(cmd::TextBoldAction), fsBold); }
void TMainForm::TextItalicActionExecute() { TextStyleExecute(QString::fromLatin1(cmd::TextItalicAction), fsItalic); }
void TMainForm::TextUnderlineActionExecute() { TextStyleExecute(QString::fromLatin1(cmd::TextUnderlineAction), fsUnderline); }

// The alignment is a TAlignment value passed as int and cast back here, so callers must pass one
// of its values. With nothing selected it stays in the memo alone, since TextMemoChange then hands
// on just the font.
void TMainForm::TextHAlignExecute(const QString& actionName, int alignment)
{
    TTextMemo* memo = Panel<TPropPanel>()->TextMemo;
    Action(actionName)->setChecked(true);
    {
        const QSignalBlocker quiet(memo);
        memo->SetAlignment(TAlignment(alignment));
    }
    TextMemoChange();
}

void TMainForm::TextHALeftActionExecute()
{
    TextHAlignExecute(QString::fromLatin1(cmd::TextHALeftAction), int(TAlignment::taLeftJustify));
}
void TMainForm::TextHACenterActionExecute() { TextHAlignExecute(QString::fromLatin1(cmd::TextHACenterAction), int(TAlignment::taCenter)); }
void TMainForm::TextHARightActionExecute()
{
    TextHAlignExecute(QString::fromLatin1(cmd::TextHARightAction), int(TAlignment::taRightJustify));
}

void TMainForm::TextVAlignExecute(const QString& actionName, int valign)
{
    TMDICADChild* child = ActiveCADChild();
    // Only a text box has a vertical alignment; for any other shape the check the tool
    // bar gave is taken back by the next update.
    if (!child || child->Cad().WorkingShapes.empty()
        || child->Cad().WorkingShapes.front()->ClassName() != QLatin1String("TMyText"))
        return;
    // Both settings must come before TextMemoChange and agree: that method reads the checked
    // action, while TextActionUpdate sets the checks from TextVAlign and would otherwise move the
    // check back.
    Action(actionName)->setChecked(true);
    TextVAlign = valign;
    TextMemoChange();
}

void TMainForm::TextVATopActionExecute() { TextVAlignExecute(QString::fromLatin1(cmd::TextVATopAction), 0); }
void TMainForm::TextVAMiddleActionExecute() { TextVAlignExecute(QString::fromLatin1(cmd::TextVAMiddleAction), 1); }
void TMainForm::TextVABottomActionExecute() { TextVAlignExecute(QString::fromLatin1(cmd::TextVABottomAction), 2); }

void TMainForm::TextWrapActionExecute()
{
    TTextMemo* memo = Panel<TPropPanel>()->TextMemo;
    // Taken from the memo rather than from the action's check, as for the style bits.
    const bool on = !memo->WordWrap();
    Action(cmd::TextWrapAction)->setChecked(on);
    {
        const QSignalBlocker quiet(memo);
        memo->SetWordWrap(on);
    }
    TextMemoChange();
}

void TMainForm::TextFontActionExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child || !AskFont)
        return;
    const std::optional<QFont> chosen = AskFont(this);
    // A cancelled dialog leaves the drawing, the shapes and the memo as they were.
    if (!chosen)
        return;
    TMyCAD& cad = child->Cad();
    if (cad.WorkingShapes.empty()) {
        // Each target passes its own present font along with the chosen one, so the conversion is
        // done separately for the drawing, for each shape and for the memo.
        cad.SetFont(DrawingFontOf(*chosen, cad.Font()));
    } else {
        // Every selected shape, not only the one the memo shows.
        for (TMyShape* s : cad.WorkingShapes)
            s->SetFont(DrawingFontOf(*chosen, s->Font()));
    }
    {
        TTextMemo* memo = Panel<TPropPanel>()->TextMemo;
        // Without the blocker this change could run TextMemoChange and write the memo's state over
        // the first shape, which already has its font.
        const QSignalBlocker quiet(memo);
        memo->SetDrawingFont(DrawingFontOf(*chosen, memo->DrawingFont()));
    }
    // The drawing's own font is for shapes to come: only the selection changed.
    cad.RepaintShapes(cad.WorkingShapes);
    child->Modified = true;
    RefreshPropPanels();
}

} // namespace tarvok
