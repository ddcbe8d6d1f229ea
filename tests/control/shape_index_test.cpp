// The flat table behind the store's id and name indexes, against a plain multimap: random
// inserts, removals and replacements, keys that meet in one slot, removal from the middle
// of a run of neighbours (the entries after it must stay reachable) and growth.
#include "engine/control/store/shape_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

using namespace tarvok;

namespace {

// Shapes are only compared by address here.
TMyShape* shape(size_t i) { return reinterpret_cast<TMyShape*>(uintptr_t(16 * (i + 1))); }

std::vector<TMyShape*> entriesOf(const TShapeIndex& index, uint64_t key)
{
    std::vector<TMyShape*> out;
    index.ForKey(key, [&](TMyShape* s) { out.push_back(s); });
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<TMyShape*> entriesOf(const std::multimap<uint64_t, TMyShape*>& model, uint64_t key)
{
    std::vector<TMyShape*> out;
    for (auto [it, end] = model.equal_range(key); it != end; ++it)
        out.push_back(it->second);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(ShapeIndex, AnswersWhatAMultimapAnswers)
{
    // Consecutive ids, ids a power of two apart (they fold into few slots) and hashes.
    struct TKeys {
        const char* What;
        uint64_t (*Key)(size_t);
    };
    const TKeys kinds[] = {
        {"consecutive", [](size_t i) { return uint64_t(i % 700); }},
        {"a power of two apart", [](size_t i) { return uint64_t(i % 300) << 20; }},
        {"hashes", [](size_t i) { return uint64_t(uint64_t(i % 500) * 0x9E3779B97F4A7C15ull); }},
    };
    for (const TKeys& kind : kinds) {
        std::mt19937 rng(11);
        TShapeIndex index;
        std::multimap<uint64_t, TMyShape*> model;
        for (size_t step = 0; step < 20000; ++step) {
            const size_t i = rng() % 1000;
            const uint64_t key = kind.Key(i);
            TMyShape* s = shape(i);
            const auto held = [&] {
                for (auto [it, end] = model.equal_range(key); it != end; ++it)
                    if (it->second == s)
                        return it;
                return model.end();
            }();
            if (rng() % 3 == 0) {
                EXPECT_EQ(index.Remove(key, s), held != model.end()) << kind.What << ", step " << step;
                if (held != model.end())
                    model.erase(held);
            } else if (held == model.end()) {
                index.Insert(key, s);
                model.emplace(key, s);
            }
            if (step % 97 == 0) {
                ASSERT_EQ(index.Size(), model.size()) << kind.What << ", step " << step;
                for (size_t k = 0; k < 1000; k += 7)
                    ASSERT_EQ(entriesOf(index, kind.Key(k)), entriesOf(model, kind.Key(k)))
                        << kind.What << ", step " << step << ", key " << k;
            }
        }
        size_t seen = 0;
        index.ForEach([&](uint64_t key, TMyShape* s) {
            ++seen;
            const std::vector<TMyShape*> held = entriesOf(model, key);
            EXPECT_NE(std::find(held.begin(), held.end(), s), held.end());
        });
        EXPECT_EQ(seen, model.size()) << kind.What;
    }
}

TEST(ShapeIndex, SetReplacesRemoveShapeFindsAnyKeyAndClearEmpties)
{
    TShapeIndex index;
    EXPECT_EQ(index.First(5), nullptr);
    EXPECT_FALSE(index.Remove(5, shape(1)));
    index.Set(5, shape(1));
    index.Set(5, shape(2));
    EXPECT_EQ(index.Size(), 1u);
    EXPECT_EQ(index.First(5), shape(2));
    index.Reserve(1000);
    EXPECT_EQ(index.First(5), shape(2));
    // An entry whose key is no longer known is still found by its shape.
    index.Insert(7, shape(3));
    EXPECT_TRUE(index.RemoveShape(shape(2)));
    EXPECT_FALSE(index.RemoveShape(shape(2)));
    EXPECT_EQ(index.First(5), nullptr);
    EXPECT_EQ(index.First(7), shape(3));
    TShapeIndex other;
    other.Swap(index);
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_EQ(other.First(7), shape(3));
    other.Clear();
    EXPECT_EQ(other.Size(), 0u);
    EXPECT_EQ(other.First(7), nullptr);
    other.Insert(7, shape(4));
    EXPECT_EQ(other.First(7), shape(4));
}

TEST(ShapeIndex, ATableOfALargeDrawingIsMappedAndGoesBackWithWhoeverHoldsIt)
{
    // 100,000 entries take a table of huge pages of its own; a swap hands it over with the
    // small table, and each is freed as it was taken.
    constexpr size_t kCount = 100000;
    TShapeIndex large;
    for (size_t i = 0; i < kCount; ++i)
        large.Insert(i, shape(i));
    TShapeIndex small;
    small.Insert(1, shape(7));
    large.Swap(small);
    ASSERT_EQ(small.Size(), kCount);
    EXPECT_EQ(large.First(1), shape(7));
    for (size_t i = 0; i < kCount; i += 997)
        EXPECT_EQ(small.First(i), shape(i)) << i;
    for (size_t i = 0; i < kCount; i += 2)
        ASSERT_TRUE(small.Remove(i, shape(i))) << i;
    EXPECT_EQ(small.Size(), kCount / 2);
    EXPECT_EQ(small.First(4), nullptr);
    EXPECT_EQ(small.First(5), shape(5));
    // Growing again moves the entries into a new mapped table and gives the old one back.
    small.Reserve(4 * kCount);
    EXPECT_EQ(small.First(kCount - 1), shape(kCount - 1));
    small.Clear();
    EXPECT_EQ(small.First(5), nullptr);
    small.Insert(5, shape(5));
    EXPECT_EQ(small.First(5), shape(5));
}
