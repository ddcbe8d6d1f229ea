// Feeds arbitrary bytes to the symbol library reader. A library that loads must list its
// entries, read or refuse each one without crashing, draw their icons, and insert them
// into a drawing that stays consistent; a library that upgrades must load again. Build
// with clang and -DTARVOK_BUILD_FUZZ=ON; seed a corpus and run as
//   LIB_FUZZ_SEEDS=corpus build-fuzz/fuzz/fuzz_lib_reader_fuzz -runs=0
//   LSAN_OPTIONS=suppressions=fuzz/lsan_suppressions.txt \
//   build-fuzz/fuzz/fuzz_lib_reader_fuzz -max_len=8192 -rss_limit_mb=2048 corpus/
#include "engine/control/invariants.h"
#include "engine/control/mycad.h"
#include "engine/control/library/symbol_library.h"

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

// An empty library and one with a group symbol, a lone link point and a polyline.
void writeSeeds(const QString& dir)
{
    QDir().mkpath(dir);
    auto save = [&dir](TLibManager& lib, const char* name) { lib.SaveToFile(dir + QLatin1Char('/') + QLatin1String(name)); };
    TLibManager empty;
    save(empty, "empty.lib");

    TMyCAD source;
    TMyShape* group = source.CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
    group->ThePoints = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
    TMyShape* child = source.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
    child->ThePoints = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    child->UserData().AddKeyandValue(QStringLiteral("Opis"), QStringLiteral("zażółć"));
    child->ParentShapeNo = 0;
    group->ChildShapesNo = {1};
    TMyShape* link = source.CreateAddShapeByName(QStringLiteral("TMyLinkPoint"), nullptr);
    link->ThePoints = {{0, 8}, {4, 8}, {4, 12}, {0, 12}};
    TMyShape* text = source.CreateAddShapeByName(QStringLiteral("TMyPolyLine"), nullptr);
    text->ThePoints = {{0, 0}, {10, 10}};
    TUserData data;
    data.AddKeyandValue(QStringLiteral("Rdzeń Oznaczenia"), QStringLiteral("G"));
    TLibManager lib;
    lib.AppendNewShape(QStringLiteral("Gniazdo"), {group, child, link}, data, 40, 20);
    lib.AppendNewShape(QStringLiteral("Punkt"), {link}, {}, 4, 4);
    lib.AppendNewShape(QStringLiteral("Tekst"), {text}, {}, 10, 10);
    save(lib, "symbols.lib");

    // A caption in a huge font and a pen wider than any page, as damage gives them.
    TMyShape* huge = source.CreateAddShapeByName(QStringLiteral("TMyText"), nullptr);
    huge->ThePoints = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
    huge->Font().SetSize(INT32_MAX);
    huge->Pen().SetWidth(INT32_MAX);
    huge->SetInfo(QStringLiteral("Q1"));
    TLibManager extreme;
    extreme.AppendNewShape(QStringLiteral("Napis"), {huge}, {}, 40, 20);
    save(extreme, "extreme.lib");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    g_app = new QGuiApplication(*argc, *argv);
    if (const char* dir = std::getenv("LIB_FUZZ_SEEDS"))
        writeSeeds(QString::fromLocal8Bit(dir));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    TLibManager lib;
    if (!lib.LoadFromBytes(bytes))
        return 0;
    TMyCAD cad;
    for (int i = 0; i < lib.cmbShapesCount() && i < 16; ++i) {
        const QString name = lib.GetCmbShapesNameByID(i);
        TArrMyPoint links;
        TUserData userData;
        TShapeList shapes;
        int w = 0, h = 0;
        lib.GetCmbShape(name, links, userData, shapes, w, h, true);
        TBitmap24 icon;
        lib.GetCmbShapeImage(name, icon, clWhite, 32);
        cad.AddUserDefineShapefromLib(lib, name, 100, 100);
        const QStringList broken = CheckInvariants(cad);
        if (!broken.isEmpty()) {
            std::fprintf(stderr, "inconsistent after inserting a symbol: %s\n", qPrintable(broken.join(QLatin1Char('\n'))));
            std::abort();
        }
    }
    if (lib.Upgradefromx6tox8()) {
        TLibManager again;
        if (!again.LoadFromBytes(lib.LibStream()) || again.cmbShapesCount() != lib.cmbShapesCount()) {
            std::fprintf(stderr, "an upgraded library does not load back: %s\n", qPrintable(again.LastError()));
            std::abort();
        }
    }
    return 0;
}
