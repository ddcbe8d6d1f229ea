/*
 * Describes the record versions as a table of rows, one per tag, which the loader consults field
 * by field instead of comparing versions. A tag is looked up once for its row; the row then
 * decides which optional groups are read and how wide coordinates are. The same row gives the
 * smallest possible record size, so the table, the size sum and the shape record's reading code
 * must change together.
 */
#include "engine/control/files/records/record_layout.h"

#include <QLatin1StringView>

namespace tarvok {

namespace {
// One-letter names keep the table's columns aligned.
constexpr TCoordEncoding N = TCoordEncoding::None;
constexpr TCoordEncoding X = TCoordEncoding::Extended;
constexpr TCoordEncoding S = TCoordEncoding::Single;

// clang-format off
//  tag     points text  tag+a resW  resB  udata flips minfo log   pen   lldst lines padj  ptrn  dhead
constexpr TRecordLayout kLayouts[] = {
    {"XP.2", N,    X,    false, true,  true,  false, false, false, false, false, false, false, false, false, false},
    {"XP.3", X,    X,    true,  true,  true,  false, false, false, false, false, false, false, false, false, false},
    {"XP.4", X,    X,    true,  true,  true,  false, false, false, false, false, false, false, false, false, false},
    {"XP.5", X,    X,    true,  true,  true,  false, false, false, false, false, true,  false, false, false, false},
    {"XP.6", S,    S,    true,  true,  false, false, false, false, false, false, true,  false, false, false, false},
    {"XP.7", S,    S,    true,  false, false, false, false, false, false, false, true,  false, false, false, false},
    {"XP.8", S,    S,    true,  true,  false, true,  false, false, false, false, true,  false, false, false, false},
    {"XP.9", S,    S,    true,  true,  false, true,  true,  false, false, false, true,  false, true,  false, false},
    {"XP.a", S,    S,    true,  true,  false, true,  true,  false, false, false, true,  true,  true,  false, false},
    {"XP.e", S,    S,    true,  true,  false, true,  true,  true,  false, false, true,  true,  true,  false, false},
    {"XP.h", S,    S,    true,  true,  false, true,  true,  true,  true,  false, true,  true,  true,  false, true },
    {"XP.i", S,    S,    true,  true,  false, true,  true,  true,  true,  false, true,  true,  true,  true,  true },
    {"XP.j", S,    S,    true,  true,  false, true,  true,  true,  true,  true,  true,  true,  true,  true,  true },
};
// clang-format on

size_t coordBytes(TCoordEncoding e) { return e == X ? 10 : e == S ? 4 : 0; }
} // namespace

// Returns a pointer into the constant table, so the caller never frees it and it stays valid for
// the whole run.
const TRecordLayout* FindRecordLayout(QStringView tag)
{
    for (const TRecordLayout& l : kLayouts)
        if (tag == QLatin1StringView(l.Tag))
            return &l;
    return nullptr;
}

// Takes the last row, so a new version's row must go at the end, and its tag must match
// kCurrentVersionTag.
const TRecordLayout& CurrentRecordLayout() { return kLayouts[std::size(kLayouts) - 1]; }

const TRecordLayout* RecordLayouts(size_t& count)
{
    count = std::size(kLayouts);
    return kLayouts;
}

// Adds the fixed fields, then each optional group the row switches on. For "XP.j" the fixed part
// is 107 bytes and the groups add 43, giving 150; "XP.2" gives 119 + 10 = 129. A sum that is too
// high would make the shape count check refuse valid drawings.
size_t MinBaseRecordBytes(const TRecordLayout& l)
{
    // Counted texts and lists contribute just their four-byte counts here, the brush picture its
    // eight-byte one.
    size_t n = 4            // Name (empty)
             + 4 * 4        // ShapeId, ShapeNo, LayerId, ParentShapeNo
             + 4 + 4        // child and link-shape counts
             + 4 + 4        // point and link-point counts
             + 2 * coordBytes(l.TextOut)
             + 8 + 4 + 1    // brush picture count, colour, style
             + 4 + 4 + 4    // Caption, ColorBegin, ColorEnd
             + 4 + 1 + 4 + 4 + 4 + 1 + 4 + 1   // font
             + 1            // GradientStyle
             + 4            // Info
             + 4 + 1 + 1 + 4;   // pen
    // The angle uses the text point's encoding, so this group is 8 bytes with Single and 14 with
    // Extended.
    if (l.TagAndAngle)
        n += 4 + coordBytes(l.TextOut);
    if (l.ReservedWords)
        n += 8;
    if (l.ReservedBytes)
        n += 2;
    if (l.UserData)
        n += 4;
    if (l.FlipsAndVisible)
        n += 3;
    if (l.MultiInfo)
        n += 4 + 1;
    if (l.LogAndLock)
        n += 4 + 1 + 4 + 1;
    if (l.PenShapeAndRights)
        n += 5;
    return n;
}

} // namespace tarvok
