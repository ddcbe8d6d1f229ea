// Opening a library of 1,000 symbols as the library panel does: the file's bytes loaded
// and every entry read (each a group over three rectangles, two link points and a polyline,
// with key/value data). Lookups by name must not walk the library per symbol.
#include "engine/control/mycad.h"
#include "engine/control/library/symbol_library.h"

#include <benchmark/benchmark.h>

using namespace tarvok;

namespace {
// Keeps the bytes of one size only. A call with another n rebuilds them in the same static array,
// so a reference obtained earlier then shows the new library.
const QByteArray& savedLibrary(int n)
{
    static QByteArray bytes;
    static int made = 0;
    if (made != n) {
        TMyCAD source;
        std::vector<TMyShape*> shapes;
        // The group must be the first shape made and the first in the list, because the rectangles
        // below name their parent as number 0.
        TMyShape* group = source.CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
        group->ThePoints = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
        shapes.push_back(group);
        for (int i = 0; i < 3; ++i) {
            TMyShape* r = source.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
            // Three rectangles side by side, from x = 0 to 13, 13 to 26 and 26 to 39, within the
            // group's width of 40.
            r->ThePoints = {{float(i * 13), 0}, {float(i * 13 + 13), 0}, {float(i * 13 + 13), 20}, {float(i * 13), 20}};
            r->ParentShapeNo = 0;
            // Parent and child are tied by hand in both directions; setting one does not set the
            // other here.
            group->ChildShapesNo.push_back(uint32_t(r->ShapeNo));
            shapes.push_back(r);
        }
        for (int i = 0; i < 2; ++i) {
            TMyShape* p = source.CreateAddShapeByName(QStringLiteral("TMyLinkPoint"), nullptr);
            // Squares of side 4 centred on (0, 10) and (40, 10), the middles of the group's left
            // and right edges.
            p->ThePoints = {{float(i * 40 - 2), 8}, {float(i * 40 + 2), 8}, {float(i * 40 + 2), 12}, {float(i * 40 - 2), 12}};
            shapes.push_back(p);
        }
        TMyShape* text = source.CreateAddShapeByName(QStringLiteral("TMyPolyLine"), nullptr);
        text->ThePoints = {{0, 22}, {40, 22}, {40, 30}, {0, 30}};
        shapes.push_back(text);
        TLibManager lib;
        // The same shapes go into every entry; the names differ, from "Gniazdo 0" upwards, since
        // the benchmark finds the entries by name.
        for (int i = 0; i < n; ++i) {
            TUserData data;
            data.AddKeyandValue(QStringLiteral("Rdzeń Oznaczenia"), QStringLiteral("G"));
            data.AddKeyandValue(QStringLiteral("Opis"), QStringLiteral("Gniazdo podwójne %1").arg(i));
            lib.AppendNewShape(QStringLiteral("Gniazdo %1").arg(i), shapes, data, 40, 30);
        }
        bytes = lib.LibStream();
        made = n;
    }
    return bytes;
}

void BM_Library_Load(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QByteArray& bytes = savedLibrary(n);
    for (auto _ : state) {
        // A new manager for each pass, so nothing loaded earlier can shorten the next load.
        TLibManager lib;
        if (!lib.LoadFromBytes(bytes) || lib.cmbShapesCount() != n) {
            state.SkipWithError("load failed");
            return;
        }
        for (int i = 0; i < n; ++i) {
            TArrMyPoint links;
            TUserData data;
            TShapeList shapes;
            int w = 0, h = 0;
            // The index is turned into a name and the name looked up again. If that lookup walked
            // the list, 1,000 symbols would take about 500,000 name comparisons a pass.
            if (!lib.GetCmbShape(lib.GetCmbShapesNameByID(i), links, data, shapes, w, h, true)) {
                state.SkipWithError("read failed");
                return;
            }
            benchmark::DoNotOptimize(shapes.data());
        }
    }
    // Throughput is given both in bytes of the library and in symbols, so a change in entry size
    // can be told from a change in cost per entry.
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
}
BENCHMARK(BM_Library_Load)->Arg(1000)->Unit(benchmark::kMillisecond);
} // namespace
