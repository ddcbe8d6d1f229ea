/*
 * Turns pens, brushes, fonts and colours into short one-line descriptions. The name functions look
 * an enum value up in a fixed list, and the Describe functions put those names together with
 * numbers and ColorText, writing some details only when they apply.
 */
#include "platform/gdi/canvas_types.h"

#include <array>

namespace tarvok {

const char* PenStyleName(TPenStyle s)
{
    // The names are found by position, so their order must follow the enum's values; a value past
    // the end gives "?".
    static constexpr std::array<const char*, 9> kNames = {
        "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame", "psUserStyle", "psAlternate"};
    const auto i = static_cast<size_t>(s);
    return i < kNames.size() ? kNames[i] : "?";
}

const char* PenModeName(TPenMode m)
{
    static constexpr std::array<const char*, 16> kNames = {
        "pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot", "pmMaskPenNot",
        "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"};
    const auto i = static_cast<size_t>(m);
    return i < kNames.size() ? kNames[i] : "?";
}

const char* BrushStyleName(TBrushStyle s)
{
    static constexpr std::array<const char*, 8> kNames = {
        "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"};
    const auto i = static_cast<size_t>(s);
    return i < kNames.size() ? kNames[i] : "?";
}

QString ColorText(uint32_t rgb)
{
    // Drops the high byte and pads to six digits, so 0x80 becomes "$000080".
    return QStringLiteral("$%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

// A thin black default pen reads "pen[$000000 psSolid 1 pmCopy]".
QString DescribePen(const TPenState& p, TPenMode mode)
{
    static constexpr std::array<const char*, 3> kJoins = {"round", "bevel", "miter"};
    static constexpr std::array<const char*, 3> kCaps = {"round", "square", "flat"};
    QString s = QStringLiteral("pen[%1 %2 %3 %4").arg(ColorText(p.Rgb), PenStyleName(p.Style)).arg(p.Width).arg(PenModeName(mode));
    // Join and cap are indexed without a range check, so both lists must match TPenJoin and
    // TPenEndCap.
    if (p.Geometric)
        s += QStringLiteral(" geometric %1/%2").arg(kJoins[size_t(p.Join)], kCaps[size_t(p.EndCap)]);
    return s + QLatin1Char(']');
}

QString DescribeBrush(const TBrushState& b)
{
    // A bitmap is tested first because it overrides the style, as in TBrushState::IsClear.
    if (b.Bitmap)
        return QStringLiteral("brush[bitmap %1x%2]").arg(b.Bitmap->Width()).arg(b.Bitmap->Height());
    if (b.Style == TBrushStyle::bsClear)
        return QStringLiteral("brush[bsClear]");
    return QStringLiteral("brush[%1 %2]").arg(ColorText(b.Rgb), BrushStyleName(b.Style));
}

// Width, orientation, character set and pitch are left out, so fonts differing only in these read
// the same.
QString DescribeFont(const TLogFont& f)
{
    QString s = QStringLiteral("font[\"%1\" h=%2 w=%3").arg(f.FaceName).arg(f.Height).arg(f.Weight);
    if (f.Escapement != 0)
        s += QStringLiteral(" esc=%1").arg(f.Escapement);
    if (f.Italic)
        s += QStringLiteral(" italic");
    if (f.Underline)
        s += QStringLiteral(" underline");
    if (f.StrikeOut)
        s += QStringLiteral(" strikeout");
    if (f.Quality != DEFAULT_QUALITY)
        s += QStringLiteral(" q=%1").arg(f.Quality);
    return s + QLatin1Char(']');
}

} // namespace tarvok
