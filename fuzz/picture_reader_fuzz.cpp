// Feeds arbitrary bytes to the picture readers (BMP, icon, JPEG, Windows and enhanced
// metafiles, told apart by content). Build with clang and -DTARVOK_BUILD_FUZZ=ON; run as
//   LSAN_OPTIONS=suppressions=fuzz/lsan_suppressions.txt \
//   build-fuzz/fuzz/fuzz_picture_reader_fuzz -max_len=65536 -rss_limit_mb=2048 corpus/
#include "platform/gdi/metafile_picture.h"
#include "platform/gdi/picture_reader.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

namespace {
// Fonts and the image plugins want an application object.
QGuiApplication* g_app = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    g_app = new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const tarvok::TPictureResult r = tarvok::ReadPicture(bytes);
    if (r.Ok && r.Bitmap.Empty())
        std::abort();   // success always brings pixels
    // Reach the metafile players even when the first bytes are not a metafile header.
    if (size > 0 && (data[0] & 1)) {
        tarvok::TBitmap24 out;
        tarvok::RenderMetafile(bytes, (data[0] & 2) != 0, out);
    }
    return 0;
}
