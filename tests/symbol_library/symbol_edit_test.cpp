// The drawing side of library symbols: the size an entry gets, the shapes a selection
// stores, and relations that survive a round trip from a drawing through a library into a
// symbol window.
#include "library_fixture.h"

#include "engine/control/library/symbol_edit.h"
#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"

using namespace tarvok;
using namespace tarvok::testing;

namespace {

TMyShape* AddBox(TMyCAD& cad, const char* cls, float l, float t, float r, float b)
{
    TMyShape* s = cad.CreateAddShapeByName(QLatin1String(cls), nullptr);
    EXPECT_TRUE(s);
    s->ThePoints = {{l, t}, {r, t}, {r, b}, {l, b}};
    s->CenterPoint = s->ComputeCenterPoint(4);
    return s;
}

void MakeParent(TMyShape& parent, std::initializer_list<TMyShape*> children)
{
    for (TMyShape* c : children) {
        c->ParentShapeNo = parent.ShapeNo;
        parent.ChildShapesNo.push_back(uint32_t(c->ShapeNo));
    }
}

TEST(SymbolBaseSize, StandardAndActualSizes)
{
    const struct {
        float right, bottom;
        int kind;
        int width, height;
    } cases[] = {
        {40, 10, 0, 20, 5},   {40, 10, 1, 40, 10},  {10, 40, 0, 5, 20},  {10.9f, 10.9f, 1, 10, 10},
        {10.9f, 3, 0, 20, 6}, {10.9f, 3, 1, 10, 3}, {7, 7, 0, 20, 20},  {30, 0, 0, 20, 0},
        {0, 30, 0, 0, 20},    {0, 0, 0, 20, 20},    {0, 0, 1, 0, 0},    {3, 7, 0, 8, 20},
    };
    for (const auto& c : cases) {
        TMyCAD cad;
        TMyShape* r = AddBox(cad, "TMyRectangle", 100, 50, 100 + c.right, 50 + c.bottom);
        const TSymbolBaseSize s = SymbolBaseSize({r}, c.kind);
        EXPECT_TRUE(s.HasBody);
        EXPECT_EQ(s.Size.Width, c.width) << c.right << " x " << c.bottom << " kind " << c.kind;
        EXPECT_EQ(s.Size.Height, c.height) << c.right << " x " << c.bottom << " kind " << c.kind;
    }
}

TEST(SymbolBaseSize, LinkPointsDoNotWidenTheBox)
{
    TMyCAD cad;
    TMyShape* r = AddBox(cad, "TMyRectangle", 0, 0, 40, 10);
    TMyShape* inside = AddBox(cad, "TMyLinkPoint", 18, 8, 22, 12);
    TMyShape* outside = AddBox(cad, "TMyLinkPoint", -50, -50, -46, -46);
    const TSymbolBaseSize s = SymbolBaseSize({outside, r, inside}, 1);
    EXPECT_EQ(s.Size.Width, 40);
    EXPECT_EQ(s.Size.Height, 10);

    const TSymbolBaseSize onlyLinks = SymbolBaseSize({inside, outside}, 0);
    EXPECT_FALSE(onlyLinks.HasBody);

    TMyShape* huge = AddBox(cad, "TMyRectangle", 0, 0, 3e7f, 10);
    EXPECT_TRUE(SymbolBaseSize({huge}, 0).TooLarge);
}

// A drawing with five shapes before the symbol: its group (5) over two boxes (6, 7) and a
// link point (8), a grandchild (9) under box 6, and a wire from the group to another symbol.
struct GroupDrawing {
    TMyCAD cad;
    TMyShape* group = nullptr;
    TMyShape* other = nullptr;
    GroupDrawing()
    {
        for (int i = 0; i < 5; ++i)
            AddBox(cad, "TMyRectangle", float(i * 10), 0, float(i * 10 + 5), 5);
        group = AddBox(cad, "TMyCombine", 100, 100, 140, 120);
        group->LinkPoints = {{100, 110}, {140, 110}};
        TMyShape* a = AddBox(cad, "TMyRectangle", 100, 100, 120, 120);
        TMyShape* b = AddBox(cad, "TMyRectangle", 120, 100, 140, 120);
        TMyShape* link = AddBox(cad, "TMyLinkPoint", 98, 108, 102, 112);
        TMyShape* grandchild = AddBox(cad, "TMyEllipse", 105, 105, 115, 115);
        MakeParent(*group, {a, b, link});
        MakeParent(*a, {grandchild});
        other = AddBox(cad, "TMyCombine", 300, 100, 340, 120);
        other->LinkPoints = {{300, 110}};
        EXPECT_GE(cad.CreateLink(QStringLiteral("W"), group, 1, other, 0), 0);
        EXPECT_MODEL_CONSISTENT(cad);
    }
};

TEST(SymbolShapesOfSelection, SelectedShapesThenEveryDescendantOnce)
{
    GroupDrawing d;
    d.cad.ClearWorkingShapes();
    d.cad.AddWorkingShape(d.group);
    d.cad.AddWorkingShape(d.group);   // listed twice: still stored once
    const std::vector<TMyShape*> listed = SymbolShapesOfSelection(d.cad);
    std::vector<int> numbers;
    for (const TMyShape* s : listed)
        numbers.push_back(s->ShapeNo);
    EXPECT_EQ(numbers, (std::vector<int>{5, 6, 7, 8, 9}));

    // A child list that leads back to its own parent ends the walk.
    d.cad.GetShapeByNo(9)->ChildShapesNo = {5};
    EXPECT_EQ(SymbolShapesOfSelection(d.cad).size(), 5u);
}

TEST(SymbolEntryShapes, RelationsSurviveTheRoundTripIntoAnotherDrawing)
{
    GroupDrawing d;
    d.cad.ClearWorkingShapes();
    d.cad.AddWorkingShape(d.group);
    const std::vector<TMyShape*> listed = SymbolShapesOfSelection(d.cad);
    const TShapeList copies = SymbolCopiesForLibrary(listed);
    ASSERT_EQ(copies.size(), 5u);
    EXPECT_EQ(copies[0]->ChildShapesNo, (TMyShapeNo{1, 2, 3}));
    EXPECT_TRUE(copies[0]->LinkShapesNo.empty());   // the wire stays in the drawing
    EXPECT_EQ(copies[1]->ParentShapeNo, 0);
    EXPECT_EQ(copies[1]->ChildShapesNo, TMyShapeNo{4});
    EXPECT_EQ(copies[4]->ParentShapeNo, 1);
    // The drawing's own shapes keep their numbers.
    EXPECT_EQ(d.group->ChildShapesNo, (TMyShapeNo{6, 7, 8}));
    EXPECT_MODEL_CONSISTENT(d.cad);

    TLibManager lib;
    std::vector<TMyShape*> stored;
    for (const auto& c : copies)
        stored.push_back(c.get());
    ASSERT_TRUE(lib.AppendNewShape(QStringLiteral("Grupa"), stored, TUserData(), 40, 20)) << lib.LastError().toStdString();
    // Stored as an older program did: with the numbers of the drawing it came from.
    ASSERT_TRUE(lib.AppendNewShape(QStringLiteral("Stara"), listed, TUserData(), 40, 20));

    for (const char* name : {"Grupa", "Stara"}) {
        TMyCAD window;
        AddBox(window, "TMyRectangle", 0, 0, 1, 1);   // the window may hold a shape already
        TArrMyPoint links;
        TUserData data;
        TShapeList shapes;
        int w = 0, h = 0;
        ASSERT_TRUE(lib.GetCmbShape(QString::fromLatin1(name), links, data, shapes, w, h, false));
        ASSERT_EQ(shapes.size(), 5u);
        TLibError why;
        ASSERT_TRUE(AddSymbolEntryShapes(window, shapes, 200, 100, why)) << why.Text().toStdString();
        ASSERT_EQ(window.GetShapesCount(), 6) << name;
        EXPECT_MODEL_CONSISTENT(window);
        const TMyShape* g = window.GetShapeByNo(1);
        EXPECT_EQ(g->ClassName(), QStringLiteral("TMyCombine"));
        EXPECT_EQ(window.GetShapeByNo(2)->GetLeftTop(), (TMyPoint{200, 100})) << name;
        EXPECT_EQ(window.GetShapeByNo(3)->ClassName(), QStringLiteral("TMyRectangle"));
        EXPECT_EQ(window.GetShapeByNo(4)->ClassName(), QStringLiteral("TMyLinkPoint"));
        if (QLatin1String(name) == QLatin1String("Grupa")) {
            EXPECT_EQ(g->ChildShapesNo, (TMyShapeNo{2, 3, 4}));
            EXPECT_EQ(window.GetShapeByNo(5)->ParentShapeNo, 2);
        }
        for (const auto& s : window.MyShapes())
            EXPECT_EQ(window.GetShapeByID(s->ShapeId), s.get());
    }

    // A drawing that takes no shape refuses the whole entry and says why as a code.
    TMyCAD bare;
    while (bare.GetLayersCount() > 0)
        bare.DeleteLayerByID(bare.MyLayers().front().LayerId);
    TArrMyPoint links;
    TUserData data;
    TShapeList shapes;
    int w = 0, h = 0;
    ASSERT_TRUE(lib.GetCmbShape(QStringLiteral("Grupa"), links, data, shapes, w, h, false));
    TLibError why;
    EXPECT_FALSE(AddSymbolEntryShapes(bare, shapes, 0, 0, why));
    EXPECT_EQ(why.Code, TLibErrorCode::NoLayer);
    EXPECT_EQ(bare.GetShapesCount(), 0);
}

} // namespace
