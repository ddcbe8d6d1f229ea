// Feeds arbitrary bytes to DXF import. Every input must leave a consistent drawing; one that
// fails must leave it untouched, and one that imports must save and load back. Build with
// clang and -DTARVOK_BUILD_FUZZ=ON; seed with the DXF fixtures and run as
//   build-fuzz/fuzz/fuzz_dxf_reader_fuzz -max_len=16384 -rss_limit_mb=2048 tests/dxf/data/
#include "engine/control/dxf/dxf_import.h"
#include "engine/control/invariants.h"
#include "engine/control/mycad.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tarvok;

namespace {
QGuiApplication* g_app = nullptr;

[[noreturn]] void fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    g_app = new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TMyCAD cad;
    cad.NewLayer(QStringLiteral("Warstwa 1"), true);
    cad.SetPixelSize(800, 600);
    QByteArray before;
    cad.SaveToStream(before);
    TDXF2DImport import(bytes, &cad);
    const bool ok = import.ReadDXF();
    const QStringList broken = CheckInvariants(cad);
    if (!broken.isEmpty())
        fail("inconsistent after import", broken.join(QLatin1Char('\n')));
    QByteArray after;
    if (!cad.SaveToStream(after))
        fail("an imported drawing does not save", cad.FileError());
    if (!ok) {
        if (after != before)
            fail("a failed import changed the drawing", import.Error());
        return 0;
    }
    TMyCAD again;
    if (!again.LoadFromStream(after))
        fail("an imported drawing does not load back", again.FileError());
    return 0;
}
