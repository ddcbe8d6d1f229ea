// The internal clipboard of one drawing: copies of shapes owned by the drawing but not in
// it, keeping their sources' numbers so that their relations among themselves can be
// settled when they are pasted. The desktop's clipboard gets only pictures.
#pragma once

#include "engine/control/store/shape_store.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tarvok {

class TShapeHost;
class TSystemClipboard;

class TClipboardCopies {
public:
    // Copies made here belong to AOwner's drawing.
    explicit TClipboardCopies(TShapeHost& AOwner) : FOwner(AOwner) {}
    TClipboardCopies(const TClipboardCopies&) = delete;
    TClipboardCopies& operator=(const TClipboardCopies&) = delete;

    const TShapeList& Shapes() const { return FCopies; }
    int Count() const { return int(FCopies.size()); }
    bool Empty() const { return FCopies.empty(); }
    void Clear() { FCopies.clear(); }

    // A copy of every field, owned by the drawing. A click handler belongs to the window
    // of the shape it was set on, so it does not travel with the copy.
    std::unique_ptr<TMyShape> CopyOf(const TMyShape& ASource) const;
    // A shape nobody else holds (one just read) made the drawing's as a copy would be,
    // without copying it.
    std::unique_ptr<TMyShape> Adopt(std::unique_ptr<TMyShape> AShape) const;
    // The copies become those of the shapes, in the order given.
    void Take(const std::vector<TMyShape*>& AShapes);
    // The copies become those of another drawing's clipboard; nothing when it is this one
    // or empty.
    void TakeFrom(const TClipboardCopies& AOther);

    // Fresh shapes for one paste, the last copy first, and the copies they came from.
    struct TStaged {
        std::vector<const TMyShape*> Sources;
        TShapeList Shapes;
    };
    TStaged Stage() const;
    // Staged shapes numbered from AFirstNo with ids from AFirstId (names "Shape" + id),
    // 4 units right of and below their sources, their relations mapped onto each other and
    // kept only where both sides agree: no copy names a shape that does not name it back,
    // a parent cycle is cut, a line end on a missing link point is freed.
    static void Settle(TStaged& AStaged, int32_t AFirstNo, int32_t AFirstId);

    // Where the pictures of a copy go; none given: the desktop's clipboard.
    void SetSystem(TSystemClipboard* AClipboard) { FSystem = AClipboard; }
    TSystemClipboard& System() const;

private:
    TShapeHost& FOwner;
    TShapeList FCopies;
    TSystemClipboard* FSystem = nullptr;
};

} // namespace tarvok
