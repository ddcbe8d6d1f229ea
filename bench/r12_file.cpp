/*
 * Builds a DXF text in memory as pairs of lines, a group code and its value: the extents, three
 * layers, then n entities. The kind and layer of an entity follow from its index and its place
 * from a pseudo-random sequence with a fixed start, so equal n gives equal bytes. The remaining
 * functions set the sizes benchmarks run at and let a benchmark stop before it builds the largest
 * input.
 */
#include "r12_file.h"

#include <string>

namespace tarvok {

QByteArray MakeR12(int64_t n)
{
    QByteArray out;
    // Only a starting size to spare most of the regrowth; appending past it still works.
    out.reserve(n * 140);
    const auto g = [&out](int code, const QByteArray& value) {
        out += QByteArray::number(code);
        out += "\r\n";
        out += value;
        out += "\r\n";
    };
    // Fifteen significant digits hide binary rounding noise, and 'g' drops trailing zeros: 12.50
    // is written as 12.5.
    const auto num = [](double d) { return QByteArray::number(d, 'g', 15); };
    g(0, "SECTION");
    g(2, "HEADER");
    g(9, "$EXTMIN");
    g(10, "0");
    g(20, "0");
    g(9, "$EXTMAX");
    g(10, "1000");
    g(20, "1000");
    g(0, "ENDSEC");
    g(0, "SECTION");
    g(2, "TABLES");
    g(0, "TABLE");
    g(2, "LAYER");
    for (const char* l : {"A", "B", "C"}) {
        g(0, "LAYER");
        g(2, l);
        g(70, "0");
    }
    g(0, "ENDTAB");
    g(0, "ENDSEC");
    g(0, "SECTION");
    g(2, "ENTITIES");
    uint32_t v = 3;
    const char* layers[] = {"A", "B", "C"};
    for (int64_t i = 0; i < n; ++i) {
        v = v * 1103515245u + 12345u;
        // x and y run from 0 to 999.99 in steps of 0.01. y takes the higher bits of v, as the low
        // bits of such a generator repeat after short periods.
        const double x = (v % 100000) / 100.0, y = ((v >> 11) % 100000) / 100.0;
        const char* layer = layers[i % 3];
        // With three layers and five kinds the pairing repeats every 15 entities, so each kind
        // occurs on each layer.
        switch (i % 5) {
        case 0:
            g(0, "LINE"); g(8, layer); g(10, num(x)); g(20, num(y)); g(30, "0.0"); g(11, num(x + 3)); g(21, num(y + 1)); g(31, "0.0");
            break;
        case 1:
            g(0, "ARC"); g(8, layer); g(10, num(x)); g(20, num(y)); g(30, "0.0"); g(40, "2.5"); g(50, "10"); g(51, "170");
            break;
        case 2:
            g(0, "CIRCLE"); g(8, layer); g(10, num(x)); g(20, num(y)); g(30, "0.0"); g(40, "1.5");
            break;
        case 3:
            g(0, "TEXT"); g(8, layer); g(10, num(x)); g(20, num(y)); g(30, "0.0"); g(40, "2.5"); g(1, "Q" + QByteArray::number(i));
            break;
        default:
            g(0, "POLYLINE"); g(8, layer); g(66, "1"); g(70, "1");
            // The corners are (0,0), (2,0), (2,2) and (0,2) from x, y; the flag 70 = 1 closes the
            // square, so the first is not repeated.
            for (int k = 0; k < 4; ++k) {
                g(0, "VERTEX"); g(8, layer); g(10, num(x + (k == 1 || k == 2) * 2)); g(20, num(y + (k >= 2) * 2)); g(30, "0.0");
            }
            g(0, "SEQEND"); g(8, layer);
            break;
        }
    }
    g(0, "ENDSEC");
    g(0, "EOF");
    return out;
}

void ManySizes(benchmark::internal::Benchmark* b) { b->Arg(10000)->Arg(100000)->Arg(1000000); }

bool SkipUnasked(benchmark::State& state)
{
    // A plain substring test on the filter's text: a filter that matches the benchmark by name
    // alone still skips the largest size.
    if (state.range(0) < 1000000 || benchmark::GetBenchmarkFilter().find("1000000") != std::string::npos)
        return false;
    // SkipWithError does not leave the caller's function, so the caller has to return when it gets
    // true.
    state.SkipWithError("1,000,000 runs only when --benchmark_filter names /1000000");
    return true;
}

} // namespace tarvok
