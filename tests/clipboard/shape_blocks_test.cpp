// Shapes live in blocks shared by every drawing of the process. These open and close large
// drawings while some of their shapes' copies live on in another drawing's clipboard and
// undo list: the blocks of a closed drawing go back to the system, and the survivors stay
// whole (run under the address sanitizer, a use of a cell given back is reported).
#include "undo/undo_fixture.h"

#include "engine/shapes/shape_pool.h"
#include "platform/sys/system_clipboard.h"

#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::Drawing;
using tarvok::testing::Snapshot;

namespace {

constexpr size_t kBlock = size_t(2) << 20;

// Symbols with two link points, junction dots and the wires between them: shapes of three
// sizes, several blocks of them.
QByteArray savedDrawing(int symbols)
{
    Drawing d;
    for (int i = 0; i < symbols; ++i) {
        const float x = float(i % 100) * 40, y = float(i / 100) * 40;
        TMyShape& symbol = d.AddWithLinkPoints(2, "TMyCombine");
        symbol.ThePoints = {{x, y}, {x + 20, y}, {x + 20, y + 20}, {x, y + 20}};
        symbol.LinkPoints = {{x, y + 10}, {x + 20, y + 10}};
        symbol.SetCaption(QStringLiteral("S%1").arg(i));
        TMyShape& dot = d.AddWithLinkPoints(1, "TMyLinkPoint");
        dot.ThePoints = {{x + 30, y}, {x + 38, y}, {x + 38, y + 8}, {x + 30, y + 8}};
        dot.LinkPoints = {{x + 34, y + 4}};
        TMyLinkLine& wire = d.Connect(&symbol, 1, &dot, 0);
        wire.ThePoints = {{x + 20, y + 10}, {x + 34, y + 10}, {x + 34, y + 4}};
    }
    QByteArray bytes;
    EXPECT_TRUE(d.cad.SaveToStream(bytes));
    return bytes;
}

} // namespace

// The larger drawing's blocks are prepared ahead of its reader by helper threads.
TEST(ShapeBlocks, ADrawingOpenedAndClosedTwiceLeavesNoBlocks)
{
    for (const int symbols : {2000, 12000}) {
        const QByteArray bytes = savedDrawing(symbols);
        // Each test runs in a process of its own, so no other shape lives.
        ASSERT_EQ(ShapePoolLiveCells(), 0u);
        ASSERT_EQ(ShapePoolBytes(), 0u);
        for (int round = 0; round < 2; ++round) {
            {
                Drawing d;
                ASSERT_TRUE(d.cad.LoadFromStream(bytes));
                ASSERT_EQ(d.cad.GetShapesCount(), 3 * symbols);
                EXPECT_GE(ShapePoolBytes(), 2 * kBlock);
                EXPECT_CONSISTENT(d.cad);
            }
            EXPECT_EQ(ShapePoolBytes(), 0u) << symbols << " symbols, round " << round;
            EXPECT_EQ(ShapePoolLiveCells(), 0u) << symbols << " symbols, round " << round;
        }
    }
}

TEST(ShapeBlocks, CopiesOutlivingTheirDrawingStayWhole)
{
    const QByteArray bytes = savedDrawing(2000);
    Drawing to;
    TMemorySystemClipboard clipboard;
    to.cad.SetSystemClipboard(&clipboard);
    size_t openBlocks = 0;
    {
        Drawing from;
        TMemorySystemClipboard fromClipboard;
        from.cad.SetSystemClipboard(&fromClipboard);
        ASSERT_TRUE(from.cad.LoadFromStream(bytes));
        openBlocks = ShapePoolBytes();
        // Every 100th symbol with its dot and wire, copied among the drawing's own shapes.
        for (int no = 0; no < from.cad.GetShapesCount(); no += 300)
            for (int k = 0; k < 3; ++k)
                from.cad.AddWorkingShape(from.cad.GetShapeByNo(no + k));
        from.cad.Copy();
        to.cad.PasteFromMyCAD(from.cad);
        ASSERT_EQ(to.cad.GetShapesCount(), 60);
        EXPECT_CONSISTENT(to.cad);
    }
    // The closed drawing's blocks went back, but for those its copies share.
    EXPECT_LT(ShapePoolBytes(), openBlocks);
    const auto pasted = Snapshot(to.cad);

    // The pasted shapes to the undo list and back; the clipboard's copies pasted again.
    ASSERT_TRUE(to.cad.DeleteSelectedShapes());
    ASSERT_EQ(to.cad.GetShapesCount(), 0);
    to.cad.PopFromUndoRedoShapeList();
    EXPECT_SAME_DRAWING(pasted, to.cad);
    EXPECT_CONSISTENT(to.cad);
    to.cad.Paste();
    EXPECT_EQ(to.cad.GetShapesCount(), 120);
    EXPECT_CONSISTENT(to.cad);
    for (int no = 60; no < 120; ++no)
        EXPECT_EQ(to.cad.GetShapeByNo(no)->ClassName(), to.cad.GetShapeByNo(no - 60)->ClassName());
}
