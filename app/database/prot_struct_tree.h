// A protocol's structure tree built in memory from its nodes, read once: structural nodes
// hold the nodes whose parent they are, kinds of measurement are leaves. Each node is
// visited once, so a cycle, a self-parent or a repeated id can't make it run for ever; a
// node whose parent is missing is not shown.
#pragma once

#include "app/database/protocol_rows.h"
#include "app/frame/result_table.h"

#include <memory>
#include <vector>

namespace tarvok {

struct TProtStructItem {
    int Row = 0;     // index into the node rows
    int Parent = -1; // index of the parent item; -1 at the top level
    int Depth = 0;
};

// The items in tree order (parents before their children, siblings by sort).
std::vector<TProtStructItem> BuildProtStructItems(const std::vector<TProtStructRow>& rows);

// What a tree item of the measurement dialog holds of its node. A kind of measurement
// (type 999 or less) has its result table; a structural node has none.
struct ProtStructNode {
    int NodeId = 0;
    int NodeType = 0;
    int NodeKind = 0; // receives the node type as well
    int Selected = 0;
    std::unique_ptr<TResultTable> ResultTable;
    QString Location;
};
ProtStructNode MakeProtStructNode(const TProtStructRow& row);

// The preselection's search: the first item whose node has structId (the first item at
// once for 0), then the first of its direct children whose node is of kind typeId; -1 for
// none.
int FindStructItem(const std::vector<TProtStructItem>& items, const std::vector<TProtStructRow>& rows, int structId);
int FindKindChild(const std::vector<TProtStructItem>& items, const std::vector<TProtStructRow>& rows, int item,
                  int typeId);

} // namespace tarvok
