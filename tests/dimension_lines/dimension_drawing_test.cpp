// Dimension lines in a drawing: drawn by the mouse with their own defaults, copied, undone
// and saved with their label switch, ticks and label.
#include "engine/shapes/rule_line.h"

#include "engine/control/undo/undo.h"
#include "engine/shapes/shape_factory.h"
#include "mouse/mouse_fixture.h"

#include <gtest/gtest.h>

using namespace tarvok;
using namespace tarvok::mousetest;

namespace {

// All three values differ from those of a new line (label off, tsLine, empty text), so a copy or a
// load that drops one cannot pass by luck. The letters outside Latin-1 also test how the text is
// encoded.
void Mark(TMyRuleLine& r)
{
    r.SetShowUserInfo(true);
    r.SetTickStyle(TTickStyle::tsNone);
    r.SetUserInfo(QStringLiteral("Ś 12 – łuk"));
}

void ExpectMarked(const TMyRuleLine& r)
{
    EXPECT_TRUE(r.ShowUserInfo());
    EXPECT_EQ(r.TickStyle(), TTickStyle::tsNone);
    EXPECT_EQ(r.UserInfo(), QStringLiteral("Ś 12 – łuk"));
}

} // namespace

TEST(DimensionDrawing, DrawnByTheMouseWithItsDefaultsAndMeasured)
{
    Pad pad;
    pad.cad.SetShapeTool(TDrawTool::SpRuleLine);
    // The first click places one end and the second finishes the line; the move between them
    // stands for the preview while drawing.
    pad.Click(110, 110);
    pad.Move(200, 110);
    pad.Click(250, 110);
    ASSERT_EQ(pad.cad.GetShapesCount(), 1);
    auto* r = dynamic_cast<TMyRuleLine*>(pad.Last());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ArrowStyle(), TArrowStyle::ADouble);
    EXPECT_EQ(r->ArrowLength(), 20);
    // Info holds the text stored when the line was last measured, while LabelText works it out
    // now. Equality shows that the stored text belongs to the finished line.
    EXPECT_EQ(r->Info(), r->LabelText());
    EXPECT_FALSE(r->Info().isEmpty());
    // The point lies five pixels below the line, so the hit test has to allow some distance.
    EXPECT_TRUE(r->IsClickedMe(*pad.cad.ControlCanvas(), {180, 115}));
}

// Covers each way a line is copied: Assign, AssignWithoutRelation and CloneShape. A new field of
// the dimension line has to be carried by all of them.
TEST(DimensionDrawing, CopiesKeepLabelSwitchTicksAndLabel)
{
    Pad pad;
    auto& r = static_cast<TMyRuleLine&>(*pad.cad.CreateAddShapeByName(QStringLiteral("TMyRuleLine"), nullptr));
    r.ThePoints = {{10, 10}, {90, 40}};
    Mark(r);
    TMyRuleLine a(&pad.cad), b(&pad.cad);
    a.Assign(r);
    b.AssignWithoutRelation(r);
    ExpectMarked(a);
    ExpectMarked(b);
    const std::unique_ptr<TMyShape> clone = CloneShape(r);
    ExpectMarked(static_cast<const TMyRuleLine&>(*clone));
    // Assigning a line to itself must leave it as it was, which fails if a field is cleared before
    // it is read.
    r.Assign(r);
    ExpectMarked(r);
}

TEST(DimensionDrawing, UndoOfAChangeRestoresTheLabel)
{
    Pad pad;
    auto& r = static_cast<TMyRuleLine&>(*pad.cad.CreateAddShapeByName(QStringLiteral("TMyRuleLine"), nullptr));
    r.ThePoints = {{10, 10}, {90, 40}};
    Mark(r);
    // The push has to come before the changes, because undo brings back the state recorded here.
    pad.cad.PushtoUndoRedoShapeList({&r}, QString::fromLatin1(ACT_CHANGE));
    // Each marked field is changed, so undo has to restore all three and not just one of them.
    r.SetShowUserInfo(false);
    r.SetTickStyle(TTickStyle::tsLine);
    r.SetUserInfo(QString());
    pad.cad.PopFromUndoRedoShapeList();
    auto* back = dynamic_cast<TMyRuleLine*>(pad.cad.GetShapeByID(r.ShapeId));
    ASSERT_NE(back, nullptr);
    ExpectMarked(*back);
}

TEST(DimensionDrawing, SaveAndLoadKeepEveryField)
{
    TMyCAD cad;
    auto& r = static_cast<TMyRuleLine&>(*cad.CreateAddShapeByName(QStringLiteral("TMyRuleLine"), nullptr));
    // Halves and quarters are exact in a float, so the loaded points can be compared for equality
    // below.
    r.ThePoints = {{10.5f, 10}, {90, 40.25f}};
    Mark(r);
    r.SetArrowLength(33);
    // A second line with nothing but defaults shows that the values of the first do not leak into
    // the next shape on loading.
    auto& plain = static_cast<TMyRuleLine&>(*cad.CreateAddShapeByName(QStringLiteral("TMyRuleLine"), nullptr));
    plain.ThePoints = {{0, 0}, {50, 0}};
    QByteArray bytes;
    ASSERT_TRUE(cad.SaveToStream(bytes)) << cad.FileError().toStdString();
    TMyCAD loaded;
    ASSERT_TRUE(loaded.LoadFromStream(bytes)) << loaded.FileError().toStdString();
    ASSERT_EQ(loaded.GetShapesCount(), 2);
    // Shapes come back in the order they were added, so number 0 is the marked line and number 1
    // the plain one.
    const auto* a = dynamic_cast<const TMyRuleLine*>(loaded.GetShapeByNo(0));
    const auto* b = dynamic_cast<const TMyRuleLine*>(loaded.GetShapeByNo(1));
    ASSERT_TRUE(a && b);
    ExpectMarked(*a);
    EXPECT_EQ(a->ArrowLength(), 33);
    EXPECT_EQ(a->ThePoints, r.ThePoints);
    EXPECT_FALSE(b->ShowUserInfo());
    EXPECT_EQ(b->TickStyle(), TTickStyle::tsLine);
    EXPECT_TRUE(b->UserInfo().isEmpty());
    EXPECT_EQ(b->ArrowStyle(), TArrowStyle::ADouble);
}
