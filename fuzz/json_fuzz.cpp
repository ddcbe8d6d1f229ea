// Feeds arbitrary bytes to the JSON parser, as UTF-8 and as 8-bit text. Every input must
// either fail with EJsonError or give a tree whose compact and indented texts read back to
// the same compact text. Build with clang and -DTARVOK_BUILD_FUZZ=ON; run as
//   build-fuzz/fuzz/fuzz_json_fuzz -max_len=65536 corpus/
#include "util/json_error.h"
#include "util/json_parser.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tarvok;

namespace {
void CheckRoundTrip(const TJson& value)
{
    const QString compact = value.ToString();
    TJsonParser parser;
    if (parser.Parse(compact)->ToString() != compact) {
        std::fprintf(stderr, "compact text does not read back: %s\n", qPrintable(compact.left(200)));
        std::abort();
    }
    if (parser.Parse(value.ToString(true, false, 2))->ToString() != compact) {
        std::fprintf(stderr, "indented text does not read back: %s\n", qPrintable(compact.left(200)));
        std::abort();
    }
}

template <typename F>
void Try(F parse)
{
    TJsonPtr value;
    try {
        value = parse();
    } catch (const EJsonError&) {
        return;
    }
    try {
        CheckRoundTrip(*value);
    } catch (const EJsonError& e) {
        std::fprintf(stderr, "a parsed tree fails to write or read back: %s\n", e.what());
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    TJsonParser parser;
    Try([&] { return parser.ParseUtf8(bytes); });
    Try([&] { return parser.ParseAnsi(bytes); });
    return 0;
}
