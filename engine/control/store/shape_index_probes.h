// The slots the shape indexes (shape_index.h) have stepped over on this thread, in adding,
// setting, finding and removing entries by key: a count of the indexes' work that, unlike a
// time, no speed or load of the machine changes. A drawing of n shapes read or built costs a
// few times n; keys that pile up in one run of slots (all unnamed shapes under one name, one
// id looked for from the start again and again) cost some n * n.
#pragma once

#include <cstdint>

namespace tarvok {

uint64_t ShapeIndexProbes();

} // namespace tarvok
