// The heap blocks this thread asks for while a call runs: what a test bounds in place of time
// where the fault it guards against is copying (a buffer grown by a fixed step, an array
// copied on every append). The count is the same on every run of the same program and input,
// whatever the machine's speed or load.
#pragma once

#include <cstdint>
#include <functional>

namespace tarvok::testing {

struct THeapRequests {
    int64_t Count = 0; // malloc, calloc and realloc calls, operator new among them
    int64_t Bytes = 0; // the sizes they asked for; a realloc counts its new size
};

// False where this build cannot see the heap's calls (neither glibc nor AddressSanitizer).
bool HeapRequestsAreCounted();

THeapRequests HeapRequestsDuring(const std::function<void()>& Call);

} // namespace tarvok::testing
