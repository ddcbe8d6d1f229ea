// The rules of attaching a measurement: how designations travel by direction, a symbol's
// stored link, and the structure tree built from hostile node lists.
#include "app/database/meas_links.h"
#include "app/database/meas_reconcile.h"
#include "app/database/prot_struct_tree.h"

#include <gtest/gtest.h>

using namespace tarvok;

TEST(Reconcile, DirectionSidesAndAnswerGiveTheValuesTheWriteAndTheQuestion)
{
    // An invalid QVariant stands for a NULL circuit, which differs from an empty one. With
    // direction 2, F1 and G1, the NULL circuit makes the description the circuit to write, while
    // the circuit Gniazda is kept and becomes the description.
    const QVariant null;
    struct Case {
        int direction;
        QString protSymbol;
        QVariant protCircuit;
        QString designation;
        // Left empty in rows that expect no question; should one come anyway, the callback answers
        // true and the asked checks fail the row.
        std::optional<bool> keepProtocol; // the answer when asked
        // Expected:
        QString designationAfter, descriptionAfter;
        bool asked, write;
        std::optional<QString> writeCircuit;
    };
    const QString desc = QStringLiteral("opis rysunku");
    // In the row with direction 0, F1, a NULL circuit and G1, the answer false keeps the drawing's
    // side: G1 and the description stay, and both are written. An empty designation is not written
    // even with direction 2, yet the circuit x still becomes the description.
    const Case cases[] = {
        // From the protocol: its non-empty values win.
        {1, "F1", QString("Gniazda"), "G9", {}, "F1", "Gniazda", false, false, {}},
        {1, "", QString(""), "G9", {}, "G9", desc, false, false, {}},
        // To the protocol: the designation is written; a NULL circuit takes the description.
        {2, "F1", null, "G1", {}, "G1", desc, false, true, desc},
        {2, "F1", QString("Gniazda"), "G1", {}, "G1", "Gniazda", false, true, {}},
        {2, "F1", QString("x"), "", {}, "", "x", false, false, {}},
        // Asking: equal designations ask nothing.
        {0, "F1", QString("c"), "F1", {}, "F1", "c", false, false, {}},
        {0, "F1", QString("c"), "G1", true, "F1", "c", true, false, {}},
        {0, "F1", null, "G1", false, "G1", desc, true, true, desc},
        // No symbol in the protocol: the drawing's is written.
        {0, "", QString("c"), "G1", {}, "G1", desc, false, true, {}},
        {0, "", null, "", {}, "", desc, false, false, {}},
        // Outside 0..2 counts as asking.
        {7, "F1", QString("c"), "G1", true, "F1", "c", true, false, {}},
        {-1, "", null, "G1", {}, "G1", desc, false, true, desc},
    };
    for (const Case& c : cases) {
        // Set only by the callback, so the call itself is checked apart from the Asked flag in the
        // result.
        bool asked = false;
        const TReconcileResult r = Reconcile({c.direction, c.protSymbol, c.protCircuit, c.designation, desc},
                                             [&](const QString& protocol, const QString& drawing) {
                                                 asked = true;
                                                 EXPECT_EQ(protocol, c.protSymbol);
                                                 EXPECT_EQ(drawing, c.designation);
                                                 return c.keepProtocol.value_or(true);
                                             });
        const std::string label = std::to_string(c.direction) + "/" + c.protSymbol.toStdString() + "/"
                                  + c.designation.toStdString();
        EXPECT_EQ(r.Designation, c.designationAfter) << label;
        EXPECT_EQ(r.Description, c.descriptionAfter) << label;
        EXPECT_EQ(r.Asked, c.asked) << label;
        EXPECT_EQ(asked, c.asked) << label;
        EXPECT_EQ(r.Write, c.write) << label;
        if (c.write) {
            EXPECT_EQ(r.WriteSymbol, c.designationAfter) << label;
        }
        EXPECT_EQ(r.WriteCircuit, c.writeCircuit) << label;
    }
}

TEST(SymbolLink, StoredIdsReadAsIntegersOrNone)
{
    struct Case {
        QString prot, meas;
        int protId, measId;
    };
    // The whole text has to be an integer: 7.5 gives -1 instead of 7. A leading space is accepted,
    // and a negative number such as -3 is returned as stored.
    const Case cases[] = {{"12", "7", 12, 7}, {"abc", "7.5", -1, -1}, {"", "", -1, -1}, {"-3", " 4", -3, 4}};
    for (const Case& c : cases) {
        TUserData d;
        d.AddKeyandValue("ProtID", c.prot);
        d.AddKeyandValue("MeasID", c.meas);
        const TSymbolLink link = ReadSymbolLink(d);
        EXPECT_EQ(link.ProtID, c.protId) << c.prot.toStdString();
        EXPECT_EQ(link.MeasID, c.measId) << c.meas.toStdString();
    }
    TUserData d;
    d.AddKeyandValue("Symbol", "X1");
    // Symbol is already there and gets replaced, not added a second time; ProtID, MeasID and Opis
    // are new, which makes the count 4.
    StoreSymbolLink(d, {3, 8, "F2", "Gniazdo"});
    EXPECT_EQ(d.GetValueByKey("ProtID"), "3");
    EXPECT_EQ(d.GetValueByKey("MeasID"), "8");
    EXPECT_EQ(d.GetValueByKey("Symbol"), "F2");
    EXPECT_EQ(d.GetValueByKey("Opis"), "Gniazdo");
    EXPECT_EQ(d.GetCount(), 4);
}

TEST(SymbolLink, RemovingKeepsAProtIdThatDoesNotOrderAfterZero)
{
    struct Case {
        QString prot;
        bool removed;
    };
    // The results fit a comparison with 0 as text, not as a number: abc sorts after the character
    // 0 and is removed, while the minus of -1 sorts before it and the value stays.
    const Case cases[] = {{"0", false}, {"12", true}, {"-1", false}, {"", false}, {"abc", true}};
    for (const Case& c : cases) {
        TUserData d;
        d.AddKeyandValue("ProtID", c.prot);
        d.AddKeyandValue("MeasID", "5");
        d.AddKeyandValue("Symbol", "F1");
        RemoveSymbolLink(d);
        EXPECT_EQ(d.GetValueByKey("MeasID"), QString());
        EXPECT_EQ(d.GetCount(), c.removed ? 1 : 2) << c.prot.toStdString();
        EXPECT_EQ(d.GetValueByKey("Symbol"), "F1");
    }
}

namespace {

TProtStructRow Node(int id, int type, std::optional<int> parent, int sort = 0)
{
    TProtStructRow n;
    n.id = id;
    n.type = type;
    n.parent_node_id = parent;
    n.sort = sort;
    n.description = QString::number(id);
    return n;
}

// The tree as "id(depth)" in order.
QStringList Shape(const std::vector<TProtStructRow>& rows)
{
    QStringList out;
    for (const TProtStructItem& i : BuildProtStructItems(rows))
        out << QStringLiteral("%1(%2)").arg(rows[i.Row].id).arg(i.Depth);
    return out;
}

} // namespace

TEST(ProtStructTree, HostileNodeListsGiveAFiniteTreeOfTheReachableNodes)
{
    struct Case {
        const char* what;
        std::vector<TProtStructRow> rows;
        QStringList shape;
    };
    // Only rows reached from node 1 appear. In the cycle, 2 and 3 name each other as parent and
    // neither is reached, so only 4 follows the root. With the repeated id, both rows 5 are listed
    // but the id is opened once; opening it again would list the second row under itself without
    // end.
    const Case cases[] = {
        {"plain", {Node(1, 1000, {}), Node(2, 1001, 1), Node(3, 1, 2), Node(4, 2, 2), Node(5, 3, 1)},
         {"1(0)", "2(1)", "3(2)", "4(2)", "5(1)"}},
        {"self-parent", {Node(1, 1000, {}), Node(2, 1001, 2), Node(3, 1, 1)}, {"1(0)", "3(1)"}},
        {"cycle", {Node(1, 1000, {}), Node(2, 1001, 3), Node(3, 1001, 2), Node(4, 1, 1)}, {"1(0)", "4(1)"}},
        {"orphan", {Node(1, 1000, {}), Node(2, 1, 99)}, {"1(0)"}},
        // The same id twice, once as its own child: opened once.
        {"repeated id", {Node(1, 1000, {}), Node(5, 1001, 1), Node(5, 1001, 5), Node(6, 1, 5)},
         {"1(0)", "5(1)", "5(2)", "6(2)"}},
        // A kind of measurement holds nothing even when named as a parent.
        {"kind as parent", {Node(1, 1000, {}), Node(2, 7, 1), Node(3, 8, 2)}, {"1(0)", "2(1)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shape(c.rows), c.shape) << c.what;
}

TEST(ProtStructTree, PreselectionFindsTheNodeThenItsKindChild)
{
    const std::vector<TProtStructRow> rows = {Node(1, 1000, {}), Node(2, 1001, 1), Node(3, 1, 2), Node(4, 2, 2),
                                              Node(5, 3, 1)};
    const auto items = BuildProtStructItems(rows);
    // FindStructItem returns a position in items, not a node id: node 2 is the second item, so 1.
    // FindKindChild starts from that position and matches the row's type, here type 2, which is
    // node 4.
    const int board = FindStructItem(items, rows, 2);
    ASSERT_EQ(board, 1);
    EXPECT_EQ(rows[items[FindKindChild(items, rows, board, 2)].Row].id, 4);
    EXPECT_EQ(FindKindChild(items, rows, board, 3), -1); // kind 3 sits under the root
    // Id 0 is in no row and still gives the first item, while the unknown id 42 gives -1.
    EXPECT_EQ(FindStructItem(items, rows, 0), 0);
    EXPECT_EQ(FindStructItem(items, rows, 42), -1);
}

TEST(ProtStructTree, TenThousandNodesInAChainBuildEachUnderTheOneBefore)
{
    // As deep as a chain goes: no recursion that the stack would end. (The time of a long
    // chain is BM_Meas_ChainItems's.)
    std::vector<TProtStructRow> rows{Node(1, 1000, {})};
    for (int i = 2; i <= 10000; ++i)
        rows.push_back(Node(i, 1001, i - 1, i));
    const auto items = BuildProtStructItems(rows);
    ASSERT_EQ(items.size(), rows.size());
    // Item i holds node i + 1, whose parent, node i, is the item before it. The root has no parent
    // to check, so the loop starts at 1; with the root at depth 0, the last of 10000 nodes is at
    // 9999.
    for (size_t i = 1; i < items.size(); ++i)
        ASSERT_EQ(items[i].Parent, int(i) - 1) << i;
    EXPECT_EQ(items.back().Depth, 9999);
}
