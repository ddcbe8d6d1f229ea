/*
 * Does the arithmetic behind a resize: keeps wanted sizes and percentages in agreement, checks the
 * percentages, and places the reference point and the scaled frame. The current size stays in
 * millimetres, and only the wanted sizes are held in the chosen unit. Each setter takes one value
 * as given and derives the rest.
 */
#include "app/panels/transform_model.h"

#include <cmath>

namespace tarvok {

namespace {

// The model works at 96 pixels per inch whatever the screen.
constexpr double kModelPpi = 96.0;

// A side of zero length gives 0 here instead of an infinity or NaN.
double Ratio(double part, double whole) { return whole == 0 ? 0 : part / whole; }

} // namespace

double TransformMillimetresPerUnit(double ratio, double zoom, uint32_t pageWidthMm, int pixelWidth)
{
    // The control is as wide as the page at the current zoom; before it has a size, the
    // fixed model resolution gives the same answer.
    if (pixelWidth <= 0 || !(zoom > 0) || pageWidthMm == 0)
        return ratio * 25.4 / kModelPpi;
    // At 1:100 and zoom 1, a 210 mm page 794 pixels wide gives about 26.45 mm per unit; the
    // fallback gives 26.46.
    return ratio * zoom * double(pageWidthMm) / pixelWidth;
}

void TTransformModel::Reset(float currentWidth, float currentHeight)
{
    FCurrentWidth = currentWidth;
    FCurrentHeight = currentHeight;
    FPercentWidth = 100;
    FPercentHeight = 100;
    FWidth = FCurrentWidth / UnitFactor();
    FHeight = FCurrentHeight / UnitFactor();
}

void TTransformModel::SetUnit(TTransformUnit unit)
{
    FUnit = unit;
    // Worked out from the percentage, not from the old size, so switching units back and forth
    // adds no drift: 300 mm at 50 % is 150 mm or 0.15 m.
    FWidth = FCurrentWidth * FPercentWidth / (100 * UnitFactor());
    FHeight = FCurrentHeight * FPercentHeight / (100 * UnitFactor());
}

void TTransformModel::SetPercentWidth(double v)
{
    FPercentWidth = v;
    FWidth = FCurrentWidth * FPercentWidth / (UnitFactor() * 100);
    if (FProportional) {
        FPercentHeight = FPercentWidth;
        FHeight = FCurrentHeight * FPercentHeight / (UnitFactor() * 100);
    }
}

void TTransformModel::SetPercentHeight(double v)
{
    FPercentHeight = v;
    FHeight = FCurrentHeight * FPercentHeight / (UnitFactor() * 100);
    if (FProportional) {
        FPercentWidth = FPercentHeight;
        FWidth = FCurrentWidth * FPercentWidth / (UnitFactor() * 100);
    }
}

void TTransformModel::SetWidth(double v)
{
    FWidth = v;
    FPercentWidth = Ratio(FWidth * 100 * UnitFactor(), FCurrentWidth);
    if (FProportional) {
        // The unit cancels out here. For 300 x 200 mm, a width of 150 gives a height of 100, and
        // both percentages become 50.
        FHeight = Ratio(FWidth * FCurrentHeight, FCurrentWidth);
        FPercentHeight = Ratio(FHeight * 100 * UnitFactor(), FCurrentHeight);
    }
}

void TTransformModel::SetHeight(double v)
{
    FHeight = v;
    FPercentHeight = Ratio(FHeight * 100 * UnitFactor(), FCurrentHeight);
    if (FProportional) {
        FWidth = Ratio(FHeight * FCurrentWidth, FCurrentHeight);
        FPercentWidth = Ratio(FWidth * 100 * UnitFactor(), FCurrentWidth);
    }
}

QString TTransformModel::SizeText() const
{
    if (FUnit == TTransformUnit::Metres)
        return QString::asprintf("Obecny rozmiar: %.3f x %.3f m", FCurrentWidth / 1000.0, FCurrentHeight / 1000.0);
    return QString::asprintf("Obecny rozmiar: %.1f x %.1f mm", double(FCurrentWidth), double(FCurrentHeight));
}

TTransformScale CheckTransformScale(double percentWidth, double percentHeight, float currentWidth, float currentHeight)
{
    TTransformScale out;
    const auto factor = [&out](double percent, float current) {
        if (current == 0)
            return 1.0;
        // NaN would pass both comparisons, so finiteness is tested first.
        if (!std::isfinite(percent) || percent < 0.1 || percent > 1000)
            out.Error = QStringLiteral("Nowy rozmiar musi wynosić od 0.1% do 1000% rozmiaru obecnego.");
        return percent / 100;
    };
    out.Sx = factor(percentWidth, currentWidth);
    out.Sy = factor(percentHeight, currentHeight);
    // One refused side resets both factors, so a caller never gets half a scale.
    if (!out.Ok())
        out.Sx = out.Sy = 1;
    return out;
}

std::optional<TMyPoint> TransformReferencePoint(const TMyRect& frame, int item)
{
    if (item < 0 || item >= kReferencePointCount)
        return std::nullopt;
    // Three columns filled top to bottom, column after column.
    const int column = item / 3;
    const int row = item % 3;
    // Adding in double keeps the midpoint from losing digits to float rounding.
    const double xs[] = {frame.Left, (double(frame.Left) + frame.Right) / 2, frame.Right};
    const double ys[] = {frame.Top, (double(frame.Top) + frame.Bottom) / 2, frame.Bottom};
    return TMyPoint{float(xs[column]), float(ys[row])};
}

std::optional<TMyRect> TransformedFrame(const TMyRect& frame, double sx, double sy, int item)
{
    const std::optional<TMyPoint> fixed = TransformReferencePoint(frame, item);
    if (!fixed)
        return std::nullopt;
    // Scales the distance from the fixed point: with that point at 10 and factor 2, an edge at 30
    // moves to 50, and one at 10 stays.
    const auto x = [&](float v) { return float(fixed->X + (double(v) - fixed->X) * sx); };
    const auto y = [&](float v) { return float(fixed->Y + (double(v) - fixed->Y) * sy); };
    return TMyRect{x(frame.Left), y(frame.Top), x(frame.Right), y(frame.Bottom)};
}

} // namespace tarvok
