// Parsing and writing a JSON document of the given size in bytes.
#include "util/json_error.h"
#include "util/json_parser.h"

#include <benchmark/benchmark.h>

using namespace tarvok;

namespace {
// Records of a symbol list: numbers, names with Polish letters and escapes, nested arrays.
QByteArray Document(qsizetype bytes)
{
    QByteArray out("{\"symbols\":[");
    for (int i = 0; out.size() < bytes; ++i) {
        if (i > 0)
            out += ',';
        out += "{\"id\":" + QByteArray::number(i) + ",\"x\":" + QByteArray::number(i * 0.25, 'g', 15)
            + ",\"name\":\"Gniazdo \xC5\xBC" + QByteArray::number(i) + "\\n\",\"points\":[1.5,-2e3,true,null]}";
    }
    out += "]}";
    return out;
}

void BM_Json_Parse(benchmark::State& state)
{
    const QByteArray doc = Document(state.range(0));
    TJsonParser parser;
    for (auto _ : state) {
        TJsonPtr tree = parser.ParseUtf8(doc);
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetBytesProcessed(state.iterations() * doc.size());
}
BENCHMARK(BM_Json_Parse)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_Json_Write(benchmark::State& state)
{
    const TJsonPtr tree = TJsonParser().ParseUtf8(Document(state.range(0)));
    for (auto _ : state) {
        QByteArray text = tree->ToUtf8();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_Json_Write)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// A document of `items` small objects and a long string parsed, written back and parsed again
// cut short before its end: at 8x the items it should take about 8x the time, as linear work
// does; the test of that bounds the heap's calls, this shows the time.
void BM_Json_RoundTrip(benchmark::State& state)
{
    const int items = int(state.range(0));
    QString text = QStringLiteral("{\"items\":[");
    for (int i = 0; i < items; ++i)
        text += QStringLiteral("{\"id\":%1,\"name\":\"n%1\"},").arg(i);
    text += QStringLiteral("{}],\"long\":\"") + QString(10 * items, QLatin1Char('x')) + QStringLiteral("\"}");
    const QString cut = text.left(text.size() - 2);
    for (auto _ : state) {
        QString back = TJsonParser().Parse(text)->ToString();
        benchmark::DoNotOptimize(back.data());
        try {
            TJsonParser().Parse(cut);
        } catch (const EJsonError&) {
        }
    }
}
BENCHMARK(BM_Json_RoundTrip)->Arg(12500)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace
