// The memory the shapes live in. A drawing brings its shapes by the hundred thousand, all
// of a handful of sizes; taking them from blocks of their own (huge pages where the
// system has them) instead of the general heap saves a page fault per few shapes when a
// large drawing is read, and keeps each drawing's shapes close together.
// A freed cell serves the next shape of its size; a block goes back to the system when its
// last shape is freed, except the block being filled, which is kept while any shape lives
// (so one shape made and freed again and again does not map and unmap a block each time).
// The pool is one for the process: a shape may move between drawings (clipboard, undo,
// block import) and be freed by any of them.
#pragma once

#include <cstddef>

namespace tarvok {

void* AllocateShapeBytes(size_t n);
// n is the size the cell was asked for with.
void FreeShapeBytes(void* p, size_t n) noexcept;

// While one lives, a helper thread maps the next few blocks and touches their pages ahead of
// the shapes being made, so that the one making them (the reader of a large drawing) does
// not wait for the system to clear the memory each block lands in. The blocks prepared and
// not taken go back when it ends. Only the first of any that live at once does anything.
class TShapeBlocksAhead {
public:
    // AShapeBytes: about how many bytes of shapes will be made meanwhile.
    explicit TShapeBlocksAhead(size_t AShapeBytes);
    ~TShapeBlocksAhead();
    TShapeBlocksAhead(const TShapeBlocksAhead&) = delete;
    TShapeBlocksAhead& operator=(const TShapeBlocksAhead&) = delete;

private:
    bool m_active = false;
};

// Bytes the blocks hold (taken and free), for the benchmarks and tests.
size_t ShapePoolBytes();
// Cells handed out and not freed yet.
size_t ShapePoolLiveCells();

} // namespace tarvok
