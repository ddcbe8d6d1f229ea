/*
 * Exercises the layer list: creating, finding, renaming, hiding, merging and deleting layers, and
 * what that does to the shapes on them. A layer's id comes from a growing counter and stays with
 * it, while its position shifts when an earlier layer goes, so the two are looked up separately. A
 * drawing starts with Layer0 at id 0, and the first layer a test adds gets id 1. New shapes land
 * on the current layer, which makes the order of NewLayer, SetCurrentLayerId and Add significant.
 */
#include "drawing_fixture.h"

#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::Drawing;

namespace {
// Holds the arguments of one layer callback; the defaulted equality lets a test compare a whole
// list of events, order and count included.
struct LayerEvent {
    int id;
    QString name;
    bool visible;
    bool operator==(const LayerEvent&) const = default;
};

// Records the layer events of its control. The handlers are set after the control is built, so the
// lists start empty although Layer0 exists.
struct LayerDrawing : Drawing {
    std::vector<LayerEvent> added;
    std::vector<LayerEvent> deleted;
    LayerDrawing()
    {
        // Both handlers capture this, which holds because the base class cannot be copied.
        cad.OnNewLayer = [this](int id, const QString& name, bool v) { added.push_back({id, name, v}); };
        cad.OnDeleteLayer = [this](int id, const QString& name, bool v) { deleted.push_back({id, name, v}); };
    }
};
} // namespace

TEST(Layers, NewLayersTakeGrowingIdsAndBecomeCurrent)
{
    LayerDrawing d;
    EXPECT_EQ(d.cad.NewLayer(QStringLiteral("A"), true), 1);
    // A hidden layer becomes current just as a visible one does.
    EXPECT_EQ(d.cad.NewLayer(QStringLiteral("B"), false), 2);
    EXPECT_EQ(d.cad.CurrentLayerId(), 2);
    EXPECT_EQ(d.cad.GetMaxLayerId(), 2);
    EXPECT_EQ(d.added, (std::vector<LayerEvent>{{1, "A", true}, {2, "B", false}}));

    // A name in use is refused: no event, the counter stays.
    EXPECT_EQ(d.cad.NewLayer(QStringLiteral("A"), true), -1);
    EXPECT_EQ(d.added.size(), 2u);
    EXPECT_EQ(d.cad.NextLayerId(), 3);
    // Names compare exactly.
    EXPECT_EQ(d.cad.NewLayer(QStringLiteral("a"), true), 3);
    EXPECT_CONSISTENT(d.cad);
}

TEST(Layers, IdsAreNotReusedAfterADelete)
{
    LayerDrawing d;
    d.cad.NewLayer(QStringLiteral("A"), true);
    ASSERT_TRUE(d.cad.DeleteLayerByID(1));
    // The name is free again after the delete, but id 1 is not, so the new layer gets 2.
    EXPECT_EQ(d.cad.NewLayer(QStringLiteral("A"), true), 2);
    EXPECT_EQ(d.cad.GetLayerNoById(1), -1);
    EXPECT_CONSISTENT(d.cad);
}

TEST(Layers, LookupsCompareWholeIds)
{
    LayerDrawing d;
    // A long editing run: ids pass 255 while few layers exist.
    for (int i = 1; i <= 256; ++i) {
        ASSERT_EQ(d.cad.NewLayer(QStringLiteral("L%1").arg(i), true), i);
        // The last layer is kept, which leaves Layer0 and L256 at positions 0 and 1.
        if (i < 256) {
            ASSERT_TRUE(d.cad.DeleteLayerByID(i));
        }
    }
    EXPECT_EQ(d.cad.GetLayersCount(), 2);
    // Cut to eight bits, 256 would be 0 and find Layer0 instead; 512 below would do the same where
    // no layer exists.
    EXPECT_EQ(d.cad.GetLayerNoById(256), 1);
    EXPECT_EQ(d.cad.GetLayerNoById(0), 0);
    EXPECT_EQ(d.cad.GetLayerNameByID(256), QStringLiteral("L256"));
    EXPECT_EQ(d.cad.GetLayerNameByID(0), QStringLiteral("Layer0"));
    EXPECT_EQ(d.cad.GetLayerNameByID(512), QString());
    EXPECT_TRUE(d.cad.IsVisibleLayerByID(256));
    d.cad.InVisibleLayerByID(256);
    EXPECT_TRUE(d.cad.IsVisibleLayerByID(0));
    EXPECT_FALSE(d.cad.IsVisibleLayerByID(256));
    EXPECT_CONSISTENT(d.cad);
}

TEST(Layers, TheLayerLimitIsARefusal)
{
    LayerDrawing d;
    // Layer0 counts towards the limit, so the loop adds one layer fewer than kMaxLayers and uses
    // ids 1 to 254.
    for (int i = 1; i < TMyCAD::kMaxLayers; ++i)
        ASSERT_EQ(d.cad.NewLayer(QStringLiteral("L%1").arg(i), true), i);
    EXPECT_EQ(d.cad.GetLayersCount(), 255);
    EXPECT_EQ(d.cad.NewLayer(QStringLiteral("One too many"), true), -1);
    EXPECT_FALSE(d.cad.LastError().isEmpty());
    EXPECT_EQ(d.cad.GetLayersCount(), 255);
    EXPECT_EQ(d.cad.NextLayerId(), 255);
    EXPECT_CONSISTENT(d.cad);
}

TEST(Layers, LookupTable)
{
    LayerDrawing d;
    d.cad.NewLayer(QStringLiteral("A"), true);
    d.cad.NewLayer(QStringLiteral("B"), false);
    d.cad.SetLayerNameByID(QStringLiteral("A"), 2);   // renaming does not check: two "A"
    struct Case { const char* what; int got; int want; };
    // With two layers named "A", the id lookup answers with the last and the position lookup with
    // the first. A missing name gives position 255 rather than -1; positions end at 254, so it
    // cannot be mistaken for a layer.
    const Case cases[] = {
        {"id by no 0", d.cad.GetLayerIdByNo(0), 0},
        {"id by no 3", d.cad.GetLayerIdByNo(3), -1},
        {"id by no -1", d.cad.GetLayerIdByNo(-1), -1},
        {"id by name, last", d.cad.GetLayerIdByName(QStringLiteral("A")), 2},
        {"id by name, none", d.cad.GetLayerIdByName(QStringLiteral("Z")), -1},
        {"no by name, first", d.cad.GetLayerNoByName(QStringLiteral("A")), 1},
        {"no by name, none", d.cad.GetLayerNoByName(QStringLiteral("Z")), 255},
        {"no by id", d.cad.GetLayerNoById(2), 2},
        {"no by id, none", d.cad.GetLayerNoById(7), -1},
        {"visible, hidden layer", d.cad.IsVisibleLayerByID(2), 0},
        {"visible, no layer", d.cad.IsVisibleLayerByID(9), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;

    // Renaming by name changes every layer that carries the old name, here both.
    d.cad.SetLayerNameByName(QStringLiteral("Both"), QStringLiteral("A"));
    EXPECT_EQ(d.cad.GetLayerNameByID(1), QStringLiteral("Both"));
    EXPECT_EQ(d.cad.GetLayerNameByID(2), QStringLiteral("Both"));
}

TEST(Layers, VisibilityChangesRepaintEvenWhenNothingMatches)
{
    LayerDrawing d;
    d.cad.NewLayer(QStringLiteral("A"), true);
    int repaints = d.host.repaints;
    d.cad.InVisibleLayerByName(QStringLiteral("Nobody"));
    EXPECT_EQ(d.host.repaints, repaints + 1);
    EXPECT_TRUE(d.cad.IsVisibleLayerByID(1));
    d.cad.InVisibleLayerByName(QStringLiteral("A"));
    d.cad.InVisibleLayerByID(0);
    EXPECT_FALSE(d.cad.IsVisibleLayerByID(1));
    d.cad.VisibleLayerByName(QStringLiteral("A"));
    EXPECT_TRUE(d.cad.IsVisibleLayerByID(1));
    d.cad.VisibleAllLayer();
    EXPECT_TRUE(d.cad.IsVisibleLayerByID(0));
    EXPECT_TRUE(d.added.size() == 1 && d.deleted.empty());
}

TEST(Layers, DeletingALayerDeletesItsShapesAndTheirDescendants)
{
    LayerDrawing d;
    TMyShape& locked = d.Add("TMyLine");            // layer 0, locked
    TMyShape& group = d.Add("TMyGroup");            // layer 0
    d.cad.NewLayer(QStringLiteral("Other"), true);  // current: 1
    TMyShape& childElsewhere = d.Add("TMyLine");    // layer 1, child of the group
    TMyShape& onOther = d.Add("TMyLine");           // layer 1
    Drawing::Group(group, {&childElsewhere});
    // The lock does not keep a shape when its whole layer is deleted, unlike a delete of the shape
    // itself.
    locked.SetLocked(true);
    d.cad.AddWorkingShape(&onOther);
    std::vector<int> deletedIds;
    d.cad.OnShapeDeleted = [&](TMyShape* s) { deletedIds.push_back(s->ShapeId); };

    ASSERT_TRUE(d.cad.DeleteLayerByID(0));
    // The child on layer 1 goes with its group but raises no event; only the shapes on the deleted
    // layer do.
    EXPECT_EQ(deletedIds, (std::vector<int>{0, 1}));
    ASSERT_EQ(d.cad.GetShapesCount(), 1);
    EXPECT_EQ(&d.At(0), &onOther);
    // The selected shape survives, yet the selection is emptied.
    EXPECT_EQ(d.cad.GetSelectedShapesCount(), 0);
    EXPECT_EQ(d.deleted, (std::vector<LayerEvent>{{0, "Layer0", true}}));
    EXPECT_EQ(d.cad.CurrentLayerId(), 1);
    EXPECT_CONSISTENT(d.cad);

    EXPECT_FALSE(d.cad.DeleteLayerByID(0));
    EXPECT_FALSE(d.cad.DeleteLayerByName(QStringLiteral("Layer0")));
}

TEST(Layers, DeletingTheCurrentLayerMakesTheFirstOneCurrent)
{
    LayerDrawing d;
    d.cad.NewLayer(QStringLiteral("A"), true);
    d.cad.NewLayer(QStringLiteral("B"), true);
    ASSERT_EQ(d.cad.CurrentLayerId(), 2);
    ASSERT_TRUE(d.cad.DeleteLayerByName(QStringLiteral("B")));
    EXPECT_EQ(d.cad.CurrentLayerId(), 0);
    d.cad.SetCurrentLayerId(1);
    ASSERT_TRUE(d.cad.DeleteLayerByID(0));
    EXPECT_EQ(d.cad.CurrentLayerId(), 1);
    // With the last layer gone no layer is current, so the id is -1 and creating a shape fails
    // with a message.
    ASSERT_TRUE(d.cad.DeleteLayerByID(1));
    EXPECT_EQ(d.cad.CurrentLayerId(), -1);
    EXPECT_EQ(d.cad.GetMaxLayerId(), -1);
    EXPECT_EQ(d.cad.CreateAddShapeByName(QStringLiteral("TMyLine"), nullptr), nullptr);
    EXPECT_EQ(d.host.messages, QStringList{QStringLiteral("Error!There is no Layer!")});
    EXPECT_CONSISTENT(d.cad);
}

TEST(Layers, DeleteAllLayersStartsTheIdsAgain)
{
    LayerDrawing d;
    d.cad.NewLayer(QStringLiteral("A"), true);
    d.Add();
    ASSERT_TRUE(d.cad.DeleteAllLayers());
    EXPECT_EQ(d.cad.GetLayersCount(), 0);
    EXPECT_EQ(d.cad.GetShapesCount(), 0);
    // The counter starts again at 0 here, while deleting layers one by one leaves it where it was.
    EXPECT_EQ(d.cad.NextLayerId(), 0);
    EXPECT_EQ(d.cad.CurrentLayerId(), -1);
    EXPECT_EQ(d.deleted.size(), 2u);
    EXPECT_EQ(d.cad.NewLayer(QStringLiteral("Fresh"), true), 0);
    EXPECT_TRUE(d.cad.DeleteAllLayers());
    EXPECT_TRUE(d.cad.DeleteAllLayers());   // none left: true
    EXPECT_CONSISTENT(d.cad);
}

TEST(Layers, MergeMovesTheShapesAndDeletesTheSecondLayer)
{
    LayerDrawing d;
    d.cad.NewLayer(QStringLiteral("A"), true);
    d.cad.NewLayer(QStringLiteral("B"), true);
    TMyShape& onB = d.Add();
    // NewLayer made B current, so the layer has to be switched for the next shape to land on A.
    d.cad.SetCurrentLayerId(1);
    TMyShape& onA = d.Add();
    ASSERT_TRUE(d.cad.MergeLayers(0, 2));
    EXPECT_EQ(onB.LayerId, 0);
    EXPECT_EQ(onA.LayerId, 1);
    EXPECT_EQ(d.cad.GetShapesCount(), 2);
    EXPECT_EQ(d.cad.GetLayerNoById(2), -1);
    // Layer 1 was current and still exists, but the merge makes the layer merged into the current
    // one.
    EXPECT_EQ(d.cad.CurrentLayerId(), 0);
    EXPECT_FALSE(d.cad.MergeLayers(0, 0));
    EXPECT_FALSE(d.cad.MergeLayers(0, 9));
    EXPECT_CONSISTENT(d.cad);
}
