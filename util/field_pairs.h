// Two structures that hold the same values under names of their own (a record's tail and its
// shape, the settings and a dialog's options) are copied either way from one list of the
// field pairs, so that a field cannot be copied one way and forgotten the other.
//
// `pairs(first, second, f)` calls f(first.x, second.y) for every pair of fields; write it as
// a generic lambda taking `auto&`, so that either side may be const.
#pragma once

namespace tarvok {

template <class Pairs, class First, class Second>
void CopyPairsToFirst(const Pairs& pairs, First& first, const Second& second)
{
    pairs(first, second, [](auto& a, const auto& b) { a = b; });
}

template <class Pairs, class First, class Second>
void CopyPairsToSecond(const Pairs& pairs, const First& first, Second& second)
{
    pairs(first, second, [](const auto& a, auto& b) { b = a; });
}

} // namespace tarvok
