/*
 * Translates between engine values and what the panels display, using constant tables and small
 * functions without stored state. Combo box items are identified by position, so the order of each
 * table is part of the rule and must match its captions. Conversions to an item and back are
 * separate functions, each with its own answer for values outside the box. The shape functions go
 * by class name, some ignoring case and some not.
 */
#include "app/panels/prop_mapping.h"

#include "engine/control/mycad.h"
#include "engine/shapes/shape.h"

#include <cmath>

namespace tarvok {

namespace {

constexpr TNamedColor kColors[] = {
    {"Czarny", clBlack},     {"Kasztanowy", clMaroon}, {"Zielony", clGreen},         {"Oliwkowy", clOlive},
    {"Granatowy", clNavy},   {"Purpurowy", clPurple},  {"Turkusowy", clTeal},        {"Szary", clGray},
    {"Srebrny", clSilver},   {"Czerwony", clRed},      {"Limonkowy", clLime},        {"Zółty", clYellow},
    {"Niebieski", clBlue},   {"Różowy", clFuchsia},    {"Jasnoniebieski", clAqua},   {"Biały", clWhite},
};

// Positions equal the numeric TPenStyle values, because the conversions below cast directly
// between the two. Reordering the captions would change which style an item selects.
constexpr const char* kPenStyles[] = {"Ciągła", "Przerywana", "Kropkowana", "Kreska-Kropka", "Kreska-Kropka-Kropka",
                                      "Przeźroczysta"};

constexpr const char* kBrushStyles[] = {"Pełny kolor", "Przeźroczyste", "Ukośne w prawo", "Ukośne w lewo",
                                        "Siatka",      "Karo",          "Poziome",        "Pionowe"};
// Entry i is the style behind caption i of kBrushStyles, so both arrays must be changed together.
constexpr TBrushStyle kBrushOfItem[] = {TBrushStyle::bsSolid,     TBrushStyle::bsClear, TBrushStyle::bsBDiagonal,
                                        TBrushStyle::bsFDiagonal, TBrushStyle::bsCross, TBrushStyle::bsDiagCross,
                                        TBrushStyle::bsHorizontal, TBrushStyle::bsVertical};

constexpr const char* kArrows[] = {"Brak", "Na końcu", "Na początku", "Obustronnie"};

struct TKindLabel {
    const char* LowerClass;
    const char* Label;
};
// The class names are written in lower case because ShapeKindLabel lowers its argument before
// comparing; an entry with a capital would never match.
constexpr TKindLabel kKinds[] = {
    {"tmyline", "Linia"},         {"tmypolyline", "Wielolinia"}, {"tmyelliarc", "Łuk"},
    {"tmypolybezier", "Bezier"},  {"tmyrectangle", "Prostokąt"}, {"tmyellipse", "Elipsa"},
    {"tmypolygon", "Wielobok"},   {"tmylinelinkline", "Styk"},   {"tmylinkline", "Połączenie"},
    {"tmylinkpoint", "Punkt"},    {"tmytext", "Text"},           {"tmycombine", "Grupa"},
};

} // namespace

std::span<const TNamedColor> StandardColors() { return kColors; }

int StandardColorIndex(TColor color)
{
    for (size_t i = 0; i < std::size(kColors); ++i)
        if (kColors[i].Color == color)
            return int(i);
    return -1;
}

std::span<const char* const> PenStyleCaptions() { return kPenStyles; }

int PenStyleToItem(TPenStyle style)
{
    // Styles after psClear have no caption here and fall back to item 0.
    const int v = int(style);
    return v <= int(TPenStyle::psClear) ? v : 0;
}

TPenStyle ItemToPenStyle(int item)
{
    return item >= 1 && item <= 5 ? TPenStyle(item) : TPenStyle::psSolid;
}

std::span<const char* const> BrushStyleCaptions() { return kBrushStyles; }

std::optional<int> BrushStyleToItem(TBrushStyle style)
{
    for (size_t i = 0; i < std::size(kBrushOfItem); ++i)
        if (kBrushOfItem[i] == style)
            return int(i);
    return std::nullopt;
}

std::optional<TBrushStyle> ItemToBrushStyle(int item)
{
    // A combo box with no current item reports -1, which ends here instead of indexing the table.
    if (item < 0 || item >= int(std::size(kBrushOfItem)))
        return std::nullopt;
    return kBrushOfItem[item];
}

std::span<const char* const> ArrowStyleCaptions() { return kArrows; }

// The cap keeps the result within the four captions.
int ArrowStyleToItem(TArrowStyle style) { return std::min(int(style), 3); }

TArrowStyle ItemToArrowStyle(int item)
{
    // Items 0 to 2 are cast by position; item 3, and also -1 for no selection, come out as
    // ADouble.
    return item >= 0 && item <= 2 ? TArrowStyle(item) : TArrowStyle::ADouble;
}

QString ShapeKindLabel(const QString& className)
{
    const QString lower = className.toLower();
    for (const TKindLabel& k : kKinds)
        if (lower == QLatin1String(k.LowerClass))
            return QString::fromUtf8(k.Label);
    return className;
}

QString ShapeNameLine(const TMyShape& shape)
{
    // With Info "A", Name "B" and class TMyLine the line reads "A (B/Linia)". The name edit
    // handler compares its text with this exact string, so both must keep using this function.
    return shape.Info() + QStringLiteral(" (") + shape.Name() + QLatin1Char('/') + ShapeKindLabel(shape.ClassName())
           + QLatin1Char(')');
}

// A zoom of 1.257 gives 125.7, floored to "125%".
QString ZoomText(double zoom)
{
    // The whole part; the small allowance keeps 0.29 from showing as 28 through the
    // binary form of the product.
    const double percent = std::floor(zoom * 100 + 1e-9);
    // Infinity and NaN have no defined conversion to an integer, so they leave before the cast and
    // show a bare percent sign.
    if (!std::isfinite(percent))
        return QStringLiteral("%");
    return QString::number(qint64(percent)) + QLatin1Char('%');
}

bool IsHiddenParamKey(const QString& key)
{
    return key == QLatin1String("ProtID") || key == QLatin1String("MeasID") || key == QLatin1String("DbID");
}

const TMyShape* RepresentativeShape(const TMyCAD& cad, const TMyShape& first)
{
    const QString cls = first.ClassName();
    // An empty group, or one whose first child number finds no shape, falls through to the shape
    // itself, so the result is never null. Only one level is followed: a group whose first child
    // is another group returns that inner group.
    if ((cls == QLatin1String("TMyCombine") || cls == QLatin1String("TMyGroup")) && first.HasChildShapes())
        if (const TMyShape* child = cad.GetShapeByNo(first.ChildShapesNo.front()))
            return child;
    return &first;
}

bool TakesArrows(const QString& className)
{
    // The arrow handlers cast a shape to TMyLine on the strength of this answer, so a class may be
    // added only if it derives from TMyLine. The comparison is case sensitive, unlike the one for
    // kind labels.
    return className == QLatin1String("TMyLine") || className == QLatin1String("TMyPolyLine")
           || className == QLatin1String("TMyRuleLine");
}

} // namespace tarvok
