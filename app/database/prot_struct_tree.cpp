/*
 * Turns a protocol's flat node rows into a depth-first list of tree items and searches that list.
 * Items refer to rows and to their parent items by index, so both searches need the same unchanged
 * rows the items were built from. MakeProtStructNode works on a single row, apart from the list.
 */
#include "app/database/prot_struct_tree.h"

#include "app/database/meas_filter.h"

#include <QHash>
#include <QSet>

namespace tarvok {

std::vector<TProtStructItem> BuildProtStructItems(const std::vector<TProtStructRow>& rows)
{
    // Children by parent id in the rows' own order (already by sort); -1 for the top level.
    QHash<int, std::vector<int>> children;
    std::vector<int> top;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (rows[i].parent_node_id)
            children[*rows[i].parent_node_id].push_back(i);
        else
            top.push_back(i);
    }
    std::vector<TProtStructItem> items;
    items.reserve(rows.size());
    QSet<int> expanded; // node ids whose children were added
    struct TPending {
        int Row, Parent, Depth;
    };
    std::vector<TPending> stack;
    // Pushed in reverse, so that the first sibling is popped first.
    for (auto it = top.rbegin(); it != top.rend(); ++it)
        stack.push_back({*it, -1, 0});
    std::vector<bool> placed(rows.size(), false);
    // For structural node 1 with children 2 and 4, and a top node 3 stored between them, the items
    // come out as 1, 2, 4, 3 with depths 0, 1, 1, 0. Nodes that only have one another as parents
    // are never reached from the top and get no item.
    while (!stack.empty()) {
        const TPending p = stack.back();
        stack.pop_back();
        if (placed[p.Row])
            continue;
        placed[p.Row] = true;
        const int index = static_cast<int>(items.size());
        items.push_back({p.Row, p.Parent, p.Depth});
        const TProtStructRow& node = rows[p.Row];
        // Only structural nodes hold others; each id opens once.
        if (node.type.value_or(kRootNodeType) <= 999 || expanded.contains(node.id))
            continue;
        // When several structural rows repeat an id, the first one placed gets all the children
        // and the later ones none.
        expanded.insert(node.id);
        const auto found = children.constFind(node.id);
        if (found == children.constEnd())
            continue;
        for (auto it = found->rbegin(); it != found->rend(); ++it)
            if (!placed[*it])
                stack.push_back({*it, index, p.Depth + 1});
    }
    return items;
}

ProtStructNode MakeProtStructNode(const TProtStructRow& row)
{
    ProtStructNode node;
    node.NodeId = row.id;
    // A node without a type holds others, like every structural node.
    node.NodeType = node.NodeKind = row.type.value_or(kRootNodeType + 1);
    node.Selected = row.selected.value_or(0);
    node.Location = row.location;
    // The description is carried only as the table's caption, so a structural node comes without
    // it.
    if (node.NodeType <= 999) {
        node.ResultTable = std::make_unique<TResultTable>(node.NodeType);
        node.ResultTable->Caption = row.description;
    }
    return node;
}

int FindStructItem(const std::vector<TProtStructItem>& items, const std::vector<TProtStructRow>& rows, int structId)
{
    if (items.empty())
        return -1;
    // Tested after the empty list, so 0 gives an item only when there is one.
    if (structId == 0)
        return 0;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (rows[items[i].Row].id == structId)
            return i;
    return -1;
}

// The item must be a valid index, so a -1 from FindStructItem has to be caught before.
int FindKindChild(const std::vector<TProtStructItem>& items, const std::vector<TProtStructRow>& rows, int item,
                  int typeId)
{
    // Descendants follow their item directly and are deeper, so the first item that isn't ends the
    // search. The Parent test passes over grandchildren, and a node without a type matches no
    // typeId.
    for (int i = item + 1; i < static_cast<int>(items.size()) && items[i].Depth > items[item].Depth; ++i)
        if (items[i].Parent == item && rows[items[i].Row].type == typeId)
            return i;
    return -1;
}

} // namespace tarvok
