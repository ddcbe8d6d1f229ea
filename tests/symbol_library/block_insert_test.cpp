// Content brought into a drawing with shapes of its own: whole drawings inserted as blocks
// (new ids and names, groups and connections kept among the copies, layers merged or
// imported, one undo step, nothing changed by a block that does not read) and library
// symbols inserted as one symbol shape.
#include "library_fixture.h"

#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

using namespace tarvok;
using namespace tarvok::testing;

namespace {
// Three layers; a group with two children on the second, a link point on the third joined
// by a connection line (first layer) to a junction; page 900 x 700, mm, ratio 50.
QByteArray blockBytes(int width = 900, int height = 700)
{
    TMyCAD b;
    // A new drawing already has one layer, with id 0, so it is renamed and two are added behind
    // it. The ids NewLayer returns choose where the following shapes go.
    b.SetLayerNameByID(QStringLiteral("Podstawowa"), 0);
    const int32_t light = b.NewLayer(QStringLiteral("Oświetlenie"), true);
    const int32_t sockets = b.NewLayer(QStringLiteral("Gniazda"), false);
    b.SetCurrentLayerId(light);
    TMyShape* group = b.CreateAddShapeByName(QStringLiteral("TMyGroup"), nullptr);
    group->ThePoints = {{10, 10}, {50, 10}, {50, 30}, {10, 30}};
    TMyShape* c1 = b.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
    c1->ThePoints = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    TMyShape* c2 = b.CreateAddShapeByName(QStringLiteral("TMyEllipse"), nullptr);
    c2->ThePoints = {{30, 10}, {50, 10}, {50, 30}, {30, 30}};
    // Group membership is held on both sides, the parent number in the children and the child
    // numbers in the group. Both have to be set, or the halves disagree.
    c1->ParentShapeNo = c2->ParentShapeNo = group->ShapeNo;
    group->ChildShapesNo = {uint32_t(c1->ShapeNo), uint32_t(c2->ShapeNo)};
    b.SetCurrentLayerId(sockets);
    TMyShape* point = b.CreateAddShapeByName(QStringLiteral("TMyLinkPoint"), nullptr);
    point->ThePoints = {{98, 98}, {102, 98}, {102, 102}, {98, 102}};
    point->LinkPoints = {{100, 100}};
    b.SetCurrentLayerId(0);
    TMyShape* dot = b.CreateAddShapeByName(QStringLiteral("TMyLineLinkLine"), nullptr);
    dot->ThePoints = {{198, 98}, {202, 98}, {202, 102}, {198, 102}};
    dot->LinkPoints = {{200, 100}};
    auto* line = static_cast<TMyLinkLine*>(b.CreateAddShapeByName(QStringLiteral("TMyLinkLine"), nullptr));
    line->ThePoints = {{100, 100}, {200, 100}};
    // A connection is two-sided as well: the line names each shape and the index of its link
    // point, here 0, and both shapes list the line. The line's end points equal those link points,
    // (100, 100) and (200, 100).
    line->SetStart(point->ShapeNo, 0);
    line->SetEnd(dot->ShapeNo, 0);
    point->AddLinkShapeNo(uint32_t(line->ShapeNo));
    dot->AddLinkShapeNo(uint32_t(line->ShapeNo));
    // The first key is unknown to the target drawing, the second is there with another value, so a
    // test can see which side wins.
    b.UserData().AddKeyandValue(QStringLiteral("Projekt"), QStringLiteral("Kuchnia"));
    b.UserData().AddKeyandValue(QStringLiteral("Wspólny"), QStringLiteral("z bloku"));
    b.SetColorOfBackGround(0x00C0FFEE);
    b.SetTheUNIT(TUnits::cm);
    b.SetRatio(50);
    b.SetPixelSize(width, height);
    EXPECT_MODEL_CONSISTENT(b);
    QByteArray bytes;
    // ASSERT_TRUE returns without a value and would not compile in a function that returns bytes,
    // hence EXPECT_TRUE.
    EXPECT_TRUE(b.SaveToStream(bytes));
    return bytes;
}

// A drawing with three named shapes of its own, one of them a line.
void buildTarget(TMyCAD& cad)
{
    // Smaller than the default block of 900 x 700 but larger than the 700 x 500 one, so the page
    // test can pick a block that fits.
    cad.SetPixelSize(800, 600);
    cad.UserData().AddKeyandValue(QStringLiteral("Wspólny"), QStringLiteral("z rysunku"));
    for (int i = 0; i < 3; ++i) {
        TMyShape* s = cad.CreateAddShapeByName(QLatin1String(i == 2 ? "TMyLine" : "TMyRectangle"), nullptr);
        s->ThePoints = {{float(i), 0}, {float(i + 5), 5}};
        // Names set by hand, Shape100 to Shape102, let a test see that an insertion leaves
        // existing names alone while the copies are named after their own ids.
        s->SetName(QStringLiteral("Shape%1").arg(100 + i));
    }
}

std::vector<const TMyShape*> copiesFrom(const TMyCAD& cad, int first)
{
    // Inserted shapes are appended, so those from position first onward are the copies. The
    // drawing keeps ownership; the pointers must not be used after an undo has removed the shapes.
    std::vector<const TMyShape*> out;
    for (int i = first; i < cad.GetShapesCount(); ++i)
        out.push_back(cad.MyShapes()[size_t(i)].get());
    return out;
}
} // namespace

TEST(BlockInsert, TwoInsertionsGiveIndependentCopies)
{
    const QByteArray block = blockBytes();
    // The block read on its own gives the originals in positions 0 to 5, the order in which the
    // copies are expected.
    TMyCAD reference;
    ASSERT_TRUE(reference.LoadFromStream(block));
    TMyCAD cad;
    buildTarget(cad);
    const int32_t layer = cad.CurrentLayerId();
    // The second round checks that numbers are shifted by the current shape count, and that four
    // shapes are selected again, not eight: the earlier selection is replaced, and the two
    // children of the group do not count.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int first = cad.GetShapesCount();
        ASSERT_TRUE(cad.AddBlockFromBytes(block, TBlockLayerMode::Merge)) << cad.FileError().toStdString();
        EXPECT_MODEL_CONSISTENT(cad);
        ASSERT_EQ(cad.GetShapesCount(), first + 6);
        const auto copies = copiesFrom(cad, first);
        for (size_t j = 0; j < copies.size(); ++j) {
            const TMyShape& s = *copies[j];
            const TMyShape& original = *reference.MyShapes()[j];
            EXPECT_EQ(s.ClassName(), original.ClassName());
            EXPECT_EQ(s.ThePoints, original.ThePoints);
            EXPECT_EQ(s.Name(), QStringLiteral("Shape%1").arg(s.ShapeId));
            EXPECT_EQ(s.LayerId, layer);
        }
        // Relations are moved by the position of the first copy. In the first round the group is
        // shape 3 with children 4 and 5, in the second it is 9 with 10 and 11.
        EXPECT_EQ(copies[0]->ChildShapesNo, TMyShapeNo({uint32_t(first + 1), uint32_t(first + 2)}));
        EXPECT_EQ(copies[1]->ParentShapeNo, first);
        const auto* line = dynamic_cast<const TMyLinkLine*>(copies[5]);
        // The cast gives null for any other class, and the lines below read through the pointer,
        // so the test has to stop here.
        ASSERT_TRUE(line);
        EXPECT_EQ(line->StartSpNo(), first + 3);
        EXPECT_EQ(line->EndSpNo(), first + 4);
        EXPECT_EQ(copies[3]->LinkShapesNo, TMyShapeNo({uint32_t(first + 5)}));
        // The top-level copies are selected.
        EXPECT_EQ(cad.GetSelectedShapesCount(), 4);
    }
    QSet<int32_t> ids;
    QSet<QString> names;
    for (const auto& s : cad.MyShapes()) {
        ids.insert(s->ShapeId);
        names.insert(s->Name());
    }
    // Sets drop duplicates, so 15 = 3 + 6 + 6 holds only if no id occurs twice; the names are
    // checked in the same way.
    EXPECT_EQ(ids.size(), 15);
    EXPECT_EQ(names.size(), 15);
    EXPECT_EQ(cad.GetLayersCount(), 1);
    EXPECT_EQ(cad.MyShapes()[0]->Name(), QStringLiteral("Shape100"));
    EXPECT_TRUE(cad.Global_Changed);

    // One undo step per insertion, each taking its copies with their children.
    EXPECT_GE(cad.PopFromUndoRedoShapeList(), -1);
    // One step takes all six copies, 15 to 9, and the next 9 to 3. What is left is the drawing's
    // own three shapes.
    EXPECT_EQ(cad.GetShapesCount(), 9);
    EXPECT_MODEL_CONSISTENT(cad);
    cad.PopFromUndoRedoShapeList();
    EXPECT_EQ(cad.GetShapesCount(), 3);
    EXPECT_MODEL_CONSISTENT(cad);
}

TEST(BlockInsert, ImportMatchesLayersByPosition)
{
    TMyCAD cad;
    buildTarget(cad);
    // Kept to show that position 0 of the block maps to the drawing's first layer although the
    // names differ.
    const int32_t own = cad.MyLayers()[0].LayerId;
    ASSERT_TRUE(cad.AddBlockFromBytes(blockBytes(), TBlockLayerMode::Import)) << cad.FileError().toStdString();
    EXPECT_MODEL_CONSISTENT(cad);
    // One layer of its own plus the two block layers that have no counterpart at their position.
    // Those are added with "Block" before their names.
    ASSERT_EQ(cad.GetLayersCount(), 3);
    EXPECT_EQ(cad.MyLayers()[1].LayerName, QStringLiteral("BlockOświetlenie"));
    EXPECT_EQ(cad.MyLayers()[2].LayerName, QStringLiteral("BlockGniazda"));
    EXPECT_TRUE(cad.MyLayers()[2].Visible);
    const auto copies = copiesFrom(cad, 3);
    EXPECT_EQ(copies[0]->LayerId, cad.MyLayers()[1].LayerId);   // the group, block layer 1
    // The ellipse, a child of the group, lands on the same layer as its parent.
    EXPECT_EQ(copies[2]->LayerId, cad.MyLayers()[1].LayerId);
    EXPECT_EQ(copies[3]->LayerId, cad.MyLayers()[2].LayerId);   // the link point, block layer 2
    EXPECT_EQ(copies[4]->LayerId, own);                          // the junction, block layer 0

    // Inserted again, the layers are there already and are not added twice.
    ASSERT_TRUE(cad.AddBlockFromBytes(blockBytes(), TBlockLayerMode::Import));
    EXPECT_EQ(cad.GetLayersCount(), 3);
    // The second set of copies starts at 9 = 3 + 6, so index 3 is again the link point, now on the
    // layer the first insertion brought.
    EXPECT_EQ(copiesFrom(cad, 9)[3]->LayerId, cad.MyLayers()[2].LayerId);
    EXPECT_MODEL_CONSISTENT(cad);
}

TEST(BlockInsert, ThePageTakesTheBlocksSettings)
{
    TMyCAD cad;
    buildTarget(cad);
    // Read back after the drawing was built, so the check compares the page with itself before and
    // after the insertion.
    const int width = cad.PixelWidth();
    const int height = cad.PixelHeight();
    ASSERT_TRUE(cad.AddBlockFromBytes(blockBytes(700, 500), TBlockLayerMode::Merge));
    EXPECT_EQ(cad.ColorOfBackGround(), TColor(0x00C0FFEE));
    EXPECT_EQ(cad.TheUNIT(), TUnits::cm);
    EXPECT_DOUBLE_EQ(cad.Ratio(), 50);
    EXPECT_EQ(cad.PixelWidth(), width);   // a smaller block leaves the page as it is
    EXPECT_EQ(cad.PixelHeight(), height);
    EXPECT_EQ(cad.UserData().GetValueByKey(QStringLiteral("Projekt")), QStringLiteral("Kuchnia"));
    // A key the drawing already has keeps its value; the block supplies just the missing ones.
    EXPECT_EQ(cad.UserData().GetValueByKey(QStringLiteral("Wspólny")), QStringLiteral("z rysunku"));

    // A wider block widens the page (whole millimetres) at the drawing's zoom.
    cad.SetZoom(2);
    const int zoomedHeight = cad.PixelHeight();
    ASSERT_TRUE(cad.AddBlockFromBytes(blockBytes(1000, 300), TBlockLayerMode::Merge));
    // 1000 at zoom 2 is 2000 pixels, and the tolerance of 8 leaves room for rounding to whole
    // millimetres. Width and height grow separately: the block is only 300 high, so the height
    // stays.
    EXPECT_NEAR(cad.PixelWidth(), 2000, 8);
    EXPECT_NEAR(cad.PixelHeight(), zoomedHeight, 8);
    EXPECT_DOUBLE_EQ(cad.Zoom(), 2);
    EXPECT_MODEL_CONSISTENT(cad);
}

TEST(BlockInsert, ABlockThatDoesNotReadChangesNothing)
{
    const QByteArray block = blockBytes();
    TMyCAD cad;
    buildTarget(cad);
    // Cleared after the building above, so that a failed insertion which sets the flag can be
    // noticed.
    cad.Global_Changed = false;
    const QByteArray before = DrawingBytes(cad);
    const int steps = cad.GetUndoStepsCount();
    QList<QByteArray> bad = {QByteArray(), QByteArray("not a drawing"), block.left(64), block.left(300)};
    // Cuts the block at 218, 255, 292 and so on, stopping before its full length, so that reading
    // breaks off in many different places.
    for (int cut = 218; cut < block.size(); cut += 37)
        bad << block.left(cut);
    QByteArray unknownClass = block;
    // The replacement is also ten characters long, so nothing behind it moves and the class name
    // is the single thing that cannot be read.
    unknownClass.replace(unknownClass.indexOf("TMyEllipse"), 10, "TMyEllipsX");
    bad << unknownClass;
    for (const QByteArray& b : bad) {
        // Import has more to leave behind than Merge: layers added before the damage is met would
        // show in the saved bytes.
        EXPECT_FALSE(cad.AddBlockFromBytes(b, TBlockLayerMode::Import)) << b.size();
        EXPECT_FALSE(cad.FileError().isEmpty());
        EXPECT_EQ(DrawingBytes(cad), before) << b.size();
        EXPECT_EQ(cad.GetUndoStepsCount(), steps);
        EXPECT_FALSE(cad.Global_Changed);
    }
    EXPECT_MODEL_CONSISTENT(cad);
}

TEST(BlockInsert, MergingNeedsALayerImportBringsItsOwn)
{
    TMyCAD merged;
    // Merged copies go on the current layer, and now there is none. The call has to fail before
    // any shape is added.
    ASSERT_TRUE(merged.DeleteAllLayers());
    EXPECT_FALSE(merged.AddBlockFromBytes(blockBytes(), TBlockLayerMode::Merge));
    EXPECT_FALSE(merged.FileError().isEmpty());
    EXPECT_EQ(merged.GetShapesCount(), 0);
    EXPECT_EQ(merged.GetLayersCount(), 0);

    TMyCAD imported;
    ASSERT_TRUE(imported.DeleteAllLayers());
    ASSERT_TRUE(imported.AddBlockFromBytes(blockBytes(), TBlockLayerMode::Import)) << imported.FileError().toStdString();
    // With no layer at position 0 to match, the block's first layer is brought in as well, under
    // the prefixed name.
    ASSERT_EQ(imported.GetLayersCount(), 3);
    EXPECT_EQ(imported.MyLayers()[0].LayerName, QStringLiteral("BlockPodstawowa"));
    EXPECT_EQ(imported.GetShapesCount(), 6);
    EXPECT_MODEL_CONSISTENT(imported);
}

TEST(BlockInsert, FromAFileOrAStream)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blok.tvd"));
    {
        // The file closes at the end of this scope, so its contents are written out before the
        // drawing opens it by name.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(blockBytes());
    }
    TMyCAD cad;
    buildTarget(cad);
    ASSERT_TRUE(cad.AddBlockfromVEXAFile(path, TBlockLayerMode::Merge)) << cad.FileError().toStdString();
    EXPECT_EQ(cad.GetShapesCount(), 9);
    // A missing file fails with its name in the message. It adds no shapes either: the stream
    // below brings the count from 9 to 15.
    EXPECT_FALSE(cad.AddBlockfromVEXAFile(dir.filePath(QStringLiteral("brak.tvd")), TBlockLayerMode::Merge));
    EXPECT_TRUE(cad.FileError().contains(QStringLiteral("brak.tvd")));
    QByteArray bytes = blockBytes();
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    // The buffer stands in the middle of the block, so the insertion works only if it reads from
    // the start and not from the current position.
    buffer.seek(100);
    ASSERT_TRUE(cad.AddBlockFromStream(buffer, TBlockLayerMode::Merge)) << cad.FileError().toStdString();
    EXPECT_EQ(cad.GetShapesCount(), 15);
    EXPECT_MODEL_CONSISTENT(cad);
}

// ---- library symbols ----

namespace {
// GoogleTest builds the fixture anew for each test, which therefore starts with the sample symbols
// in the library and three shapes in the drawing, and can change either freely.
class SymbolInsert : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppendSampleSymbols(lib, source);
        buildTarget(cad);
    }
    TMyCAD source;
    TLibManager lib;
    TMyCAD cad;
    const QStringList sample = SampleSymbolNames();
};
} // namespace

TEST_F(SymbolInsert, AGroupBecomesOneCombineWithItsShapesAsChildren)
{
    const int32_t id = cad.AddUserDefineShapefromLib(lib, sample[0], 100, 100, &cad);
    ASSERT_GE(id, 0) << cad.LastError().toStdString();
    EXPECT_MODEL_CONSISTENT(cad);
    TMyShape* symbol = cad.GetShapeByID(id);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->ClassName(), QStringLiteral("TMyCombine"));
    // The drawing holds shapes 0 to 2, so the symbol is number 3 and its children follow as 4 and
    // 5.
    EXPECT_EQ(symbol->ShapeNo, 3);
    EXPECT_EQ(symbol->Name(), QStringLiteral("Shape%1").arg(id));
    EXPECT_EQ(symbol->LayerId, cad.CurrentLayerId());
    // 40 x 20 centred on (100, 100); the link point at (0, 10) of the entry lands on (80, 100).
    EXPECT_EQ(symbol->ThePoints, TArrMyPoint({{80, 90}, {120, 90}, {120, 110}, {80, 110}}));
    EXPECT_EQ(symbol->LinkPoints, TArrMyPoint({{80, 100}}));
    EXPECT_EQ(symbol->TextOutPoint, (TMyPoint{100, 120}));
    EXPECT_EQ(symbol->UserData().GetValueByKey(QStringLiteral("Rdzeń Oznaczenia")), QStringLiteral("S0"));
    // The entry's own group is flattened: its two rectangles are the children.
    ASSERT_EQ(symbol->ChildShapesNo, TMyShapeNo({4, 5}));
    // The entry's first rectangle, (0, 0) to (20, 20), moved by the symbol's corner (80, 90).
    EXPECT_EQ(cad.MyShapes()[4]->ThePoints, TArrMyPoint({{80, 90}, {100, 90}, {100, 110}, {80, 110}}));
    EXPECT_EQ(cad.MyShapes()[5]->Info(), QStringLiteral("prawy"));
    EXPECT_EQ(cad.MyShapes()[5]->CenterPoint, (TMyPoint{110, 100}));
    // The children are not selected, so the symbol is handled as one shape.
    EXPECT_EQ(cad.GetSelectedShapes(), std::vector<TMyShape*>({symbol}));

    // A single step takes the symbol together with both children, from 6 shapes to 3.
    cad.PopFromUndoRedoShapeList();
    EXPECT_EQ(cad.GetShapesCount(), 3);
    EXPECT_MODEL_CONSISTENT(cad);
}

TEST_F(SymbolInsert, ASingleShapeIsInsertedAloneAtTheZoom)
{
    cad.SetZoom(2);
    int reported = -1;
    // The callback writes to the local through a reference; the count it is given already includes
    // the new shape, 3 + 1 = 4.
    cad.OnShapeAdded = [&](TMyShape*&, int count) { reported = count; };
    // The position is in zoomed pixels, the stored points are not. The box runs from 180 to 220
    // and from 90 to 110, which divided by the zoom of 2 gives (90, 45) and (110, 55).
    const int32_t id = cad.AddUserDefineShapefromLib(lib, sample[2], 200, 100);
    ASSERT_GE(id, 0) << cad.LastError().toStdString();
    EXPECT_EQ(reported, 4);
    TMyShape* line = cad.GetShapeByID(id);
    EXPECT_EQ(line->ClassName(), QStringLiteral("TMyLine"));
    // 20 x 10 at zoom 2 is a 40 x 20 pixel box centred on (200, 100).
    EXPECT_EQ(line->ThePoints, TArrMyPoint({{90, 45}, {110, 55}}));
    EXPECT_EQ(line->UserData().GetValueByKey(QStringLiteral("Beznumeru")), QStringLiteral("1"));
    // A symbol of one shape gets no enclosing combine, so there is nothing to list as a child.
    EXPECT_TRUE(line->ChildShapesNo.empty());
    EXPECT_MODEL_CONSISTENT(cad);
}

TEST_F(SymbolInsert, ShapesWithRelationsOfTheirOldDrawingAreInsertedWithout)
{
    // A connection line saved with the numbers of its editing drawing.
    auto* wire = static_cast<TMyLinkLine*>(source.CreateAddShapeByName(QStringLiteral("TMyLinkLine"), nullptr));
    wire->ThePoints = {{0, 0}, {10, 0}};
    // Numbers 0 and 3 mean shapes of the source drawing. Taken over as they are, they would tie
    // the wire to whatever has those numbers in the target.
    wire->SetStart(0, 0);
    wire->SetEnd(3, 0);
    TMyShape* box = source.MyShapes()[1].get();   // a child in its drawing
    // The same child goes in once beside the wire and once alone, since a symbol of several shapes
    // and one of a single shape are inserted in different forms and both must drop the old parent.
    ASSERT_TRUE(lib.AppendNewShape(QStringLiteral("Przewód"), {wire, box}, {}, 10, 10));
    ASSERT_TRUE(lib.AppendNewShape(QStringLiteral("Sam"), {box}, {}, 10, 10));
    ASSERT_GE(cad.AddUserDefineShapefromLib(lib, QStringLiteral("Przewód"), 50, 50), 0);
    ASSERT_GE(cad.AddUserDefineShapefromLib(lib, QStringLiteral("Sam"), 50, 50), 0);
    EXPECT_MODEL_CONSISTENT(cad);
}

TEST_F(SymbolInsert, NothingIsInsertedForAMissingOrEmptySymbol)
{
    // The library accepts an entry without shapes, so it is the insertion that has to refuse it.
    ASSERT_TRUE(lib.AppendNewShape(QStringLiteral("Pusty"), {}, {}, 1, 1));
    const QByteArray before = DrawingBytes(cad);
    const int steps = cad.GetUndoStepsCount();
    EXPECT_EQ(cad.AddUserDefineShapefromLib(lib, QStringLiteral("Brak"), 10, 10), -1);
    EXPECT_FALSE(cad.LastError().isEmpty());
    EXPECT_EQ(cad.AddUserDefineShapefromLib(lib, QStringLiteral("Pusty"), 10, 10), -1);
    EXPECT_EQ(DrawingBytes(cad), before);
    EXPECT_EQ(cad.GetUndoStepsCount(), steps);
}
