#include "heap_requests.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define TARVOK_HEAP_BY_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVOK_HEAP_BY_SANITIZER 1
#endif
#endif

namespace {
// Plain thread-locals of this program: reading them from inside malloc allocates nothing.
thread_local bool tCounting = false;
thread_local int64_t tCount = 0;
thread_local int64_t tBytes = 0;

inline void Note(size_t Size)
{
    if (tCounting) {
        ++tCount;
        tBytes += int64_t(Size);
    }
}
} // namespace

#if defined(TARVOK_HEAP_BY_SANITIZER)
// The sanitizer owns the heap; its hook sees every block it hands out, operator new's too.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*Malloc)(const volatile void*, size_t),
                                                         void (*Free)(const volatile void*));
namespace {
void OnMalloc(const volatile void*, size_t Size)
{
    Note(Size);
}
void OnFree(const volatile void*) {}
const bool kHooked = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
} // namespace
#elif defined(__GLIBC__)
// This program's own malloc, calloc and realloc stand in front of glibc's for every library
// it loads; free and the aligned forms stay glibc's, which take these blocks as their own.
extern "C" {
void* __libc_malloc(size_t Size);
void* __libc_calloc(size_t Count, size_t Size);
void* __libc_realloc(void* Block, size_t Size);

void* malloc(size_t Size)
{
    Note(Size);
    return __libc_malloc(Size);
}
void* calloc(size_t Count, size_t Size)
{
    Note(Count * Size);
    return __libc_calloc(Count, Size);
}
void* realloc(void* Block, size_t Size)
{
    Note(Size);
    return __libc_realloc(Block, Size);
}
}
namespace {
const bool kHooked = true;
} // namespace
#else
namespace {
const bool kHooked = false;
} // namespace
#endif

namespace tarvok::testing {

bool HeapRequestsAreCounted()
{
    return kHooked;
}

THeapRequests HeapRequestsDuring(const std::function<void()>& Call)
{
    const int64_t count = tCount, bytes = tBytes;
    tCounting = true;
    try {
        Call();
    } catch (...) {
        tCounting = false;
        throw;
    }
    tCounting = false;
    return {tCount - count, tBytes - bytes};
}

} // namespace tarvok::testing
