// Turning, mirroring and scaling of a shape, its own-frame measures and its size text.
// Stored points are always the turned geometry; Angle only records the sum of the turns.
#include "engine/shapes/shape.h"

#include "engine/shapes/shape_host.h"
#include "engine/shapes/shape_tree.h"
#include "platform/gdi/rounding.h"

#include <cmath>

namespace tarvok {

// Turns this shape alone; SetAngle calls it for each member of a group with the same centre. Link
// points, text point and centre turn with the outline, so they keep their places relative to it. A
// shape without points is left untouched, its angle included.
void TMyShape::RotateBy(TMyPoint Centre, double AAngle)
{
    if (ThePoints.empty())
        return;
    const float angle = Angle();
    for (int i = 0; i < GetPointsCount(); ++i)
        SetPoint(i, RotateMyPoint(GetPoint(i), Centre, AAngle));
    for (TMyPoint& p : LinkPoints)
        p = RotateMyPoint(p, Centre, AAngle);
    TextOutPoint = RotateMyPoint(TextOutPoint, Centre, AAngle);
    CenterPoint = RotateMyPoint(CenterPoint, Centre, AAngle);
    // The sum is formed in double and narrowed once, then brought into range by NormalizeAngle.
    FAngle = float(double(angle) + AAngle);
    NormalizeAngle(FAngle);
}

// For a shape with points, v is a further turn, not a final angle: at 0.5, a v of 0.25 gives 0.75.
// Only a shape without points stores v as it is.
void TMyShape::SetAngle(float v)
{
    if (ThePoints.empty()) {
        FAngle = v;
        return;
    }
    // The whole group turns about one centre: that of the top-level shape.
    const TMyPoint centre = TopLevelShape()->GetCenterPoint();
    // A lock holds back only the shape that has it: descendants of a locked shape still turn. The
    // centre was read once beforehand, so every member uses the same one.
    if (!FLocked)
        RotateBy(centre, v);
    for (TMyShape* d : CollectDescendants(Host(), *this, TTreeOrder::ParentFirst))
        if (!d->FLocked)
            d->RotateBy(centre, v);
}

// Mirrors this shape alone, about the vertical line through the top-level shape's centre: with c =
// 100, x = 130 becomes 70.
void TMyShape::FlipHoriz()
{
    const double c = TopLevelShape()->GetCenterPoint().X;
    const float angle = Angle();
    for (int i = 0; i < GetPointsCount(); ++i)
        SetPointX(i, float(2 * c - GetPoint(i).X));
    for (TMyPoint& p : LinkPoints)
        p.X = float(2 * c - p.X);
    CenterPoint.X = float(2 * c - CenterPoint.X);
    TextOutPoint.X = float(2 * c - TextOutPoint.X);
    // A direction at angle a, mirrored left to right, points at pi - a. An unturned shape stays at
    // 0.
    if (angle != 0)
        FAngle = float(kPi - angle);
    FIsFlipHorz = !FIsFlipHorz;
    Changed();
}

void TMyShape::FlipVert()
{
    const double c = TopLevelShape()->GetCenterPoint().Y;
    const float angle = Angle();
    for (int i = 0; i < GetPointsCount(); ++i)
        SetPointY(i, float(2 * c - GetPoint(i).Y));
    for (TMyPoint& p : LinkPoints)
        p.Y = float(2 * c - p.Y);
    CenterPoint.Y = float(2 * c - CenterPoint.Y);
    TextOutPoint.Y = float(2 * c - TextOutPoint.Y);
    // Mirroring top to bottom reverses only the vertical part of a direction, hence the plain sign
    // change.
    if (angle != 0)
        FAngle = -angle;
    FIsFlipVert = !FIsFlipVert;
    Changed();
}

void TMyShape::ScaleBy(TMyPoint Base, TMyPoint Centre, TMyPoint, double Sx, double Sy)
{
    // A child scales in the frame of its group when the two were turned differently.
    const float own = Angle();
    double theta = own;
    if (theta != 0 && HasParentShape()) {
        const TMyShape* top = TopLevelShape();
        if (top != this && top->Angle() != own)
            theta = top->Angle();
    }
    // Turns the point back by theta, stretches its distance from Base along the unturned axes,
    // then turns it forward again. Base is therefore read in the unturned frame: with theta 0,
    // Base.X 10 and Sx 2, x = 15 becomes 20.
    auto scale = [&](TMyPoint p) {
        TMyPoint q = RotateMyPoint(p, Centre, -theta);
        q.X = float(Base.X + (double(q.X) - Base.X) * Sx);
        q.Y = float(Base.Y + (double(q.Y) - Base.Y) * Sy);
        return RotateMyPoint(q, Centre, theta);
    };
    for (TMyPoint& p : LinkPoints)
        p = scale(p);
    for (int i = 0; i < GetPointsCount(); ++i)
        SetPoint(i, scale(GetPoint(i)));
    TextOutPoint = scale(TextOutPoint);
    // Computed anew instead of going through scale, so it has to follow the loop that moves the
    // points.
    CenterPoint = ComputeCenterPoint(4);
}

namespace {
// Undoes the recorded turn before measuring; otherwise a 100 by 50 box turned a quarter would
// measure 50 by 100.
TMyRect ownFrameBounds(const TMyShape& s)
{
    TArrMyPoint turned;
    turned.reserve(size_t(s.GetPointsCount()));
    for (int i = 0; i < s.GetPointsCount(); ++i)
        turned.push_back(RotateMyPoint(s.GetPoint(i), s.CenterPoint, -double(s.Angle())));
    return MyPointsBounds(turned);
}
} // namespace

float TMyShape::GetMyWidth() const
{
    const TMyRect b = ownFrameBounds(*this);
    return b.Right - b.Left;
}

float TMyShape::GetMyHeight() const
{
    const TMyRect b = ownFrameBounds(*this);
    return b.Bottom - b.Top;
}

double TMyShape::GetRotateAngle(TMyPoint From, TMyPoint To, bool Snap, TMyPoint Centre) const
{
    double r = VectorAngle(To, Centre) - VectorAngle(From, Centre);
    const int K = Host().RotateConstraintDegree();
    // Snaps the turn, not the resulting angle, to whole steps of K degrees: with K = 15, 37
    // degrees is 2.47 steps, so 30. The K > 0 test also keeps the division defined.
    if (Snap && K > 0) {
        const double degrees = r * 180.0 / kPi;
        r = double(Round(degrees / K)) * K * kPi / 180.0;
    }
    return r;
}

QString TMyShape::GetSizeText(TPoint From, TPoint To)
{
    return LengthText(PointDistance(PointToMyPoint(From), PointToMyPoint(To)));
}

QString TMyShape::LengthText(double d) const
{
    const TShapeHost& host = Host();
    const double ppi = host.PPI() > 0 ? host.PPI() : 96;
    // With ratio and zoom 1 and 96 ppi, d = 192 gives 2 inches, shown as 50.80 mm, 5.08 cm or 192
    // pixels.
    const double inches = (host.Ratio() / host.Zoom()) * (d / ppi);
    const double mm = inches * 25.4;
    // Numbers right-aligned in nine characters, always with a period.
    switch (host.TheUNIT()) {
    case TUnits::pixel: return QString::asprintf("%9.0f", inches * ppi) + QStringLiteral(" pixel(s)");
    case TUnits::mm: return QString::asprintf("%9.2f", mm) + QStringLiteral(" mm");
    case TUnits::cm: return QString::asprintf("%9.2f", mm / 10) + QStringLiteral(" cm");
    case TUnits::dm: return QString::asprintf("%9.2f", mm / 100) + QStringLiteral(" dm");
    case TUnits::m: return QString::asprintf("%9.2f", mm / 1000) + QStringLiteral(" m");
    case TUnits::inch: return QString::asprintf("%9.2f", inches) + QStringLiteral(" in");
    }
    return QString();
}

} // namespace tarvok
