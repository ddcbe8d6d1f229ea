#include "platform/gdi/large_image.h"

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

#include <cstdint>
#include <limits>

namespace tarvok {

#ifdef Q_OS_LINUX
namespace {

constexpr size_t kHugePage = size_t(2) << 20;
// Smaller images gain little and would round up to whole huge pages. A drawing window's
// off-screen picture (a few MB, made afresh by every paint) stays below it: clearing and
// mapping whole huge pages on every paint costs more than the small pages' faults.
constexpr size_t kLargeBytes = 16 * kHugePage;

struct TMapping {
    void* Base;
    size_t Length;
};

void Unmap(void* info)
{
    auto* m = static_cast<TMapping*>(info);
    ::munmap(m->Base, m->Length);
    delete m;
}

} // namespace
#endif

QImage NewLargeImage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
#ifdef Q_OS_LINUX
    const size_t bytesPerLine = size_t(width) * 4;
    if (bytesPerLine <= size_t(std::numeric_limits<qsizetype>::max()) / size_t(height)) {
        const size_t bytes = bytesPerLine * size_t(height);
        if (bytes >= kLargeBytes) {
            // Whole huge pages and one more, so that the pixels can start on a huge-page
            // boundary and their last page is a huge one too.
            const size_t length = (bytes + kHugePage - 1) / kHugePage * kHugePage + kHugePage;
            void* base = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (base == MAP_FAILED)
                return QImage();
            const uintptr_t at = (reinterpret_cast<uintptr_t>(base) + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
            auto* pixels = reinterpret_cast<uchar*>(at);
            // Only a hint: where the kernel declines, the memory is ordinary pages.
            ::madvise(pixels, bytes, MADV_HUGEPAGE);
            auto* mapping = new TMapping{base, length};
            QImage image(pixels, width, height, qsizetype(bytesPerLine), QImage::Format_RGB32, Unmap, mapping);
            if (image.isNull())
                Unmap(mapping);
            return image;
        }
    }
#endif
    return QImage(width, height, QImage::Format_RGB32);
}

} // namespace tarvok
