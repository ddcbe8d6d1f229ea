// Feeds arbitrary bytes to DXF import. Every input must leave a consistent drawing; one that
// fails must leave it untouched, and one that imports must save and load back. Build with
// clang and -DTARVOK_BUILD_FUZZ=ON; seed a corpus with our own export and the DXF fixtures
// and run as
//   DXF_FUZZ_SEEDS=corpus build-fuzz/fuzz/fuzz_dxf_reader_fuzz -runs=0
//   LSAN_OPTIONS=suppressions=fuzz/lsan_suppressions.txt \
//   build-fuzz/fuzz/fuzz_dxf_reader_fuzz -max_len=20000 -rss_limit_mb=2048 corpus/ tests/dxf/data/
#include "engine/control/dxf/dxf_export.h"
#include "engine/control/dxf/dxf_import.h"
#include "engine/control/invariants.h"
#include "engine/control/mycad.h"
#include "engine/shapes/text_box.h"

#include <QDir>
#include <QFile>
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

// Our own export of one shape of each written kind, with texts as entities and as outlines.
void writeSeeds(const QString& dir)
{
    QDir().mkpath(dir);
    TMyCAD cad;
    cad.NewLayer(QStringLiteral("Warstwa 1"), true);
    const std::pair<const char*, TArrMyPoint> shapes[] = {
        {"TMyLine", {{10, 10}, {60, 40}}},
        {"TMyPolyLine", {{0, 0}, {20, 5}, {30, 30}}},
        {"TMyPolygon", {{40, 40}, {60, 40}, {50, 60}}},
        {"TMyRectangle", {{70, 10}, {90, 10}, {90, 30}, {70, 30}}},
        {"TMyEllipse", {{100, 10}, {130, 10}, {130, 30}, {100, 30}}},
        {"TMyElliArc", {{140, 10}, {160, 0}, {180, 10}}},
        {"TMyPolyBezier", {{0, 50}, {10, 70}, {20, 30}, {30, 50}}},
    };
    for (const auto& [cls, points] : shapes)
        cad.CreateAddShapeByName(QLatin1String(cls), nullptr)->ThePoints = points;
    auto* text = static_cast<TMyText*>(cad.CreateAddShapeByName(QStringLiteral("TMyText"), nullptr));
    text->ThePoints = {{0, 80}, {40, 80}, {40, 90}, {0, 90}};
    text->SetLines({QStringLiteral("Łącznik"), QStringLiteral("L2")});
    for (const bool outlines : {false, true}) {
        QFile f(dir + (outlines ? QLatin1String("/outlines.dxf") : QLatin1String("/entities.dxf")));
        if (f.open(QIODevice::WriteOnly))
            f.write(BuildDxf(cad, outlines).Bytes);
    }
    // More layers than a drawing holds, entities on the dropped ones, and group codes
    // beyond every kept range.
    QByteArray layers = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
    for (int i = 0; i < 300; ++i)
        layers += "0\nLAYER\n2\nL" + QByteArray::number(i) + "\n70\n0\n";
    layers += "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 300; i += 37)
        layers += "0\nLINE\n8\nL" + QByteArray::number(i) + "\n99999\nx\n-40000\ny\n10\n0\n20\n0\n11\n" +
            QByteArray::number(i + 1) + "\n21\n1\n";
    layers += "0\nENDSEC\n0\nEOF\n";
    QFile many(dir + QLatin1String("/many_layers.dxf"));
    if (many.open(QIODevice::WriteOnly))
        many.write(layers);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    g_app = new QGuiApplication(*argc, *argv);
    if (const char* dir = std::getenv("DXF_FUZZ_SEEDS"))
        writeSeeds(QString::fromLocal8Bit(dir));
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
