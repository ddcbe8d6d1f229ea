// The dimension line's painting: the line and its heads as a line paints them, then the
// ticks and the label, both placed in the frame of the line laid horizontal about its
// centre and turned back, so that they follow the line at any slope.
#include "engine/shapes/rule_line.h"

#include "engine/shapes/shape_host.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/shape_pixels.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/text_measurer.h"

#include <algorithm>
#include <cmath>

namespace tarvok {

namespace {

// Half the length of a tick in pixels, the same at every zoom.
constexpr float kTickHalf = 10;
// Pixels between the line and the bottom of its label.
constexpr int kLabelGap = 3;

TRect Join(const TRect& a, const TRect& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

TRect BoxOf(std::initializer_list<TPoint> pts, int grow)
{
    TRect r(pts.begin()->X, pts.begin()->Y, pts.begin()->X, pts.begin()->Y);
    for (const TPoint& p : pts)
        r = {std::min(r.Left, p.X), std::min(r.Top, p.Y), std::max(r.Right, p.X), std::max(r.Bottom, p.Y)};
    return GrownBox(r.Left, r.Top, r.Right, r.Bottom, grow);
}

} // namespace

TMyRuleLine::TMyRuleLine(TShapeHost* AOwner) : TMyLine(AOwner)
{
    FFont.SetSize(8);
    FArrowAngle = 10;
    FArrowLength = 20;
    FArrowStyle = TArrowStyle::ADouble;
}

void TMyRuleLine::copyRule(const TMyShape& Source)
{
    const auto* rule = dynamic_cast<const TMyRuleLine*>(&Source);
    if (!rule || rule == this)
        return;
    FShowUserInfo = rule->FShowUserInfo;
    FTickStyle = rule->FTickStyle;
    FUserInfo = rule->FUserInfo;
}

void TMyRuleLine::Assign(const TMyShape& Source)
{
    TMyLine::Assign(Source);
    copyRule(Source);
}

void TMyRuleLine::AssignWithoutRelation(const TMyShape& Source)
{
    TMyLine::AssignWithoutRelation(Source);
    copyRule(Source);
}

double TMyRuleLine::LabelAngle() const
{
    if (GetPointsCount() < 2)
        return 0;
    // In double, as the angle was computed: a line straight down is exactly pi/2, which
    // a float rounds upwards, past the test, and the label would turn over.
    double angle = std::fmod(VectorAngle(GetPointInZoom(1), GetPointInZoom(0)), 2 * kPi);
    if (!std::isfinite(angle))
        return 0;
    if (angle < 0)
        angle += 2 * kPi;
    if (angle > kPi / 2 && angle < 3 * kPi / 2)
        angle += kPi;
    return angle;
}

std::array<TMyPoint, 2> TMyRuleLine::LaidEnds() const
{
    const TMyPoint c = GetCenterPointInZoom();
    const double a = LabelAngle();
    return {RotateMyPoint(GetPointInZoom(0), c, -a), RotateMyPoint(GetPointInZoom(1), c, -a)};
}

QString TMyRuleLine::LabelText() const
{
    if (FShowUserInfo)
        return FUserInfo;
    if (GetPointsCount() < 2)
        return QString();
    // The length of the drawing's own points, not of the ends rounded to screen pixels: a
    // dimension states a length, the same at every zoom. The unit text is padded for
    // columns; a label is centred on its own width.
    const TMyPoint a = GetPoint(0), b = GetPoint(1);
    return LengthText(std::hypot(double(b.X) - a.X, double(b.Y) - a.Y) * Host().Zoom()).trimmed();
}

std::array<TPoint, 4> TMyRuleLine::TickPixels() const
{
    const std::array<TMyPoint, 2> e = LaidEnds();
    const TMyPoint c = GetCenterPointInZoom();
    const double a = LabelAngle();
    std::array<TPoint, 4> out;
    for (size_t i = 0; i < 2; ++i) {
        out[2 * i] = MyPointToPoint(RotateMyPoint({e[i].X, e[i].Y - kTickHalf}, c, a));
        out[2 * i + 1] = MyPointToPoint(RotateMyPoint({e[i].X, e[i].Y + kTickHalf}, c, a));
    }
    return out;
}

TPoint TMyRuleLine::LabelOrigin(TSize AExtent) const
{
    const std::array<TMyPoint, 2> e = LaidEnds();
    const double len = std::hypot(double(e[0].X) - e[1].X, double(e[0].Y) - e[1].Y);
    const double x = (len - AExtent.cx) / 2 + std::min(e[0].X, e[1].X);
    const double y = double(e[0].Y) - AExtent.cy - kLabelGap;
    return MyPointToPoint(RotateMyPoint({float(x), float(y)}, GetCenterPointInZoom(), LabelAngle()));
}

const QString& TMyRuleLine::modelInfo() const
{
    if (FShowUserInfo || GetPointsCount() < 2)
        return FInfo;
    m_measured = LabelText();
    return m_measured;
}

void TMyRuleLine::SetShowUserInfo(bool v)
{
    if (v && !FShowUserInfo && !m_measured.isEmpty())
        FInfo = m_measured;
    FShowUserInfo = v;
}

void TMyRuleLine::Draw(TCanvas& MyCanvas)
{
    SetCanvasStyle(MyCanvas);
    SelectGeometricPen(MyCanvas, FPen.Style(), FPen.Width(), FPen.Color());
    const int n = GetPointsCount();
    for (int i = 0; i + 1 < n; ++i)
        DrawSegment(MyCanvas, GetPointInZoom(i), GetPointInZoom(i + 1));
    if (n >= 2 && FTickStyle == TTickStyle::tsLine) {
        const std::array<TPoint, 4> t = TickPixels();
        for (size_t i = 0; i < 4; i += 2) {
            MyCanvas.MoveTo(t[i].X, t[i].Y);
            MyCanvas.LineTo(t[i + 1].X, t[i + 1].Y);
        }
    }
    if (n >= 2) {
        SetArrowCanvas(MyCanvas);
        if (FArrowStyle == TArrowStyle::ALeft || FArrowStyle == TArrowStyle::ADouble)
            DrawArrow(MyCanvas, GetPointInZoom(n - 1), GetPointInZoom(n - 2));
        if (FArrowStyle == TArrowStyle::ARight || FArrowStyle == TArrowStyle::ADouble)
            DrawArrow(MyCanvas, GetPointInZoom(0), GetPointInZoom(1));
        const QString text = LabelText();
        if (!text.isEmpty()) {
            const double zoom = Host().Zoom();
            const TSize extent = MeasureRotatedText(MyCanvas, text, zoom, 0, FFont);
            const TPoint at = LabelOrigin(extent);
            DrawRotatedText(MyCanvas, at.X, at.Y, zoom, LabelAngle(), FFont, text);
        }
    }
    MyCanvas.ReleaseGeometricPen();
}

TRect TMyRuleLine::GetPaintedBounds(const TCanvas& ACanvas) const
{
    TRect r = TMyLine::GetPaintedBounds(ACanvas);
    if (GetPointsCount() < 2)
        return r;
    const int grow = PenGrow(FPen.Width(), false);
    if (FTickStyle == TTickStyle::tsLine) {
        const std::array<TPoint, 4> t = TickPixels();
        r = Join(r, BoxOf({t[0], t[1], t[2], t[3]}, grow));
    }
    const QString text = LabelText();
    const double zoom = Host().Zoom();
    if (text.isEmpty() || !RotatedTextVisible(FFont, zoom))
        return r;
    const TLogFont lf = RotatedTextFont(ACanvas.LogFont(), FFont, zoom, 0);
    const TSize ext = ACanvas.TextMeasurer().Extent(lf, text, ACanvas.TextCharacterExtra());
    // The label's cell turned with the line about its top-left corner.
    const TPoint o = LabelOrigin(ext);
    const double a = LabelAngle();
    const TMyPoint origin = PointToMyPoint(o);
    auto corner = [&](double dx, double dy) {
        return MyPointToPoint(RotateMyPoint({float(o.X + dx), float(o.Y + dy)}, origin, a));
    };
    const int glyphs = int(std::min<int64_t>(2 + std::abs(int64_t(lf.Height)) / 2, int64_t(kPixelLimit) / 2));
    return Join(r, BoxOf({corner(0, 0), corner(ext.cx, 0), corner(ext.cx, ext.cy), corner(0, ext.cy)}, glyphs));
}

} // namespace tarvok
