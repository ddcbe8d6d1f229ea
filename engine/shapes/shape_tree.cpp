/*
 * Turns shape numbers into shapes through the host and follows the links between them: down
 * through ChildShapesNo with an explicit stack, up through ParentShapeNo with a limited number of
 * steps. ListsShapeNo only searches a list of numbers and needs no host. The pointers returned
 * come from the host, and no shape is changed here.
 */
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
    // Trees are small: the shapes seen are looked up in a list, and only a large tree
    // pays for a hash set (every tree is walked at a drawing's first paint).
    constexpr size_t kListed = 32;
    std::vector<const TMyShape*> seenList{&root};
    std::unordered_set<const TMyShape*> seenSet;
    const auto firstVisit = [&](const TMyShape* s) {
        if (seenSet.empty()) {
            if (std::find(seenList.begin(), seenList.end(), s) != seenList.end())
                return false;
            seenList.push_back(s);
            // The 33rd shape, root included, moves the whole list into the set; the set is then no
            // longer empty, which sends every later lookup there.
            if (seenList.size() > kListed)
                seenSet.insert(seenList.begin(), seenList.end());
            return true;
        }
        return seenSet.insert(s).second;
    };
    struct Frame {
        TMyShape* shape;
        size_t next;
    };
    std::vector<Frame> stack{{const_cast<TMyShape*>(&root), 0}};
    out.reserve(root.ChildShapesNo.size());
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.shape->ChildShapesNo.size()) {
            const uint32_t no = top.shape->ChildShapesNo[top.next++];
            TMyShape* child = no <= uint32_t(INT_MAX) ? host.GetShapeByNo(int(no)) : nullptr;
            if (!child || !firstVisit(child))
                continue;
            if (order == TTreeOrder::ParentFirst)
                out.push_back(child);
            // The push may reallocate the stack and leave top dangling, so top must not be used
            // after it.
            stack.push_back({child, 0});
        } else {
            if (order == TTreeOrder::ChildrenFirst && top.shape != &root)
                out.push_back(top.shape);
            stack.pop_back();
        }
    }
    return out;
}

bool ListsShapeNo(std::span<const uint32_t> numbers, int64_t no)
{
    // The range test comes before the cast: 4294967297 would otherwise wrap to 1 and match shape
    // number 1.
    return no >= 0 && no <= int64_t(UINT32_MAX) && std::find(numbers.begin(), numbers.end(), uint32_t(no)) != numbers.end();
}

TMyShape* TopParentOf(const TShapeHost& host, TMyShape* shape)
{
    if (!shape)
        return nullptr;
    // A chain longer than the list can only be a cycle.
    for (int steps = host.GetShapesCount(); steps >= 0 && shape->ParentShapeNo >= 0; --steps) {
        TMyShape* parent = host.GetShapeByNo(shape->ParentShapeNo);
        // A shape that names itself as parent counts as the top.
        if (!parent || parent == shape)
            break;
        shape = parent;
    }
    return shape;
}

} // namespace tarvok
