/*
 * Copies, cuts and pastes shapes of a sample drawing and checks the numbers, relations, layers,
 * selection and undo steps that result. Copy fills the drawing's own list of shape copies and puts
 * a picture on the system clipboard; Paste works from that list, adding its shapes in reverse
 * order with new ids and numbers. Expected numbers are therefore counted from the number of shapes
 * before the paste. Consistency checks after the pastes catch relations that disagree between two
 * shapes, and snapshots show that a drawing was left or restored as it was.
 */
#include "undo/undo_fixture.h"

#include "engine/control/clipboard/clipboard.h"
#include "platform/sys/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::DescribeShape;
using tarvok::testing::Sample;
using tarvok::testing::Snapshot;

namespace {

// The sample drawing wired to a clipboard held in memory, so that a test can count the writes and
// read the contents back without touching the desktop's clipboard.
struct ClipSample : Sample {
    TMemorySystemClipboard clipboard;
    ClipSample() { cad().SetSystemClipboard(&clipboard); }
    // Replaces the selection rather than adding to it. It takes shape ids, which differ from the
    // shape numbers that relations use.
    void Select(std::initializer_list<int> ids)
    {
        cad().ClearWorkingShapes();
        for (int id : ids)
            cad().AddWorkingShape(&Id(id));
    }
};

// The pasted shape's description with what a paste changes taken out: number, id, name,
// layer, relations and the offset of 4 units.
QStringList pasteInvariantFields(const TMyShape& s)
{
    QStringList out;
    for (const QString& f : DescribeShape(s)) {
        // The "=" belongs to each key, so a field whose name merely begins like one of these is
        // still compared.
        static const char* const kSkip[] = {"Name=", "ShapeId=", "ShapeNo=", "LayerId=", "ParentShapeNo=",
                                           "ChildShapesNo=", "LinkShapesNo=", "ThePoints=", "LinkPoints=",
                                           "CenterPoint=", "TextOutPoint=", "Start=", "End="};
        bool skip = false;
        for (const char* k : kSkip)
            skip = skip || f.startsWith(QLatin1String(k));
        if (!skip)
            out << f;
    }
    return out;
}

// The points come by value, so the original's points stay as they are and only the copy moves.
TArrMyPoint shifted(TArrMyPoint pts, float by)
{
    for (TMyPoint& p : pts) {
        p.X += by;
        p.Y += by;
    }
    return pts;
}

} // namespace

// The sample has 10 shapes and the symbol's tree 5, so the first round adds numbers 10 to 14 and
// the second 15 to 19. In the first round the symbol is number 14, its children are 13, 12 and 11,
// and the group nested in it, number 11, has child 10.
TEST(Clipboard, ASymbolPastedTwiceGivesTwoRenumberedSymbolsBesideTheOriginal)
{
    ClipSample s;
    s.Select({s.g});
    s.cad().Copy();
    ASSERT_EQ(s.cad().GetMemShapesCount(), 5);   // the symbol, then its tree depth first
    EXPECT_EQ(s.cad().MemShapes()[0]->ShapeId, s.g);
    EXPECT_EQ(s.cad().MemShapes()[4]->ShapeId, s.c3);

    const TMyShape& original = s.Id(s.g);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int count = s.cad().GetShapesCount();
        const int nextId = s.cad().NextShapeId;
        s.cad().Paste();
        EXPECT_CONSISTENT(s.cad());
        ASSERT_EQ(s.cad().GetShapesCount(), count + 5);
        // The last copy comes first: the symbol itself is the newest shape.
        TMyShape& pasted = *s.cad().GetShapeByNo(count + 4);
        EXPECT_EQ(pasted.ClassName(), QStringLiteral("TMyCombine"));
        EXPECT_EQ(pasted.ShapeId, nextId + 4);
        EXPECT_EQ(pasted.Name(), QStringLiteral("Shape%1").arg(pasted.ShapeId));
        // Both rounds expect 4 units from the original, not 8 in the second: a paste does not move
        // the copies in the list.
        EXPECT_EQ(pasted.ThePoints, shifted(original.ThePoints, 4));
        // The numbers run downwards because the list is pasted from its end, while the children
        // keep their order within the symbol.
        EXPECT_EQ(pasted.ChildShapesNo, (TMyShapeNo{uint32_t(count + 3), uint32_t(count + 2), uint32_t(count + 1)}));
        EXPECT_EQ(pasteInvariantFields(pasted), pasteInvariantFields(original));
        EXPECT_EQ(pasted.LayerId, s.cad().CurrentLayerId());
        const TMyShape& nested = *s.cad().GetShapeByNo(count + 1);
        EXPECT_EQ(nested.ClassName(), QStringLiteral("TMyGroup"));
        EXPECT_EQ(nested.ChildShapesNo, TMyShapeNo{uint32_t(count)});
        // Only the symbol is selected; the shapes of its tree are not selected beside it.
        EXPECT_EQ(s.cad().WorkingShapes, std::vector<TMyShape*>{&pasted});
    }
    EXPECT_EQ(s.cad().GetUndoStepsCount(), 2);
    // Undoing a paste takes the pasted symbol with its tree away.
    s.cad().PopFromUndoRedoShapeList();
    // Two pastes made 20 shapes and one undo takes 5 of them.
    EXPECT_EQ(s.cad().GetShapesCount(), 15);
    EXPECT_CONSISTENT(s.cad());
}

TEST(Clipboard, LinesKeepTheEndsOnCopiedShapesAndLetTheOthersGo)
{
    ClipSample s;
    s.Select({s.p1, s.w});
    s.cad().Copy();
    s.cad().Paste();
    EXPECT_CONSISTENT(s.cad());
    // The sample's 10 shapes hold numbers 0 to 9, so the pasted line is 10 and the pasted P1 is
    // 11.
    const int count = 10;
    const auto& line = static_cast<const TMyLinkLine&>(*s.cad().GetShapeByNo(count));
    const TMyShape& p1 = *s.cad().GetShapeByNo(count + 1);
    ASSERT_EQ(line.ClassName(), QStringLiteral("TMyLinkLine"));
    // P1 was copied along, so the line's start moves to the new P1 and keeps its link point. P2
    // was not, so the end is let go instead of staying on the original P2.
    EXPECT_EQ(line.StartSpNo(), count + 1);
    EXPECT_EQ(line.StartSpPtId(), 1);
    EXPECT_EQ(line.EndSpNo(), -1);
    EXPECT_EQ(line.EndSpPtId(), -1);
    // The relation is held on both sides: the pasted P1 must name the pasted line, not the
    // original one.
    EXPECT_EQ(p1.LinkShapesNo, TMyShapeNo{uint32_t(count)});
    // The originals are untouched.
    EXPECT_EQ(static_cast<const TMyLinkLine&>(s.Id(s.w)).EndSpNo(), s.Id(s.p2).ShapeNo);
}

TEST(Clipboard, AGroupCopiedWithTheLineBetweenItsChildrenKeepsTheLineOnThePastedChildren)
{
    ClipSample s;
    // The result is the new group's id, which is what Select takes below.
    const int group = s.cad().GroupShapes({&s.Id(s.p1), &s.Id(s.p2)}, false);
    ASSERT_GE(group, 0);
    s.Select({group, s.w});
    s.cad().Copy();
    // The group, its two children and the line. The children come along through the group, without
    // being selected.
    ASSERT_EQ(s.cad().GetMemShapesCount(), 4);
    const int count = s.cad().GetShapesCount();
    s.cad().Paste();
    EXPECT_CONSISTENT(s.cad());
    // Pasted in reverse: line, P2, P1, group.
    const auto& line = static_cast<const TMyLinkLine&>(*s.cad().GetShapeByNo(count));
    const TMyShape& p2 = *s.cad().GetShapeByNo(count + 1);
    const TMyShape& p1 = *s.cad().GetShapeByNo(count + 2);
    const TMyShape& pastedGroup = *s.cad().GetShapeByNo(count + 3);
    EXPECT_EQ(pastedGroup.ChildShapesNo, (TMyShapeNo{uint32_t(count + 2), uint32_t(count + 1)}));
    EXPECT_EQ(p1.ParentShapeNo, count + 3);
    EXPECT_EQ(line.StartSpNo(), count + 2);
    EXPECT_EQ(line.EndSpNo(), count + 1);
    EXPECT_EQ(p1.LinkShapesNo, TMyShapeNo{uint32_t(count)});
    EXPECT_EQ(p2.LinkShapesNo, TMyShapeNo{uint32_t(count)});
    // The group and the line, as in the selection that was copied; the children count as part of
    // their group.
    EXPECT_EQ(s.cad().GetSelectedShapesCount(), 2);
}

// Copies hold their sources' numbers; relations that do not agree on both sides, or name a
// shape that is not among the copies, become none when pasted.
TEST(Clipboard, ACopyNamingShapesThatAreNotThereLeavesNoDanglingNumbers)
{
    ClipSample s;
    // The drawing is broken on purpose for the copy; the paste is checked below.
    s.d.host.Steps.Follow(nullptr);
    TMyShape& a = s.Id(s.a);
    a.ChildShapesNo = {99};                           // no such shape
    a.LinkShapesNo = {uint32_t(s.Id(s.w).ShapeNo)};   // the line does not end on it
    a.ParentShapeNo = 9;                              // B is not copied
    auto& w = static_cast<TMyLinkLine&>(s.Id(s.w));
    // The line's start names a link point its shape does not have; its end shape is not copied.
    w.SetStart(w.StartSpNo(), 7);
    s.Select({s.a, s.p1, s.w});
    s.cad().Copy();
    // The sources are mended once the copies are taken, so only the copies carry the bad numbers
    // and the check after the paste judges the paste alone.
    a.ChildShapesNo.clear();
    a.LinkShapesNo.clear();
    a.ParentShapeNo = -1;
    w.SetStart(w.StartSpNo(), 1);
    // With the sources gone, a number carried over unchanged could only name a wrong shape or none
    // at all.
    ASSERT_TRUE(s.cad().DeleteSelectedShapes());
    s.cad().Paste();
    EXPECT_CONSISTENT(s.cad());
    for (const auto& shape : s.cad().MyShapes()) {
        // Ids below 10 belong to the sample's own shapes; the pasted ones have new ids from 10 on.
        if (shape->ShapeId < 10)
            continue;
        SCOPED_TRACE(shape->Name().toStdString());
        EXPECT_EQ(shape->ParentShapeNo, -1);
        EXPECT_TRUE(shape->ChildShapesNo.empty());
        EXPECT_TRUE(shape->LinkShapesNo.empty());
        if (const auto* line = dynamic_cast<const TMyLinkLine*>(shape.get())) {
            // P1 is among the copies, yet the start is dropped too, because link point 7 does not
            // exist on it. P1's own list of lines must then be empty as well, or the two sides
            // would disagree.
            EXPECT_EQ(line->StartSpNo(), -1);
            EXPECT_EQ(line->EndSpNo(), -1);
        }
    }
}

TEST(Clipboard, PasteFromAnotherDrawingTakesItsCopies)
{
    ClipSample from;
    tarvok::testing::Drawing to;
    TMemorySystemClipboard clipboard;
    to.cad.SetSystemClipboard(&clipboard);
    to.cad.NewLayer(QStringLiteral("Target"), true);
    // This shape takes number 0, so the six pasted ones, five from the symbol's tree and the
    // rectangle, get 1 to 6.
    to.Add("TMyLine");
    from.Select({from.g, from.a});
    from.cad().Copy();
    const auto fromBefore = Snapshot(from.cad());

    to.cad.PasteFromMyCAD(from.cad());
    EXPECT_CONSISTENT(to.cad);
    EXPECT_SAME_DRAWING(fromBefore, from.cad());
    ASSERT_EQ(to.cad.GetMemShapesCount(), 6);
    // The copies must belong to the target drawing, because the source may be destroyed while they
    // are still in use, as happens further down.
    for (const auto& copy : to.cad.MemShapes())
        EXPECT_EQ(copy->Owner(), &to.cad);
    ASSERT_EQ(to.cad.GetShapesCount(), 7);
    for (const auto& shape : to.cad.MyShapes()) {
        EXPECT_EQ(shape->Owner(), &to.cad);
        EXPECT_EQ(shape->LayerId, 1);
    }
    // Reverse order again: the rectangle comes first and the symbol, the head of its tree, last.
    EXPECT_EQ(to.cad.GetShapeByNo(1)->ClassName(), QStringLiteral("TMyRectangle"));
    EXPECT_EQ(to.cad.GetShapeByNo(6)->ClassName(), QStringLiteral("TMyCombine"));
    EXPECT_EQ(to.cad.GetSelectedShapesCount(), 2);

    // The source drawing going away leaves the copies and the pasted shapes whole.
    {
        ClipSample gone;
        gone.Select({gone.p2});
        gone.cad().Copy();
        to.cad.PasteFromMyCAD(gone.cad());
    }
    // The new copies replace the six from before; they are not added to them.
    EXPECT_EQ(to.cad.GetMemShapesCount(), 1);
    EXPECT_EQ(to.cad.GetShapesCount(), 8);
    EXPECT_CONSISTENT(to.cad);

    // A drawing with an empty list: this drawing's own copies are pasted.
    tarvok::testing::Drawing empty;
    to.cad.PasteFromMyCAD(empty.cad);
    // The list still holds the copy of P2 from the destroyed drawing, so that shape is pasted a
    // second time, as number 8.
    EXPECT_EQ(to.cad.GetShapesCount(), 9);
    EXPECT_EQ(to.cad.GetShapeByNo(8)->ClassName(), QStringLiteral("TMyLinkPoint"));
    EXPECT_CONSISTENT(to.cad);
}

TEST(Clipboard, PastingAnEmptyListOnlyClearsTheSelection)
{
    ClipSample s;
    s.Select({s.a});
    const int repaints = s.d.host.repaints;
    const auto before = Snapshot(s.cad());
    s.cad().Paste();
    // The snapshots match although the selection has changed, so the selection is checked on its
    // own below.
    EXPECT_SAME_DRAWING(before, s.cad());
    EXPECT_EQ(s.cad().GetSelectedShapesCount(), 0);
    EXPECT_EQ(s.cad().GetUndoStepsCount(), 0);
    EXPECT_GT(s.d.host.repaints, repaints);
}

TEST(Clipboard, PastingIntoADrawingWithoutLayersAddsNothing)
{
    ClipSample s;
    s.Select({s.a});
    s.cad().Copy();
    tarvok::testing::Drawing bare;
    // A fresh drawing comes with a layer, which has to go before the case can arise.
    ASSERT_TRUE(bare.cad.DeleteAllLayers());
    bare.cad.PasteFromMyCAD(s.cad());
    EXPECT_EQ(bare.cad.GetShapesCount(), 0);
    // The copies are taken over before the paste is refused, so they stay in the list although no
    // shape was added.
    EXPECT_EQ(bare.cad.GetMemShapesCount(), 1);
    EXPECT_EQ(bare.host.messages, QStringList{QStringLiteral("Error!There is no Layer!")});
    EXPECT_CONSISTENT(bare.cad);
}

TEST(Clipboard, CutCopiesAndDeletesAsOneStep)
{
    ClipSample s;
    const auto before = Snapshot(s.cad());
    s.Select({s.g, s.a});
    s.cad().Cut();
    // The five shapes of the symbol's tree and the rectangle.
    EXPECT_EQ(s.cad().GetMemShapesCount(), 6);
    EXPECT_EQ(s.cad().GetShapeByID(s.g), nullptr);
    // Both deletions share one step and copying adds none, so the single undo below must bring the
    // whole drawing back.
    EXPECT_EQ(s.cad().GetUndoStepsCount(), 1);
    s.cad().PopFromUndoRedoShapeList();
    EXPECT_SAME_DRAWING(before, s.cad());
}

TEST(Clipboard, CopyPutsTheSelectionsPictureWithATwoPixelMargin)
{
    ClipSample s;
    s.cad().Copy();
    EXPECT_EQ(s.clipboard.Writes, 0);   // nothing selected
    s.cad().SetZoom(2);
    s.Select({s.a});   // 40 x 20 units, at zoom 2 80 x 40 pixels
    s.cad().Copy();
    ASSERT_EQ(s.clipboard.Writes, 1);
    // Two pixels on every side, not scaled by the zoom: 80 + 4 by 40 + 4.
    EXPECT_EQ(s.clipboard.Contents.Image.size(), QSize(84, 44));
    EXPECT_EQ(s.clipboard.Contents.Image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_TRUE(s.clipboard.Contents.Formats.empty());
}

TEST(Clipboard, TheMetafilePictureGoesAsSvgWithARasterBesideIt)
{
    ClipSample s;
    s.Select({s.g});   // 70 x 50 units
    s.cad().CopyToClipBoardAsWmf();
    // This command only writes to the system clipboard; the drawing's own list of copies stays
    // empty, so there is nothing new to paste.
    EXPECT_EQ(s.cad().GetMemShapesCount(), 0);
    ASSERT_EQ(s.clipboard.Writes, 1);
    // One pixel more than the 70 x 50 units on each axis, with no margin. The SVG's view box has
    // to give the same size, so that both forms show the same picture.
    EXPECT_EQ(s.clipboard.Contents.Image.size(), QSize(71, 51));
    const QByteArray svg = s.clipboard.Contents.Format(QString::fromLatin1(kSvgMimeType));
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 71 51\"")) << svg.left(400).toStdString();
}

TEST(Clipboard, TheDesktopClipboardTakesEveryForm)
{
    TQtSystemClipboard desktop;
    TClipboardContents contents;
    contents.Image = QImage(5, 4, QImage::Format_RGB32);
    contents.Image.fill(Qt::red);
    contents.Formats.emplace_back(QStringLiteral("image/svg+xml"), QByteArray("<svg/>"));
    ASSERT_TRUE(desktop.SetContents(contents));
    // Read back through Qt rather than through the class under test, to see what another program
    // would be offered. The clipboard owns this object, so the test must not delete it.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
    EXPECT_EQ(data->data(QStringLiteral("image/svg+xml")), QByteArray("<svg/>"));
}
