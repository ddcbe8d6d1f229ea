// What the transform dialog computes, kept apart from its widgets: the real size of the
// shape at the drawing scale, the four size and percentage boxes kept consistent with
// each other, the check of the wanted size, and the frame the shape takes about the fixed
// reference point.
#pragma once

#include "engine/shapes/geometry.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tarvok {

enum class TTransformUnit { Millimetres = 0, Metres = 1 };

// Real millimetres per drawing unit at the drawing scale 1:ratio.
double TransformMillimetresPerUnit(double ratio, double zoom, uint32_t pageWidthMm, int pixelWidth);

class TTransformModel {
public:
    // The size of the shape in real millimetres; a new showing resets both percentages to
    // 100, while the unit and the proportional switch keep their state.
    void Reset(float currentWidth, float currentHeight);
    void SetUnit(TTransformUnit unit);
    void SetProportional(bool on) { FProportional = on; }

    // Each box's change handler; the others follow.
    void SetPercentWidth(double v);
    void SetPercentHeight(double v);
    void SetWidth(double v);
    void SetHeight(double v);

    float CurrentWidth() const { return FCurrentWidth; }
    float CurrentHeight() const { return FCurrentHeight; }
    TTransformUnit Unit() const { return FUnit; }
    bool Proportional() const { return FProportional; }
    double Width() const { return FWidth; }   // in the unit
    double Height() const { return FHeight; } // in the unit
    double PercentWidth() const { return FPercentWidth; }
    double PercentHeight() const { return FPercentHeight; }
    int Decimals() const { return FUnit == TTransformUnit::Metres ? 3 : 1; }
    // "Obecny rozmiar: ..." in the unit.
    QString SizeText() const;

private:
    double UnitFactor() const { return FUnit == TTransformUnit::Metres ? 1000.0 : 1.0; }

    float FCurrentWidth = 0;
    float FCurrentHeight = 0;
    TTransformUnit FUnit = TTransformUnit::Millimetres;
    bool FProportional = true;
    double FWidth = 0;
    double FHeight = 0;
    double FPercentWidth = 100;
    double FPercentHeight = 100;
};

// The scale factors the percentages ask for. A side of zero length keeps factor 1, as no
// percentage changes it. Refused (with the reason) below 0.1 % or above 1000 % of the
// current size, where the shape would vanish or leave every sensible page.
struct TTransformScale {
    double Sx = 1;
    double Sy = 1;
    QString Error; // empty when accepted
    bool Ok() const { return Error.isEmpty(); }
};
TTransformScale CheckTransformScale(double percentWidth, double percentHeight, float currentWidth, float currentHeight);

// The reference points of the dialog: 0 top-left, 1 middle-left, 2 bottom-left, 3
// top-centre, 4 centre, 5 bottom-centre, 6 top-right, 7 middle-right, 8 bottom-right.
inline constexpr int kReferencePointCount = 9;
std::optional<TMyPoint> TransformReferencePoint(const TMyRect& frame, int item);
// The frame scaled by sx, sy so that the reference point stays where it is; none for an
// item outside 0..8.
std::optional<TMyRect> TransformedFrame(const TMyRect& frame, double sx, double sy, int item);

} // namespace tarvok
