// Walks over the parent and child numbers of a drawing's shapes. Numbers come from files
// and may be damaged, so every walk visits a shape at most once and never recurses: a cycle
// or a dangling number ends that branch instead of hanging or overflowing the stack.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tarvok {

class TMyShape;
class TShapeHost;

enum class TTreeOrder { ChildrenFirst, ParentFirst };

// The descendants of root (root itself excluded), each once, children in ChildShapesNo order.
// ChildrenFirst: deepest first, a shape after all of its own descendants.
std::vector<TMyShape*> CollectDescendants(const TShapeHost& host, const TMyShape& root, TTreeOrder order);

// Whether a list of shape numbers (children, links) holds no; never for a number below 0.
bool ListsShapeNo(std::span<const uint32_t> numbers, int64_t no);

// Follows ParentShapeNo to a shape without a parent. A dangling number stops at the last
// shape reached; a cycle stops on one of its own shapes.
TMyShape* TopParentOf(const TShapeHost& host, TMyShape* shape);

} // namespace tarvok
