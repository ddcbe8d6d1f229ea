// Feeds arbitrary bytes to the drawing reader. Every input must leave a consistent drawing;
// one that loads must save, and load again to the same bytes. Build with clang and
// -DTARVOK_BUILD_FUZZ=ON; seed a corpus and run as
//   TVD_FUZZ_SEEDS=corpus build-fuzz/fuzz/fuzz_tvd_reader_fuzz -runs=0
//   LSAN_OPTIONS=suppressions=fuzz/lsan_suppressions.txt \
//   build-fuzz/fuzz/fuzz_tvd_reader_fuzz -max_len=8192 -rss_limit_mb=2048 corpus/
#include "engine/control/invariants.h"
#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/picture.h"
#include "engine/shapes/text_box.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tarvok;

namespace {
QGuiApplication* g_app = nullptr;

// A few small drawings to start from: empty, one of each recorded class, and a wired one.
void writeSeeds(const QString& dir)
{
    QDir().mkpath(dir);
    auto save = [&dir](TMyCAD& cad, const char* name) {
        QByteArray bytes;
        cad.SaveToStream(bytes);
        QFile f(dir + QLatin1Char('/') + QLatin1String(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    };
    TMyCAD empty;
    save(empty, "empty.tvd");

    TMyCAD classes;
    for (const char* cls : {"TMyRectangle", "TMyLinkPoint", "TMyLineLinkLine", "TMyEllipse", "TMyLine", "TMyFreeLine",
                            "TMyRuleLine", "TMyPolyLine", "TMyPolygon", "TMyPolyBezier", "TMyElliArc", "TMyLinkLine",
                            "TMyCombine", "TMyGroup", "TMyBLine", "TMyText", "TMyImage"}) {
        TMyShape* s = classes.CreateAddShapeByName(QLatin1String(cls), nullptr);
        s->ThePoints = {{1, 2}, {3, 4}};
        s->UserData().AddKeyandValue(QStringLiteral("Opis"), QStringLiteral("zażółć"));
        s->SetMultiInfo({QStringLiteral("a")});
    }
    // A text box with lines and a small picture, so that their tails are in the corpus.
    auto* text = static_cast<TMyText*>(classes.CreateAddShapeByName(QStringLiteral("TMyText"), nullptr));
    text->ThePoints = {{0, 0}, {8, 0}, {8, 4}, {0, 4}};
    text->SetLines({QStringLiteral("Łącznik"), QString(), QStringLiteral("L2")});
    text->SetWordWrap(true);
    auto* picture = static_cast<TMyImage*>(classes.CreateAddShapeByName(QStringLiteral("TMyImage"), nullptr));
    TBitmap24 pixels;
    pixels.SetSize(3, 2);
    pixels.Fill(0x00336699);
    picture->SetBitmap(pixels);
    picture->SetBrightness(20);
    picture->SetTransparentColor(clRed);
    save(classes, "classes.tvd");

    TMyCAD wired;
    wired.NewLayer(QStringLiteral("Oświetlenie"), false);
    TMyShape* group = wired.CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
    group->LinkPoints = {{0, 0}, {5, 5}};
    TMyShape* child = wired.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
    child->ParentShapeNo = 0;
    group->ChildShapesNo = {1};
    TMyShape* dot = wired.CreateAddShapeByName(QStringLiteral("TMyLineLinkLine"), nullptr);
    dot->LinkPoints = {{9, 9}};
    auto* line = static_cast<TMyLinkLine*>(wired.CreateAddShapeByName(QStringLiteral("TMyLinkLine"), nullptr));
    line->SetStart(0, 1);
    line->SetEnd(2, 0);
    group->AddLinkShapeNo(3);
    dot->AddLinkShapeNo(3);
    save(wired, "wired.tvd");

    // Unnamed shapes, some sharing one id, and a name repeated.
    TMyCAD unnamed;
    for (int i = 0; i < 12; ++i) {
        TMyShape* s = unnamed.CreateAddShapeByName(QStringLiteral("TMyLine"), nullptr);
        s->ThePoints = {{float(i), 0}, {float(i) + 3, 2}};
        s->SetName(i % 4 == 3 ? QStringLiteral("Motor") : QString());
    }
    for (int i = 0; i < 6; ++i)
        unnamed.GetShapeByNo(i)->ShapeId = 7;
    save(unnamed, "unnamed.tvd");

    // Points at the ends of the 32-bit range and beyond, pens wider than any page and a
    // caption in a huge font: what damage gives painting and measuring to chew on.
    TMyCAD extreme;
    const float nearMax = 2147483520.f;
    for (const char* cls : {"TMyRectangle", "TMyLine", "TMyPolyBezier", "TMyElliArc", "TMyText", "TMyRuleLine"}) {
        TMyShape* s = extreme.CreateAddShapeByName(QLatin1String(cls), nullptr);
        s->ThePoints = {{-nearMax, -nearMax}, {nearMax, 10}, {3e38f, -3e38f}, {10, nearMax}};
        s->TextOutPoint = {nearMax, -nearMax};
        s->Pen().SetWidth(INT32_MAX);
        s->Font().SetSize(INT32_MAX);
        s->SetInfo(QStringLiteral("Q1"));
    }
    save(extreme, "extreme.tvd");

    // The damaged drawings kept beside the tests: millions of points at no cost, a box at
    // the end of the integer range.
    const QDir data(QStringLiteral(TARVOK_SOURCE_DIR "/tests/files/data"));
    for (const QString& name : data.entryList({QStringLiteral("*.tvd")}, QDir::Files))
        QFile::copy(data.filePath(name), dir + QLatin1Char('/') + name);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    g_app = new QGuiApplication(*argc, *argv);
    if (const char* dir = std::getenv("TVD_FUZZ_SEEDS"))
        writeSeeds(QString::fromLocal8Bit(dir));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    TMyCAD cad;
    const bool ok = cad.LoadFromStream(bytes);
    const QStringList broken = CheckInvariants(cad);
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "inconsistent after load: %s\n", qPrintable(broken.join(QLatin1Char('\n'))));
        std::abort();
    }
    if (!ok)
        return 0;
    QByteArray once;
    if (!cad.SaveToStream(once)) {
        std::fprintf(stderr, "a loaded drawing does not save: %s\n", qPrintable(cad.FileError()));
        std::abort();
    }
    TMyCAD again;
    QByteArray twice;
    if (!again.LoadFromStream(once) || !again.SaveToStream(twice) || twice != once) {
        std::fprintf(stderr, "a saved drawing does not load back the same: %s\n", qPrintable(again.FileError()));
        std::abort();
    }
    return 0;
}
