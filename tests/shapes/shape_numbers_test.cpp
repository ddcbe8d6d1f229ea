#include "engine/shapes/shape_numbers.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace tarvok;

namespace {

std::vector<uint32_t> asVector(const TShapeNumbers& l) { return {l.begin(), l.end()}; }

} // namespace

// Random operations on a list and on a std::vector side by side: the list must hold the
// same numbers after each, whether they live inside it or on the heap, across the change
// from one to the other, through copies and moves of either kind.
TEST(ShapeNumbers, BehavesAsAVectorInsideAndOnTheHeap)
{
    std::mt19937 rng(11);
    TShapeNumbers list;
    std::vector<uint32_t> model;
    const auto number = [&rng] { return rng() % 4 == 0 ? 0xFFFFFFFFu - rng() % 3 : rng() % 40; };
    for (int step = 0; step < 20000; ++step) {
        const size_t n = model.size();
        switch (rng() % 12) {
        case 0:
        case 1:
        case 2: {
            const uint32_t v = number();
            list.push_back(v);
            model.push_back(v);
            break;
        }
        case 3: {
            const size_t to = rng() % 12;
            const uint32_t v = number();
            list.resize(to, v);
            model.resize(to, v);
            break;
        }
        case 4:
            if (n) {
                const size_t at = rng() % n;
                list.erase(list.begin() + at);
                model.erase(model.begin() + ptrdiff_t(at));
            }
            break;
        case 5: {
            const size_t at = n ? rng() % (n + 1) : 0;
            const uint32_t v = number();
            list.insert(list.begin() + at, v);
            model.insert(model.begin() + ptrdiff_t(at), v);
            break;
        }
        case 6: {
            // Part of the list put in again, from itself.
            const size_t from = n ? rng() % n : 0, to = n ? from + rng() % (n - from + 1) : 0;
            const size_t at = n ? rng() % (n + 1) : 0;
            list.insert(list.begin() + at, list.begin() + from, list.begin() + to);
            // (A vector may not be given its own numbers.)
            const std::vector<uint32_t> part(model.begin() + ptrdiff_t(from), model.begin() + ptrdiff_t(to));
            model.insert(model.begin() + ptrdiff_t(at), part.begin(), part.end());
            break;
        }
        case 7: {
            const uint32_t v = number();
            EXPECT_EQ(erase(list, v), std::erase(model, v));
            break;
        }
        case 8: {
            TShapeNumbers copy(list);
            list.clear();
            EXPECT_TRUE(list.empty());
            list = copy;
            EXPECT_EQ(copy, list);
            break;
        }
        case 9: {
            TShapeNumbers moved(std::move(list));
            EXPECT_TRUE(list.empty());
            list = std::move(moved);
            break;
        }
        case 10: {
            TShapeNumbers other{1, 2, 3, 4, 5, 6, 7};
            list.swap(other);
            list.swap(other);
            EXPECT_EQ(asVector(other), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7}));
            break;
        }
        case 11:
            if (rng() % 8 == 0) {
                list.clear();
                model.clear();
            }
            break;
        }
        ASSERT_EQ(asVector(list), model) << "step " << step;
        ASSERT_EQ(list.size(), model.size());
        ASSERT_GE(list.capacity(), list.size());
    }
}

TEST(ShapeNumbers, ShortListsStayInsideAndLongOnesMoveOut)
{
    TShapeNumbers l{1, 2, 3, 4, 5};
    const auto* self = reinterpret_cast<const char*>(&l);
    const auto inside = [self](const TShapeNumbers& x) {
        const auto* d = reinterpret_cast<const char*>(x.data());
        return d >= self && d < self + sizeof x;
    };
    EXPECT_TRUE(inside(l));
    l.push_back(6);
    EXPECT_FALSE(inside(l));
    EXPECT_EQ(l, (TShapeNumbers{1, 2, 3, 4, 5, 6}));
    // A copy of a short list needs no heap of its own, even from one that has it.
    l.resize(2);
    const TShapeNumbers copy(l);
    const auto* copySelf = reinterpret_cast<const char*>(&copy);
    EXPECT_TRUE(reinterpret_cast<const char*>(copy.data()) >= copySelf
                && reinterpret_cast<const char*>(copy.data()) < copySelf + sizeof copy);
    EXPECT_EQ(copy, (TShapeNumbers{1, 2}));
    // A list longer than the heap buffer's own growth step.
    TShapeNumbers big;
    for (uint32_t i = 0; i < 100000; ++i)
        big.push_back(i);
    EXPECT_EQ(big.size(), 100000u);
    EXPECT_EQ(big.front(), 0u);
    EXPECT_EQ(big.back(), 99999u);
    EXPECT_LT((TShapeNumbers{1, 2}), (TShapeNumbers{1, 3}));
}
