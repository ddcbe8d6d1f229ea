#include "engine/shapes/shape_tree.h"

#include "engine/shapes/shape.h"
#include "engine/shapes/shape_host.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_set>

namespace tarvok {

std::vector<TMyShape*> CollectDescendants(const TShapeHost& host, const TMyShape& root, TTreeOrder order)
{
    std::vector<TMyShape*> out;
    if (root.ChildShapesNo.empty())
        return out;
    std::unordered_set<const TMyShape*> seen{&root};
    struct Frame {
        TMyShape* shape;
        size_t next;
    };
    std::vector<Frame> stack{{const_cast<TMyShape*>(&root), 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.shape->ChildShapesNo.size()) {
            const uint32_t no = top.shape->ChildShapesNo[top.next++];
            TMyShape* child = no <= uint32_t(INT_MAX) ? host.GetShapeByNo(int(no)) : nullptr;
            if (!child || !seen.insert(child).second)
                continue;
            if (order == TTreeOrder::ParentFirst)
                out.push_back(child);
            stack.push_back({child, 0});
        } else {
            if (order == TTreeOrder::ChildrenFirst && top.shape != &root)
                out.push_back(top.shape);
            stack.pop_back();
        }
    }
    return out;
}

bool ListsShapeNo(const std::vector<uint32_t>& numbers, int64_t no)
{
    return no >= 0 && no <= int64_t(UINT32_MAX) && std::find(numbers.begin(), numbers.end(), uint32_t(no)) != numbers.end();
}

TMyShape* TopParentOf(const TShapeHost& host, TMyShape* shape)
{
    if (!shape)
        return nullptr;
    // A chain longer than the list can only be a cycle.
    for (int steps = host.GetShapesCount(); steps >= 0 && shape->ParentShapeNo >= 0; --steps) {
        TMyShape* parent = host.GetShapeByNo(shape->ParentShapeNo);
        if (!parent || parent == shape)
            break;
        shape = parent;
    }
    return shape;
}

} // namespace tarvok
