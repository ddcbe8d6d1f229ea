// The text box: its copy, its mirroring, its painting (frame, lines or information line,
// filled or outlined), the pixels that painting reaches, and the fits of the box to its text.
// Layout rules live in text_layout.cpp.
#include "engine/shapes/text_box.h"

#include "engine/shapes/shape_host.h"
#include "engine/shapes/shape_paint.h"
#include "platform/gdi/canvas.h"
#include "platform/gdi/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace tarvok {

// ---- copies ----

void TMyText::copyText(const TMyShape& Source)
{
    const auto* t = dynamic_cast<const TMyText*>(&Source);
    if (!t)
        return;
    FIsBorder = t->FIsBorder;
    FIsSolid = t->FIsSolid;
    FLines = t->FLines;
    FHAlignment = t->FHAlignment;
    FVAlignment = t->FVAlignment;
    FWordWrap = t->FWordWrap;
}

void TMyText::Assign(const TMyShape& Source)
{
    if (&Source == this)
        return;
    TMyRectangle::Assign(Source);
    copyText(Source);
}

void TMyText::AssignWithoutRelation(const TMyShape& Source)
{
    if (&Source == this)
        return;
    TMyRectangle::AssignWithoutRelation(Source);
    copyText(Source);
}

// ---- mirroring ----

void TMyText::FlipHoriz()
{
    TMyRectangle::FlipHoriz();
    if (ThePoints.size() >= 4) {
        std::swap(ThePoints[0], ThePoints[1]);
        std::swap(ThePoints[2], ThePoints[3]);
    }
    // The mirrored text runs the other way: its frame is the mirrored one turned by half a turn.
    if (FAngle != 0) {
        FAngle = float(double(FAngle) + kPi);
        NormalizeAngle(FAngle);
    }
}

void TMyText::FlipVert()
{
    TMyRectangle::FlipVert();
    if (ThePoints.size() >= 4) {
        std::swap(ThePoints[0], ThePoints[3]);
        std::swap(ThePoints[1], ThePoints[2]);
    }
    if (FAngle != 0) {
        FAngle = float(double(FAngle) + kTwoPi);
        NormalizeAngle(FAngle);
    }
}

// ---- layout ----

TTextFrame TMyText::TextFrame() const
{
    const double zoom = Host().Zoom();
    TTextFrame f;
    // A text in a group turns about the group's centre, as the group turned it.
    const TMyShape* top = HasParentShape() ? TopLevelShape() : this;
    f.Centre = top->GetCenterPointInZoom();
    f.Angle = FAngle;
    f.Origin = RotateMyPoint(GetPointInZoom(0), f.Centre, -f.Angle);
    f.W = Round(double(GetMyWidth()) * zoom);
    f.H = Round(double(GetMyHeight()) * zoom);
    return f;
}

QTransform TMyText::InfoLineMirror(const TPlacedTextLine& line, const TTextFrame& f) const
{
    if (!FIsFlipHorz && !FIsFlipVert)
        return QTransform();
    const double c = std::cos(f.Angle), s = std::sin(f.Angle);
    // The centre of the cell as written: from its rounded corner, turned with the text.
    const double hw = line.Extent.cx / 2.0, hh = line.Extent.cy / 2.0;
    const double mx = line.At.X + c * hw - s * hh, my = line.At.Y + s * hw + c * hh;
    // Into the box's own frame about that centre, mirrored there, and back.
    const QTransform toFrame = QTransform::fromTranslate(-mx, -my) * QTransform(c, -s, s, c, 0, 0);
    const QTransform mirror = QTransform::fromScale(FIsFlipHorz ? -1 : 1, FIsFlipVert ? -1 : 1);
    const QTransform back = QTransform(c, s, -s, c, 0, 0) * QTransform::fromTranslate(mx, my);
    return toFrame * mirror * back;
}

void TMyText::WriteInfoLine(TCanvas& C, const TTextFrame& f, bool withSpacingAndMirror) const
{
    if (FInfo.isEmpty())
        return;
    const double zoom = Host().Zoom();
    const int32_t oldExtra = C.TextCharacterExtra();
    if (withSpacingAndMirror)
        C.SetTextCharacterExtra(FCharacterSpace);
    // Measured with the spacing, so that the spaced line is the one centred.
    const TPlacedTextLine line = PlaceCentredTextLine(FInfo, f, [&](const QString& t) {
        return MeasureRotatedText(C, t, zoom, FAngle, FFont);
    });
    const QTransform mirror = withSpacingAndMirror ? InfoLineMirror(line, f) : QTransform();
    if (mirror.isIdentity()) {
        DrawRotatedText(C, line.At.X, line.At.Y, zoom, FAngle, FFont, line.Text);
    } else {
        const QTransform world = C.WorldTransform();
        C.SetWorldTransform(mirror * world);
        DrawRotatedText(C, line.At.X, line.At.Y, zoom, FAngle, FFont, line.Text);
        C.SetWorldTransform(world);
    }
    if (withSpacingAndMirror)
        C.SetTextCharacterExtra(oldExtra);
}

void TMyText::WriteText(TCanvas& C, bool withSpacingAndMirror) const
{
    const TTextFrame f = TextFrame();
    if (FLines.isEmpty()) {
        WriteInfoLine(C, f, withSpacingAndMirror);
        return;
    }
    const double zoom = Host().Zoom();
    // Text too small to show writes nothing.
    if (!RotatedTextVisible(FFont, zoom))
        return;
    std::vector<TPlacedTextLine> once;
    for (const TPlacedTextLine& line : placedLines(C, f, once))
        DrawRotatedText(C, line.At.X, line.At.Y, zoom, FAngle, FFont, line.Text);
}

const std::vector<TPlacedTextLine>& TMyText::placedLines(const TCanvas& ACanvas, const TTextFrame& f,
                                                         std::vector<TPlacedTextLine>& AOnce) const
{
    // Measured in the font the lines are written in (always smoothed), not in whatever
    // quality the shape painted before left on the canvas: the layout then holds across
    // canvases and across the bounds and the painting.
    TLogFont lf = RotatedTextFont(ACanvas.LogFont(), FFont, Host().Zoom(), FAngle);
    lf.Quality = ANTIALIASED_QUALITY;
    const TTextMeasurer& measurer = ACanvas.TextMeasurer();
    const int32_t extra = ACanvas.TextCharacterExtra();
    if (measurer.Estimates()) {
        const TTextMeasure measure = [&](const QString& t) { return measurer.Extent(lf, t, extra); };
        AOnce = PlaceTextLines(FWordWrap ? WrapTextLines(FLines, f.W, measure) : FLines, FHAlignment, FVAlignment, f,
                               measure);
        return AOnce;
    }
    TLayoutMemo& m = m_layout.Get();
    const bool sameFrame = m.Frame.Centre == f.Centre && m.Frame.Origin == f.Origin && m.Frame.W == f.W
                           && m.Frame.H == f.H && m.Frame.Angle == f.Angle;
    if (!m.Valid || !sameFrame || m.Measurer != &measurer || m.Extra != extra || !(m.Font == lf) || m.Wrap != FWordWrap
        || m.H != FHAlignment || m.V != FVAlignment || m.Lines != FLines) {
        const TTextMeasure measure = [&](const QString& t) { return measurer.Extent(lf, t, extra); };
        m.Placed = PlaceTextLines(FWordWrap ? WrapTextLines(FLines, f.W, measure) : FLines, FHAlignment, FVAlignment, f,
                                  measure);
        m.Lines = FLines;
        m.Wrap = FWordWrap;
        m.H = FHAlignment;
        m.V = FVAlignment;
        m.Frame = f;
        m.Font = lf;
        m.Measurer = &measurer;
        m.Extra = extra;
        m.Valid = true;
    }
    return m.Placed;
}

// ---- painting ----

void TMyText::Draw(TCanvas& MyCanvas)
{
    if (ThePoints.empty())
        return;
    SetCanvasStyle(MyCanvas);
    // The frame and background are those of a plain rectangle (which leaves the text to us).
    if (FIsBorder)
        TMyRectangle::Draw(MyCanvas);
    // Outlined glyphs: the text goes into a path that the canvas pen strokes.
    if (!FIsSolid)
        MyCanvas.BeginPath();
    WriteText(MyCanvas, true);
    if (!FIsSolid) {
        MyCanvas.EndPath();
        MyCanvas.StrokePath();
    }
}


TRect TMyText::GetPaintedBounds(const TCanvas& ACanvas) const
{
    TRect r = TMyShape::GetPaintedBounds(ACanvas);
    const double zoom = Host().Zoom();
    if (ThePoints.empty() || !RotatedTextVisible(FFont, zoom))
        return r;
    const TLogFont lf = RotatedTextFont(ACanvas.LogFont(), FFont, zoom, FAngle);
    const TTextMeasurer& measurer = ACanvas.TextMeasurer();
    const auto measureWith = [&](int32_t extra) -> TTextMeasure {
        return [&measurer, &lf, extra](const QString& t) { return measurer.Extent(lf, t, extra); };
    };
    const TTextFrame f = TextFrame();
    std::vector<TPlacedTextLine> once;
    const std::vector<TPlacedTextLine>* placed = &once;
    if (!FLines.isEmpty()) {
        placed = &placedLines(ACanvas, f, once);
    } else if (!FInfo.isEmpty()) {
        once.push_back(PlaceCentredTextLine(FInfo, f, measureWith(FCharacterSpace)));
    }
    // Glyphs overhang their cells (italics, accents, smoothing), outlines by the pen too.
    const int32_t grow = int32_t(std::min<int64_t>(2 + std::abs(int64_t(lf.Height)) / 2 + (FIsSolid ? 0 : PenGrow(FPen.Width(), false)),
                                                   int64_t(kPixelLimit) / 2));
    for (const TPlacedTextLine& line : *placed) {
        if (line.Text.isEmpty())
            continue;
        const std::vector<TMyPoint> corners = PlacedLineCorners(line, f);
        double l = corners[0].X, t = corners[0].Y, rr = l, b = t;
        for (const TMyPoint& p : corners) {
            l = std::min(l, double(p.X));
            t = std::min(t, double(p.Y));
            rr = std::max(rr, double(p.X));
            b = std::max(b, double(p.Y));
        }
        // The line is written at its rounded corner: half a pixel either way.
        r = r.United(TRect(ClampedFloor(l) - grow - 1, ClampedFloor(t) - grow - 1, ClampedCeil(rr) + grow + 2,
                            ClampedCeil(b) + grow + 2));
    }
    return r;
}

// ---- fitting the box to its text ----

void TMyText::reCaclpoints(TCanvas& ACanvas)
{
    if (ThePoints.size() < 4)
        return;
    const float angle = FAngle;
    RotateBy(GetCenterPoint(), -double(angle));
    const TSize e = MeasureRotatedText(ACanvas, FInfo, 1, 0, FFont);
    const TMyPoint p0 = ThePoints[0];
    ThePoints[1] = {float(double(p0.X) + e.cx), p0.Y};
    ThePoints[2] = {float(double(p0.X) + e.cx), float(double(p0.Y) + e.cy)};
    ThePoints[3] = {p0.X, float(double(p0.Y) + e.cy)};
    RotateBy(GetCenterPoint(), double(angle));
    FAngle = angle;
    CenterPoint = ComputeCenterPoint(4);
}

void TMyText::reCaclpoints3(TCanvas& ACanvas, double AAngle)
{
    if (ThePoints.size() < 4)
        return;
    const float angle = FAngle;
    RotateBy(CenterPoint, -AAngle);
    const TSize e = MeasureRotatedText(ACanvas, FInfo, 1, 0, FFont);
    const TMyPoint p3 = ThePoints[3];
    ThePoints[0] = {p3.X, float(double(p3.Y) - e.cy)};
    ThePoints[1] = {float(double(ThePoints[0].X) + e.cx), ThePoints[0].Y};
    ThePoints[2] = {ThePoints[1].X, float(double(ThePoints[1].Y) + e.cy)};
    RotateBy(GetCenterPoint(), AAngle);
    FAngle = angle;
    CenterPoint = ComputeCenterPoint(4);
}

TPathData TMyText::GetPathPoints(TCanvas& ACanvas) const
{
    if (ThePoints.empty())
        return {};
    ACanvas.BeginPath();
    WriteText(ACanvas, false);
    ACanvas.EndPath();
    ACanvas.FlattenPath();
    TPathData data = ACanvas.GetPath();
    ACanvas.AbortPath();
    return data;
}

} // namespace tarvok
