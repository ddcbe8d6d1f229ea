// The memory the shapes live in. A drawing brings its shapes by the hundred thousand, all
// of a handful of sizes; taking them from blocks of their own (huge pages where the
// system has them) instead of the general heap saves a page fault per few shapes when a
// large drawing is read, and keeps each drawing's shapes close together. Freed cells are
// kept for the next shapes of their size; blocks are not given back to the system.
#pragma once

#include <cstddef>

namespace tarvok {

void* AllocateShapeBytes(size_t n);
// n is the size the cell was asked for with.
void FreeShapeBytes(void* p, size_t n) noexcept;

// Bytes the blocks hold (taken and free), for the benchmarks.
size_t ShapePoolBytes();

} // namespace tarvok
