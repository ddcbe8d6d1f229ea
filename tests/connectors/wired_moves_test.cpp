// A wired circuit moved in every way the editor moves shapes: afterwards every attached end
// lies exactly on its link point and both sides of every connection agree; an undo gives
// back every point bit for bit and every connection on both sides, in its order.
#include "connectors_fixture.h"

#include <cmath>
#include <functional>

namespace tarvok::testing {
namespace {

// Symbols A, B, C (40 x 40, link points in the middle of the left, right, top and bottom
// sides), wires A-B and B-J-C through a junction J, and a hand-shaped wire A-C.
struct Circuit : Drawing {
    TMyShape* A;
    TMyShape* B;
    TMyShape* C;
    TMyShape* J;
    TMyLinkLine* AB;
    TMyLinkLine* AC;
    TMyLinkLine* BJ;
    TMyLinkLine* JC;

    TMyShape& Symbol4(float x, float y)
    {
        TMyShape& s = Symbol(x, y);
        s.LinkPoints = {{x, y + 20}, {x + 40, y + 20}, {x + 20, y}, {x + 20, y + 40}};
        return s;
    }
    Circuit()
    {
        cad.SetPageStyle(TPageStyle::A4);
        cad.SetSnap(false);
        A = &Symbol4(100, 100);
        B = &Symbol4(300, 100);
        C = &Symbol4(180, 300);
        J = &Junction(420, 400);
        AB = &Link(*A, 1, *B, 0);
        AC = &Link(*A, 3, *C, 2);
        AC->ThePoints = {{120, 140}, {120, 170}, {160, 170}, {160, 230}, {200, 230}, {200, 300}};
        AC->IsAutoMode = false;
        BJ = &Link(*B, 3, *J, 0);
        JC = &Link(*J, 0, *C, 1);
        cad.ClearWorkingShapes();
        cad.ClearAllUndoStuff();
    }
    void Drag(int x0, int y0, int x1, int y1)
    {
        cad.SetShapeTool(TDrawTool::SpSelecting);
        cad.MouseMove(0, x0, y0);
        cad.MouseDown(TMouseButton::mbLeft, ssLeft, x0, y0);
        cad.MouseMove(ssLeft, (x0 + x1) / 2, (y0 + y1) / 2);
        cad.MouseMove(ssLeft, x1, y1);
        cad.MouseUp(TMouseButton::mbLeft, 0, x1, y1);
    }
    void Select(std::initializer_list<TMyShape*> shapes)
    {
        cad.ClearWorkingShapes();
        for (TMyShape* s : shapes)
            cad.AddWorkingShape(s);
    }
};

QString Exact(float v) { return QString::asprintf("%a", double(v)); }

// Every point of every shape to the bit, and every connection named by ids.
std::string Geometry(const TMyCAD& cad)
{
    QStringList out;
    const auto idOf = [&cad](int no) { return no >= 0 && cad.GetShapeByNo(no) ? cad.GetShapeByNo(no)->ShapeId : -1; };
    for (const auto& s : cad.MyShapes()) {
        QString line = QStringLiteral("%1:").arg(s->ShapeId);
        for (const TMyPoint& p : s->ThePoints)
            line += QStringLiteral(" %1,%2").arg(Exact(p.X), Exact(p.Y));
        line += QStringLiteral(" |");
        for (const TMyPoint& p : s->LinkPoints)
            line += QStringLiteral(" %1,%2").arg(Exact(p.X), Exact(p.Y));
        line += QStringLiteral(" | lines");
        for (uint32_t no : s->LinkShapesNo)
            line += QStringLiteral(" %1").arg(idOf(int(no)));
        if (const auto* l = dynamic_cast<const TMyLinkLine*>(s.get()))
            line += QStringLiteral(" | %1.%2 -> %3.%4")
                        .arg(idOf(l->StartSpNo()))
                        .arg(l->StartSpPtId())
                        .arg(idOf(l->EndSpNo()))
                        .arg(l->EndSpPtId());
        out << line;
    }
    return out.join(QLatin1Char('\n')).toStdString();
}

// The lines whose attached start or end is not exactly on its link point.
std::string EndsOffTheirPoints(const TMyCAD& cad)
{
    std::string out;
    for (const auto& s : cad.MyShapes()) {
        const auto* l = dynamic_cast<const TMyLinkLine*>(s.get());
        if (!l || l->ThePoints.empty())
            continue;
        if (const auto p = l->StartLinkPoint(); p && !(l->ThePoints.front() == *p))
            out += l->Name().toStdString() + " start " + Points({l->ThePoints.front()}) + " vs " + Points({*p}) + "\n";
        if (const auto p = l->EndLinkPoint(); p && !(l->ThePoints.back() == *p))
            out += l->Name().toStdString() + " end " + Points({l->ThePoints.back()}) + " vs " + Points({*p}) + "\n";
    }
    return out;
}

TEST(WiredMoves, EveryMoveLeavesEachEndOnItsLinkPointAndUndoGivesEverythingBack)
{
    struct Case {
        const char* what;
        std::function<void(Circuit&)> run;
        bool recordsAStep;
    };
    const Case cases[] = {
        {"drag of everything", [](Circuit& d) { d.cad.SelectAllShapes(); d.Drag(110, 110, 140, 170); }, true},
        {"drag of A and B with their wire",
         [](Circuit& d) { d.Select({d.A, d.B, d.AB}); d.Drag(310, 110, 330, 60); }, true},
        {"drag of A alone", [](Circuit& d) { d.Select({d.A}); d.Drag(110, 110, 80, 150); }, true},
        {"drag of a wire with the symbol at one end",
         [](Circuit& d) { d.Select({d.B, d.BJ}); d.Drag(310, 110, 350, 140); }, true},
        {"align top of the symbols", [](Circuit& d) { d.Select({d.A, d.B, d.C}); d.cad.AlignTop(); }, true},
        {"align left of everything", [](Circuit& d) { d.cad.SelectAllShapes(); d.cad.AlignLeft(); }, true},
        {"equal spacing", [](Circuit& d) { d.cad.AverageWidth({d.A, d.C, d.B}); }, true},
        {"flip", [](Circuit& d) { d.cad.FlipHoriz(d.A); }, true},
        {"quarter turn", [](Circuit& d) { d.cad.Rotate(d.A, float(M_PI / 2)); }, false},
        {"tilt", [](Circuit& d) { d.cad.Tilt(d.B, {320, 120}, {360, 120}, {350, 150}, false); }, false},
        {"move", [](Circuit& d) { d.cad.Move(d.C, 30, -40); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Circuit d;
        const std::string before = Geometry(d.cad);
        c.run(d);
        EXPECT_NE(Geometry(d.cad), before);
        EXPECT_EQ(EndsOffTheirPoints(d.cad), "");
        EXPECT_CONSISTENT(d.cad);
        EXPECT_EQ(d.cad.GetUndoStepsCount(), c.recordsAStep ? 1 : 0);
        if (c.recordsAStep) {
            d.cad.PopFromUndoRedoShapeList();
            EXPECT_EQ(Geometry(d.cad), before);
            EXPECT_CONSISTENT(d.cad);
        }
    }
}

TEST(WiredMoves, WiresMovedWithTheSymbolsAtBothEndsKeepTheirShape)
{
    Circuit d;
    const TArrMyPoint hand = d.AC->ThePoints;
    d.cad.SelectAllShapes();
    d.Drag(110, 110, 140, 170);
    ASSERT_EQ(d.AC->ThePoints.size(), hand.size());
    for (size_t i = 0; i < hand.size(); ++i) {
        EXPECT_EQ(d.AC->ThePoints[i].X, hand[i].X + 30) << i;
        EXPECT_EQ(d.AC->ThePoints[i].Y, hand[i].Y + 60) << i;
    }
    EXPECT_FALSE(d.AC->IsAutoMode);
}

TEST(WiredMoves, UndoRoutesARestoredWireOntoASymbolThatMovedWithoutAStep)
{
    Circuit d;
    d.Select({d.A});
    d.Drag(110, 110, 110, 150);
    d.cad.ClearWorkingShapes();
    d.cad.Move(d.B, 60, 20);   // records nothing
    d.cad.PopFromUndoRedoShapeList();
    EXPECT_EQ(Points({d.A->LinkPoints[1]}), "(140,120)");
    EXPECT_EQ(EndsOffTheirPoints(d.cad), "");
    EXPECT_TRUE(Orthogonal(d.AB->ThePoints)) << Points(d.AB->ThePoints);
    EXPECT_CONSISTENT(d.cad);
}

TEST(WiredMoves, ASplitKeepsTheFarShapesOrderOfLinesAndUndoRestoresIt)
{
    Circuit d;
    const TMyShapeNo order = d.B->LinkShapesNo;
    ASSERT_EQ(order, (TMyShapeNo{uint32_t(d.AB->ShapeNo), uint32_t(d.BJ->ShapeNo)}));
    ASSERT_EQ(d.cad.IsLinked(d.B, d.A), d.AB->ShapeId);
    TMyShape& dot = d.Junction(0, 0);
    d.cad.ClearAllUndoStuff();
    TMyPoint P{220, 121};
    TMyLinkLine* found = nullptr;
    const int segment = d.cad.FindLinkLineAtPoint(P, found, nullptr);
    ASSERT_EQ(found, d.AB);
    ASSERT_TRUE(d.cad.SplitLinkLineAtShape(P, *d.AB, dot, segment));
    EXPECT_CONSISTENT(d.cad);
    // The piece that took over B's end takes the cut line's place in B's list.
    auto* K = static_cast<TMyLinkLine*>(d.cad.MyShapes().back().get());
    EXPECT_EQ(d.B->LinkShapesNo, (TMyShapeNo{uint32_t(K->ShapeNo), uint32_t(d.BJ->ShapeNo)}));
    EXPECT_EQ(d.cad.IsLinked(d.B, &dot), K->ShapeId);

    while (d.cad.GetUndoStepsCount() > 0) {
        d.cad.PopFromUndoRedoShapeList();
        EXPECT_CONSISTENT(d.cad);
    }
    EXPECT_EQ(d.B->LinkShapesNo, order);
    EXPECT_EQ(d.cad.IsLinked(d.B, d.A), d.AB->ShapeId);
    EXPECT_EQ(d.cad.IsLinked(d.B, d.J), d.BJ->ShapeId);
}

TEST(WiredMoves, UndoOfADeleteGivesBackTheConnectionsOnBothSides)
{
    struct Case {
        const char* what;
        std::function<TMyShape*(Circuit&)> doomed;
    };
    const Case cases[] = {
        {"a symbol", [](Circuit& d) { return d.A; }},
        {"a junction with its wires", [](Circuit& d) { return d.J; }},
        {"a wire", [](Circuit& d) { return static_cast<TMyShape*>(d.AB); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Circuit d;
        const std::string before = Geometry(d.cad);
        d.Select({c.doomed(d)});
        ASSERT_TRUE(d.cad.DeleteSelectedShapes());
        EXPECT_CONSISTENT(d.cad);
        d.cad.PopFromUndoRedoShapeList();
        EXPECT_EQ(Geometry(d.cad), before);
        EXPECT_CONSISTENT(d.cad);
    }
    // Cut goes the same way.
    Circuit d;
    const std::string before = Geometry(d.cad);
    d.Select({d.B});
    d.cad.Cut();
    d.cad.PopFromUndoRedoShapeList();
    EXPECT_EQ(Geometry(d.cad), before);
    EXPECT_CONSISTENT(d.cad);
}

// The detour round a symbol picks its side on the exact grown bounds, rounding only the
// bend it places: at zoom 1.5 the symbol below spans 15.75 .. 60.75 screen pixels, grown
// -4.25 .. 80.75, and a leg at 38.25 lies exactly between them (a tie: round the bottom).
// The detour runs along the symbol's exact zoomed bounds grown by 20 pixels, between whole
// pixels at zoom 1.5 (top 15.75 - 20, bottom 60.75 + 20), and the side is chosen on them.
TEST(WiredMoves, TheDetourRunsAlongTheExactGrownBounds)
{
    const float below = float((40.5 * 1.5 + 20) / 1.5), above = float((10.5 * 1.5 - 20) / 1.5);
    struct Case {
        float legY;   // drawing units
        float bendY;  // the detour's bend, drawing units
    };
    const Case cases[] = {
        {25.5f, below},   // 38.25 on screen: the tie goes round the bottom
        {25.6f, below},   // 38.4: nearer the bottom on exact bounds, the top on rounded ones
        {25.2f, above},   // 37.8: nearer the top either way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legY);
        Drawing d;
        d.cad.SetZoom(1.5);
        TMyShape& s = d.Symbol(60, 10.5f);
        s.ThePoints = {{60, 10.5f}, {100, 10.5f}, {100, 40.5f}, {60, 40.5f}};
        auto* L = static_cast<TMyLinkLine*>(d.cad.CreateAddShapeByName(QStringLiteral("TMyLinkLine"), nullptr));
        d.cad.RouteLinkLine(nullptr, *L, nullptr, {0, c.legY * 1.5f}, nullptr, {450, 150}, dNone);
        bool bent = false;
        for (const TMyPoint& p : L->ThePoints)
            bent = bent || std::fabs(p.Y - c.bendY) < 1e-4;
        EXPECT_TRUE(bent) << Points(L->ThePoints);
    }
}

} // namespace
} // namespace tarvok::testing
