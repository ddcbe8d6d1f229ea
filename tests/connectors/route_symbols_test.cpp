// The symbols a route walks round are kept from route to route: after every kind of edit a
// wire routed with what was kept must run exactly as one routed over the drawing afresh.
#include "connectors_fixture.h"

#include "engine/control/undo/undo.h"

#include <QTemporaryDir>
#include <functional>

namespace tarvok::testing {
namespace {

// A and C with B between them on the wire's way; D and E off to the side, E made of a
// part that can move on its own.
struct Row3 : Drawing {
    TMyShape& A = Symbol(0, 0);
    TMyShape& B = Symbol(150, 0);
    TMyShape& C = Symbol(300, 0);
    TMyShape& D = Symbol(150, 300);
    TMyShape* E = nullptr;
    TMyShape* Part = nullptr;
    Row3()
    {
        Part = cad.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
        Part->ThePoints = {{150, 200}, {190, 200}, {190, 240}, {150, 240}};
        E = &Symbol(150, 200);
        Part->ParentShapeNo = E->ShapeNo;
        E->ChildShapesNo.push_back(uint32_t(Part->ShapeNo));
    }
    // A's right side to C's left side, on a line that is not in the drawing.
    std::string Route()
    {
        TMyLinkLine probe(&cad);
        cad.RouteLinkLine(nullptr, probe, &A, A.GetLinkPointInZoom(1), &C, C.GetLinkPointInZoom(0), dNone);
        return Points(probe.ThePoints);
    }
    void Moved(TMyShape& s, float dx, float dy)
    {
        cad.MoveShapeTree(&s, dx, dy);
        cad.RerouteLinkLines(&s);
    }
};

struct Edit {
    const char* name;
    std::function<void(Row3&)> act;
};

const Edit kEdits[] = {
    {"the symbol in the way moved off it", [](Row3& d) { d.Moved(d.B, 0, 300); }},
    {"a symbol moved into the way", [](Row3& d) {
         d.Moved(d.B, 0, 300);
         d.Route();
         d.Moved(d.D, 0, -300);
     }},
    {"a part moved alone widens its symbol into the way", [](Row3& d) {
         d.Moved(d.B, 0, 300);
         d.Route();
         d.Moved(*d.Part, 0, -200);
     }},
    {"a symbol moved within a batch of several", [](Row3& d) {
         d.cad.MoveShapeTree(&d.B, 0, 300);
         d.cad.MoveShapeTree(&d.D, 0, -280);
         d.cad.RerouteLinkLines(std::vector<TMyShape*>{&d.B, &d.D});
     }},
    {"a move taken back", [](Row3& d) {
         d.cad.PushtoUndoRedoShapeList({&d.B}, QString::fromLatin1(ACT_CHANGE));
         d.Moved(d.B, 0, 300);
         d.Route();
         d.cad.PopFromUndoRedoShapeList();
     }},
    {"the symbol in the way deleted", [](Row3& d) { ASSERT_TRUE(d.cad.DeleteShapeById(d.B.ShapeId, true)); }},
    {"the symbol in the way deleted and the delete taken back", [](Row3& d) {
         ASSERT_TRUE(d.cad.DeleteShapeById(d.B.ShapeId, true));
         d.Route();
         d.cad.PopFromUndoRedoShapeList();
     }},
    {"the first symbol deleted and taken back, the others renumbered twice", [](Row3& d) {
         ASSERT_TRUE(d.cad.DeleteShapeById(d.A.ShapeId, true));
         d.cad.PopFromUndoRedoShapeList();
         d.Route();
         d.Moved(d.B, 0, 300);
     }},
    {"a symbol off the way deleted, then the one in the way moved off it and back", [](Row3& d) {
         ASSERT_TRUE(d.cad.DeleteShapeById(d.D.ShapeId, true));
         d.Route();
         d.Moved(d.B, 0, 300);
         d.Route();
         d.cad.PopFromUndoRedoShapeList();
         d.Moved(d.B, 0, -300);
     }},
    {"a symbol added in the way", [](Row3& d) {
         d.Moved(d.B, 0, 300);
         d.Route();
         d.Symbol(200, 10);
     }},
    {"another symbol first in the list, larger than the one it overlaps", [](Row3& d) {
         d.D.ThePoints = {{140, -40}, {200, -40}, {200, 60}, {140, 60}};
         d.cad.Repaint();
         d.Route();
         d.cad.SendToBack(&d.D, true);
     }},
    {"another zoom", [](Row3& d) { d.cad.SetZoom(1.5); }},
    {"a symbol far off, so that the cells are hashed, then the one in the way moved", [](Row3& d) {
         d.Symbol(1000000, 1000000);
         d.Route();
         d.Moved(d.B, 0, 300);
         ASSERT_TRUE(d.cad.DeleteShapeById(d.D.ShapeId, true));
         d.cad.PopFromUndoRedoShapeList();
     }},
    {"a symbol moved without a notice, then the whole control repainted", [](Row3& d) {
         d.B.MoveBy(0, 300);
         d.cad.Repaint();
     }},
    {"a combine without points given them in the way, then a repaint", [](Row3& d) {
         d.Moved(d.B, 0, 300);
         TMyShape* x = d.cad.CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
         d.Route();
         x->ThePoints = {{150, 0}, {190, 0}, {190, 40}, {150, 40}};
         d.cad.Repaint();
     }},
    {"the symbol in the way losing its points, then a repaint", [](Row3& d) {
         d.Route();
         d.B.ThePoints.clear();
         d.cad.Repaint();
     }},
    {"wires added", [](Row3& d) {
         d.Link(d.A, 0, d.D, 1);
         d.Link(d.B, 1, d.C, 1);
     }},
};

TEST(RouteSymbols, AWireRoutedWithTheKeptSymbolsRunsAsOneRoutedAfresh)
{
    for (const Edit& e : kEdits) {
        SCOPED_TRACE(e.name);
        Row3 d;
        d.cad.SetLinklineAroundShape(true);
        d.Link(d.A, 1, d.C, 0);   // the symbols are gathered here
        e.act(d);
        EXPECT_CONSISTENT(d.cad);
        const std::string kept = d.Route();
        // Measured now: its bounds and cells are compared with a grid built afresh.
        EXPECT_CONSISTENT(d.cad);
        d.cad.Repaint();
        EXPECT_EQ(kept, d.Route());
    }
}

// A drawing read from a file names its combines as they are read: the first route after
// the open measures those and runs as a route over the drawing it was saved from.
TEST(RouteSymbols, ADrawingReadBackRoutesAsTheOneSaved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("row.tvd"));
    Row3 saved;
    saved.cad.SetLinklineAroundShape(true);
    saved.cad.CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);   // one without points
    ASSERT_TRUE(saved.cad.SaveToFile(path));
    const std::string want = saved.Route();
    TMyCAD cad;
    ASSERT_TRUE(cad.LoadFromFile(path));
    cad.SetLinklineAroundShape(true);
    EXPECT_CONSISTENT(cad);
    // Before the first route the combines' numbers follow a delete and its undo.
    ASSERT_TRUE(cad.DeleteShapeById(cad.GetShapeByNo(1)->ShapeId, true));
    EXPECT_CONSISTENT(cad);
    cad.PopFromUndoRedoShapeList();
    EXPECT_CONSISTENT(cad);
    const auto symbol = [&cad](int no) { return cad.GetShapeByNo(no); };
    TMyLinkLine probe(&cad);
    cad.RouteLinkLine(nullptr, probe, symbol(0), symbol(0)->GetLinkPointInZoom(1), symbol(2),
                      symbol(2)->GetLinkPointInZoom(0), dNone);
    EXPECT_EQ(want, Points(probe.ThePoints));
    EXPECT_CONSISTENT(cad);
}

// Many moves and deletes wear the grid until it is packed again from what it holds: across
// that, every route still runs as one over the drawing afresh.
TEST(RouteSymbols, AGridWornByManyChangesAnswersAsAFreshOne)
{
    Row3 d;
    d.cad.SetLinklineAroundShape(true);
    d.Link(d.A, 1, d.C, 0);
    for (int i = 0; i < 1500; ++i)
        d.Moved(d.B, 0, i % 2 ? -300 : 300);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(d.cad.DeleteShapeById(d.D.ShapeId, true));
        d.cad.PopFromUndoRedoShapeList();
    }
    EXPECT_CONSISTENT(d.cad);
    const std::string kept = d.Route();
    d.Moved(d.B, 0, 300);
    const std::string off = d.Route();
    EXPECT_CONSISTENT(d.cad);
    d.cad.Repaint();
    EXPECT_EQ(off, d.Route());
    d.Moved(d.B, 0, -300);
    d.cad.Repaint();
    EXPECT_EQ(kept, d.Route());
    EXPECT_NE(kept, off);
}

TEST(RouteSymbols, TheCheckerFindsASymbolMovedWithoutARepaintOrAReroute)
{
    Row3 d;
    d.Link(d.A, 1, d.C, 0);
    d.Link(d.C, 1, d.A, 0);   // one after another, the second with the symbols kept
    EXPECT_CONSISTENT(d.cad);
    d.B.MoveBy(0, 100);
    EXPECT_NE(CheckInvariants(d.cad).join(QLatin1Char('\n')).toStdString().find("route symbols: symbol"), std::string::npos);
    d.cad.Repaint();
    EXPECT_CONSISTENT(d.cad);
}

} // namespace
} // namespace tarvok::testing
