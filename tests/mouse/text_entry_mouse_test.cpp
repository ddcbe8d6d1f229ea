// A text box drawn by mouse asks for its lines once it is complete, unless text input is
// switched off; a cancelled entry leaves the box without lines.
#include "mouse_fixture.h"

#include "engine/control/mouse/text_entry.h"
#include "engine/shapes/text_box.h"

using namespace tarvok;
using namespace tarvok::mousetest;

namespace {

class TScriptedEntry : public TTextEntry {
public:
    bool ok = true;
    QStringList answer;
    int asked = 0;
    bool EnterText(QStringList& ALines) override
    {
        ++asked;
        if (ok)
            ALines = answer;
        return ok;
    }
};

struct TextPad : Pad {
    TScriptedEntry entry;
    TextPad()
    {
        cad.SetTextEntry(&entry);
        cad.SetShapeTool(TDrawTool::SpText);
    }
    TMyText* DrawBox()
    {
        Click(100, 100);
        EXPECT_EQ(entry.asked, 0);   // not before the box is complete
        Move(220, 160);
        Click(220, 160);
        return dynamic_cast<TMyText*>(Last());
    }
};

} // namespace

TEST(MouseText, TheTypedLinesBecomeTheNewBoxsLines)
{
    const QStringList cases[] = {
        {QStringLiteral("Zażółć"), QStringLiteral("gęślą jaźń")},
        {QStringLiteral("a"), QString(), QStringLiteral("b"), QString()},   // empty lines, one at the end
        {},
    };
    for (const QStringList& lines : cases) {
        SCOPED_TRACE(lines.join(QLatin1Char('|')).toStdString());
        TextPad pad;
        pad.entry.answer = lines;
        TMyText* box = pad.DrawBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(pad.entry.asked, 1);
        EXPECT_EQ(box->Lines(), lines);
        EXPECT_EQ(pad.cad.GetUndoStepsCount(), 1);
        EXPECT_EQ(pad.cad.GetSelectedShape(), box);
        EXPECT_CONSISTENT(pad.cad);
    }
}

TEST(MouseText, CancelledOrSwitchedOffEntryLeavesTheBoxWithoutLines)
{
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled ? "text input off" : "cancelled");
        TextPad pad;
        pad.entry.ok = false;
        pad.entry.answer = {QStringLiteral("never")};
        pad.cad.SetDisableTextInput(disabled);
        TMyText* box = pad.DrawBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(pad.entry.asked, disabled ? 0 : 1);
        EXPECT_TRUE(box->Lines().isEmpty());
        // The box is drawn as any shape is: in the drawing, announced and undoable.
        EXPECT_EQ(pad.cad.GetShapesCount(), 1);
        EXPECT_EQ(pad.cad.GetUndoStepsCount(), 1);
        EXPECT_EQ(pad.cad.DrawingShape(), nullptr);
        EXPECT_FALSE(pad.host.confined);
        EXPECT_CONSISTENT(pad.cad);
    }
}

TEST(MouseText, OtherShapesAskNothing)
{
    TextPad pad;
    pad.cad.SetShapeTool(TDrawTool::SpRectangle);
    pad.Click(100, 100);
    pad.Click(200, 200);
    EXPECT_EQ(pad.cad.GetShapesCount(), 1);
    EXPECT_EQ(pad.entry.asked, 0);
}
