// The drawing calls of the metafile writer: figures, paths, region fills, bitmaps and text.
#include "platform/gdi/emf_writer.h"

#include "platform/gdi/emf_records.h"
#include "platform/gdi/rounding.h"
#include "platform/gdi/text_measurer.h"

#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>

#include <uemf.h>

namespace tarvok {

using namespace emf;

namespace {

// Per-character advances are measured as prefix widths (kerning kept) up to this length;
// longer lines take the width of each character alone, so that measuring stays linear.
constexpr qsizetype kMaxPrefixMeasured = 256;
// A picture whose transparent colour is scattered finer than this many rectangles is drawn
// whole: leaving its pixels out would cost more than the metafile may hold.
constexpr size_t kMaxOpaqueRects = 100000;

// Gives the device pixels a shape may touch, outline included. Control points of curves can be
// treated like corners, because a Bézier curve stays inside their hull. With a pen 4 wide that is
// not thin, a mitred outline grows the box by 4 * 2.5 + 1 = 11 on each side, other joins by 4 *
// 0.5 + 1 = 3.
QRect PointsBounds(const std::vector<QPointF>& pts, const TPenState& pen, bool stroke)
{
    if (pts.empty())
        return QRect();
    const QRectF e = PointsExtent(pts);
    const double l = e.left(), r = e.right(), t = e.top(), b = e.bottom();
    // A mitred corner can reach five half widths beyond its point.
    const double grow = !stroke ? 0.0 : pen.IsThin() ? 1.0 : pen.Width * (pen.Join == TPenJoin::Miter ? 2.5 : 0.5) + 1;
    return ClampedRect(QRectF(QPointF(l - grow, t - grow), QPointF(r + grow, b + grow)));
}

// Tells whether the compact 16-bit records can hold all points. At 16 units to the pixel, x = 2000
// gives 32000 and fits, while 2048 gives 32768 and does not. One point outside sends the whole
// shape to the 32-bit form.
bool FitsShort(const std::vector<U_POINTL>& pts)
{
    return std::all_of(pts.begin(), pts.end(), [](const U_POINTL& p) {
        return p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX;
    });
}

// Call only after FitsShort has agreed: the casts would wrap a larger coordinate to the other side
// of the picture.
std::vector<U_POINT16> Shorts(const std::vector<U_POINTL>& pts)
{
    std::vector<U_POINT16> out;
    out.reserve(pts.size());
    for (const U_POINTL& p : pts)
        out.push_back(point16_set(int16_t(p.x), int16_t(p.y)));
    return out;
}

std::vector<U_POINTL> UnitsPoints(const std::vector<QPointF>& pts)
{
    std::vector<U_POINTL> out;
    out.reserve(pts.size());
    for (const QPointF& p : pts)
        out.push_back(UnitsPoint(p));
    return out;
}

// Runs of pixels that are not the transparent colour, as rectangles of image pixels; rows
// with the same runs as the row above extend its rectangles. None when there are too many.
std::optional<std::vector<QRect>> OpaqueRects(const QImage& image, uint32_t transparentRgb)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    // The transparent colour has red in its low byte, QRgb has it in the third. Red, 0x0000FF,
    // becomes the key 0xFF0000; the top byte is masked off on both sides of the comparison.
    const QRgb key = qRgb(int(transparentRgb & 0xFF), int((transparentRgb >> 8) & 0xFF), int((transparentRgb >> 16) & 0xFF)) & 0xFFFFFF;
    std::vector<QRect> out;
    // Each run is a pair of its first pixel and the one after its last.
    std::vector<std::pair<int, int>> above, runs;
    // Index in out of the first rectangle belonging to the row above. Those rectangles are the
    // tail of the list, so extending them means walking from here to the end.
    size_t aboveStart = 0;
    for (int y = 0; y < img.height(); ++y) {
        runs.clear();
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width();) {
            if ((row[x] & 0xFFFFFF) == key) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < img.width() && (row[x] & 0xFFFFFF) != key)
                ++x;
            runs.emplace_back(start, x);
        }
        // In an image 4 wide with the key colour at x = 1, a row gives the runs 0 to 1 and 2 to 4.
        // An equal second row only moves the bottoms of those two rectangles down. A row with no
        // runs ends them, and equal runs further down start new ones.
        if (y > 0 && runs == above && !runs.empty()) {
            for (size_t i = aboveStart; i < out.size(); ++i)
                out[i].setBottom(y);
            // above and aboveStart stay as they are, so a third equal row extends the same
            // rectangles.
            continue;
        }
        aboveStart = out.size();
        for (const auto& [a, b] : runs)
            out.emplace_back(a, y, b - a, 1);
        // No value means too many rectangles, which the caller must tell apart from an empty list,
        // where the whole image is transparent.
        if (out.size() > kMaxOpaqueRects)
            return std::nullopt;
        above = runs;
    }
    return out;
}

} // namespace

// Writes just the shape; the caller must have selected pen, brush and modes first. Points go out
// in logical units, the bounds in device pixels.
void TEmfWriter::Poly(TPolyKind kind, const std::vector<QPointF>& devicePoints, const QRect& bounds)
{
    const std::vector<U_POINTL> pts = UnitsPoints(devicePoints);
    const U_RECTL rb = RectL(bounds);
    const auto n = uint32_t(pts.size());
    if (FitsShort(pts)) {
        const std::vector<U_POINT16> s = Shorts(pts);
        switch (kind) {
        case TPolyKind::Polyline: Append(U_EMRPOLYLINE16_set(rb, n, s.data())); break;
        case TPolyKind::Polygon: Append(U_EMRPOLYGON16_set(rb, n, s.data())); break;
        case TPolyKind::Bezier: Append(U_EMRPOLYBEZIER16_set(rb, n, s.data())); break;
        }
        return;
    }
    switch (kind) {
    case TPolyKind::Polyline: Append(U_EMRPOLYLINE_set(rb, n, pts.data())); break;
    case TPolyKind::Polygon: Append(U_EMRPOLYGON_set(rb, n, pts.data())); break;
    case TPolyKind::Bezier: Append(U_EMRPOLYBEZIER_set(rb, n, pts.data())); break;
    }
}

// Joins all figures into one point list, with the counts telling a reader where each ends: two
// rectangles give the counts 4 and 4 and 8 points. Both callers return early when they have no
// figure.
void TEmfWriter::PolyPoly(bool closed, const std::vector<std::vector<QPointF>>& figures, const QRect& bounds)
{
    if (figures.size() == 1) {
        Poly(closed ? TPolyKind::Polygon : TPolyKind::Polyline, figures[0], bounds);
        return;
    }
    std::vector<uint32_t> counts;
    std::vector<U_POINTL> pts;
    for (const auto& f : figures) {
        counts.push_back(uint32_t(f.size()));
        for (const QPointF& p : f)
            pts.push_back(UnitsPoint(p));
    }
    const U_RECTL rb = RectL(bounds);
    const auto n = uint32_t(counts.size()), np = uint32_t(pts.size());
    if (FitsShort(pts)) {
        const std::vector<U_POINT16> s = Shorts(pts);
        Append(closed ? U_EMRPOLYPOLYGON16_set(rb, n, counts.data(), np, s.data())
                      : U_EMRPOLYPOLYLINE16_set(rb, n, counts.data(), np, s.data()));
    } else {
        Append(closed ? U_EMRPOLYPOLYGON_set(rb, n, counts.data(), np, pts.data())
                      : U_EMRPOLYPOLYLINE_set(rb, n, counts.data(), np, pts.data()));
    }
}

void TEmfWriter::Figure(const TFigureCall& c)
{
    std::vector<QPointF> pts = c.Points;
    // A Bézier chain needs one start point and three for each curve, so leftovers are cut: 9
    // points become 1 + 8 / 3 * 3 = 7. Fewer than 4 hold no curve, and the next test ends the
    // call.
    if (c.Kind == TFigureKind::PolyBezier)
        pts.resize(pts.size() < 4 ? 0 : 1 + (pts.size() - 1) / 3 * 3);
    if (pts.size() < 2 || !(c.Stroke || c.Fill))
        return;
    const bool fill = c.Kind == TFigureKind::Polygon && c.Fill;
    const QRect bounds = PointsBounds(pts, c.State.Pen, c.Stroke);
    if (fill)
        UseFillMode(c.FillRule);
    // A polygon record uses both the selected pen and the selected brush, so whichever part is not
    // wanted must be switched to its null object before the shape is written.
    Prepare(c.State, c.Stroke, fill, true);
    Include(bounds);
    Poly(c.Kind == TFigureKind::Polygon ? TPolyKind::Polygon : c.Kind == TFigureKind::Polyline ? TPolyKind::Polyline
                                                                                              : TPolyKind::Bezier,
         pts, bounds);
}

// Splits the path into figures, then writes them as one polygon or polyline record when they are
// all straight and alike, and otherwise as a path bracket that is painted at its end.
void TEmfWriter::Path(const TPathCall& c)
{
    struct TFigure {
        std::vector<QPointF> Points;
        // One entry shorter than Points: entry i - 1 says how point i is reached.
        std::vector<bool> Bezier;   // per point after the first
        bool Closed = false;
    };
    std::vector<TFigure> figures;
    const auto& pts = c.Path.Points();
    const auto& types = c.Path.Types();
    bool curves = false;
    for (size_t i = 0; i < pts.size(); ++i) {
        // The close flag is combined with the point type and has to be masked off before
        // comparing.
        const uint8_t kind = types[i] & ~PT_CLOSEFIGURE;
        if (kind == PT_MOVETO || figures.empty())
            figures.emplace_back();
        TFigure& f = figures.back();
        if (!f.Points.empty()) {
            f.Bezier.push_back(kind == PT_BEZIERTO);
            curves = curves || kind == PT_BEZIERTO;
        }
        f.Points.push_back(pts[i]);
        if (types[i] & PT_CLOSEFIGURE)
            f.Closed = true;
    }
    // A lone point, such as a move with nothing after it, draws no line and would make a polygon
    // of one point.
    std::erase_if(figures, [](const TFigure& f) { return f.Points.size() < 2; });
    if (figures.empty() || !(c.Stroke || c.Fill))
        return;
    const QRect bounds = PointsBounds(c.Path.Points(), c.State.Pen, c.Stroke);
    if (c.Fill)
        UseFillMode(c.FillRule);
    Prepare(c.State, c.Stroke, c.Fill, true);
    Include(bounds);

    const bool allClosed = std::all_of(figures.begin(), figures.end(), [](const TFigure& f) { return f.Closed; });
    const bool allOpen = std::none_of(figures.begin(), figures.end(), [](const TFigure& f) { return f.Closed; });
    // A polygon record would also outline the missing side of an open figure, and a polyline
    // record cannot fill. So open figures qualify only when there is no fill.
    if (!curves && (allClosed || (allOpen && !c.Fill))) {
        std::vector<std::vector<QPointF>> polys;
        for (TFigure& f : figures)
            polys.push_back(std::move(f.Points));
        PolyPoly(allClosed, polys, bounds);
        return;
    }
    // Curves, or open and closed figures mixed: the path bracket.
    Append(U_EMRBEGINPATH_set());
    for (const TFigure& f : figures) {
        Append(U_EMRMOVETOEX_set(UnitsPoint(f.Points[0])));
        size_t i = 1;
        while (i < f.Points.size()) {
            const bool bezier = f.Bezier[i - 1];
            std::vector<U_POINTL> run;
            // Collects neighbouring points of the same kind. The first one matches by definition,
            // so i advances on each round. A line followed by one curve gives a run of 1 point and
            // then a run of 3.
            while (i < f.Points.size() && f.Bezier[i - 1] == bezier)
                run.push_back(UnitsPoint(f.Points[i++]));
            // Each curve takes three points, so 5 are cut to 3; a run cut to nothing writes no
            // record.
            if (bezier)
                run.resize(run.size() / 3 * 3);
            if (run.empty())
                continue;
            Append(bezier ? U_EMRPOLYBEZIERTO_set(RectL(bounds), uint32_t(run.size()), run.data())
                          : U_EMRPOLYLINETO_set(RectL(bounds), uint32_t(run.size()), run.data()));
        }
        // Must precede the next move, which would leave this figure open.
        if (f.Closed)
            Append(U_EMRCLOSEFIGURE_set());
    }
    Append(U_EMRENDPATH_set());
    const U_RECTL rb = RectL(bounds);
    // The path is painted with the pen and brush that Prepare selected, and the record is chosen
    // by which of the two the call wants.
    Append(c.Fill && c.Stroke ? U_EMRSTROKEANDFILLPATH_set(rb) : c.Fill ? U_EMRFILLPATH_set(rb) : U_EMRSTROKEPATH_set(rb));
}

void TEmfWriter::Fill(const TFillCall& c)
{
    if (c.State.Brush.IsClear())
        return;
    // Cut to the picture first, so a region far larger than the canvas costs no records outside
    // it.
    const QRegion pixels = c.Region.Pixels(Bounds());
    if (pixels.isEmpty())
        return;
    // Rectangles as polygons without an outline fill exactly their pixels, in every mapping.
    std::vector<std::vector<QPointF>> rects;
    rects.reserve(size_t(pixels.rectCount()));
    for (const QRect& r : pixels) {
        // QRect's right and bottom name the last pixel, so the edges are computed from the size:
        // left 2 and width 3 give 2 to 5.
        const double l = r.left(), t = r.top(), rr = r.left() + r.width(), b = r.top() + r.height();
        rects.push_back({QPointF(l, t), QPointF(rr, t), QPointF(rr, b), QPointF(l, b)});
    }
    // No outline, since a pen would paint beyond the region. The fill rule needs no setting, as
    // the rectangles of a QRegion do not overlap.
    Prepare(c.State, false, true, c.UseMode);
    Include(pixels.boundingRect());
    PolyPoly(true, rects, pixels.boundingRect());
}

void TEmfWriter::Bitmap(const TBitmapCall& c)
{
    if (c.Image.isNull() || c.Dest.width() == 0 || c.Dest.height() == 0)
        return;
    // The picture is mirrored here rather than by negative extents, which not every reader takes.
    const bool flipX = c.Dest.width() < 0, flipY = c.Dest.height() < 0;
    const QImage image = (flipX || flipY) ? c.Image.mirrored(flipX, flipY) : c.Image;
    // Gives the same area a positive size: left 10 with width -4 becomes 6 to 10.
    const QRectF dest(std::min(c.Dest.left(), c.Dest.left() + c.Dest.width()), std::min(c.Dest.top(), c.Dest.top() + c.Dest.height()),
                      std::abs(c.Dest.width()), std::abs(c.Dest.height()));
    const QTransform& t = c.Transform;
    const QRect bounds = ClampedRect(t.mapRect(dest));
    if (!bounds.intersects(Bounds()))
        return;
    // An upright placement maps straight to logical units; anything turned, sheared or
    // mirrored goes through the world transform (world units 1/16 of a canvas pixel).
    const bool upright = t.m12() == 0 && t.m21() == 0 && t.m11() > 0 && t.m22() > 0;
    // Applies the transform here only when it is upright. At a scale of 2, x = 3 then becomes 96
    // units; a turned picture writes 48 and leaves the rest to the world transform.
    auto place = [&](QPointF p) { return upright ? UnitsPoint(t.map(p)) : UnitsPoint(p); };

    std::vector<QRect> opaque;
    if (c.TransparentRgb) {
        if (std::optional<std::vector<QRect>> rects = OpaqueRects(image, *c.TransparentRgb)) {
            if (rects->empty())
                return;
            // One rectangle covering the image means that no pixel is transparent. opaque then
            // stays empty, which below stands for drawing without an extra clip.
            if (!(rects->size() == 1 && (*rects)[0] == image.rect()))
                opaque = std::move(*rects);
        }
    }
    // Made before any record is written, so a failure leaves nothing half done.
    TDib dib = MakeDib(image);
    if (!dib.Info)
        return;
    UseClip(c.State);
    Include(bounds);
    // UseClip has to come before the save: a clip set after it would be undone by the restore
    // while m_clip still counted it as selected.
    const bool saved = !opaque.empty();
    if (saved)
        Append(U_EMRSAVEDC_set());
    // Only the offset is scaled, since world units are 1/16 pixel and the other four factors have
    // no unit: an offset of 5 becomes 80.
    if (!upright)
        Append(U_EMRSETWORLDTRANSFORM_set(xform_set(float(t.m11()), float(t.m12()), float(t.m21()), float(t.m22()),
                                                    float(t.dx() * kUnits), float(t.dy() * kUnits))));
    // Size of one image pixel on the canvas. An image 10 wide on a destination 25 wide gives 2.5,
    // so a rectangle starting at pixel 4 starts 10 from the left edge.
    const double sx = dest.width() / image.width(), sy = dest.height() / image.height();
    if (saved) {
        // The transparent pixels are left out by clipping to the others.
        std::vector<uint32_t> counts;
        std::vector<U_POINTL> pts;
        for (const QRect& r : opaque) {
            const double l = dest.left() + r.left() * sx, tp = dest.top() + r.top() * sy;
            const double rr = dest.left() + (r.left() + r.width()) * sx, b = dest.top() + (r.top() + r.height()) * sy;
            for (QPointF p : {QPointF(l, tp), QPointF(rr, tp), QPointF(rr, b), QPointF(l, b)})
                pts.push_back(place(p));
            counts.push_back(4);
        }
        // Inside the bracket the polygons are recorded as a path instead of being painted.
        Append(U_EMRBEGINPATH_set());
        Append(U_EMRPOLYPOLYGON_set(RectL(bounds), uint32_t(counts.size()), counts.data(), uint32_t(pts.size()), pts.data()));
        Append(U_EMRENDPATH_set());
        // U_RGN_AND keeps the clip already set and narrows it; a copy would let the picture show
        // outside it.
        Append(U_EMRSELECTCLIPPATH_set(U_RGN_AND));
    }
    // The extent is the difference of two converted corners rather than a converted width, so the
    // far edge lands where place puts it.
    const U_POINTL tl = place(dest.topLeft()), br = place(dest.bottomRight());
    Append(U_EMRSTRETCHDIBITS_set(RectL(bounds), tl, point32_set(br.x - tl.x, br.y - tl.y), point32_set(0, 0),
                                  point32_set(image.width(), image.height()), U_DIB_RGB_COLORS, U_SRCCOPY, dib.Info.get(),
                                  uint32_t(dib.Bits.size()), dib.Bits.data()));
    // The restore brings back both the clip and the world transform, as both were changed after
    // the save. Without a save, a turned picture must reset the transform itself, or later records
    // would be turned too.
    if (saved)
        Append(U_EMRRESTOREDC_set(-1));
    else if (!upright)
        Append(U_EMRMODIFYWORLDTRANSFORM_set(xform_set(1, 0, 0, 1, 0, 0), U_MWT_IDENTITY));
}

void TEmfWriter::Text(const TTextCall& c)
{
    if (c.Text.isEmpty() || !c.Style.Measurer)
        return;
    const TTextMeasurer& m = *c.Style.Measurer;
    const TLogFont& font = c.Style.Font;
    // Square root of the area factor: doubling both axes gives a determinant of 4 and a scale of
    // 2. A font has one size, so uneven scaling is averaged this way.
    const double scale = std::sqrt(std::fabs(c.Transform.determinant()));
    // Written as a negation so that NaN is refused along with 0.
    if (!(scale > 0) || !std::isfinite(scale))
        return;
    QTransform local;
    local.translate(c.At.x(), c.At.y());
    // Escapement is in tenths of a degree counter-clockwise, while Qt turns clockwise with y
    // pointing down, hence the minus sign. The turn is about the text's own position, because the
    // translation was set first.
    local.rotate(-(font.Escapement / 10.0));
    const QTransform full = local * c.Transform;
    const TSize ext = m.Extent(font, c.Text, c.Style.CharExtra);
    const QRect bounds = ClampedRect(full.mapRect(QRectF(c.Shift.x(), c.Shift.y(), ext.cx, ext.cy))).adjusted(-2, -2, 2, 2);
    if (!bounds.intersects(Bounds()))
        return;

    // A turned world turns the text with it: its angle joins the escapement.
    const QPointF axis = c.Transform.map(QPointF(1, 0)) - c.Transform.map(QPointF(0, 0));
    // If the canvas turns the x axis to point straight down, axis is (0, 1) and turn is -900. The
    // remainder keeps the sign, so 3600 is added below to give 2700.
    const double turn = std::atan2(-axis.y(), axis.x()) * 180 / std::numbers::pi * 10;
    int32_t escapement = int32_t(font.Escapement + Round64(turn)) % 3600;
    if (escapement < 0)
        escapement += 3600;
    // Height 0 asks for the default size: the measured cell says what that is.
    const double height = font.Height != 0 ? font.Height : m.Metrics(font).Height;
    // The size is scaled here because no world transform is written for text. A height of -12 at
    // scale 2 becomes -384 units, and the sign is kept, since it selects character height instead
    // of cell height.
    UseFont(TFontKey{font, Units(height * scale), Units(font.Width * scale), escapement});
    UseTextColor(c.Style.Rgb);
    UseBackground(c.Style.BkMode, c.Style.BkRgb);
    UseClip(c.State);
    Include(bounds);

    // Every advance is given, so that a reader with other fonts still lays the line out
    // as it was measured here.
    const qsizetype n = c.Text.size();
    std::vector<uint32_t> dx(size_t(n), 0);
    int32_t before = 0;
    for (qsizetype i = 0; i < n; ++i) {
        int32_t advance;
        if (n <= kMaxPrefixMeasured) {
            const int32_t upTo = m.Extent(font, c.Text.left(i + 1), c.Style.CharExtra).cx;
            // With A measuring 10 and AV 18, the advances are 10 and 8, so the kerning ends up in
            // the second one.
            advance = upTo - before;
            before = upTo;
        } else {
            advance = m.Extent(font, c.Text.mid(i, 1), c.Style.CharExtra).cx;
        }
        // Advances are stored unsigned, so a negative one is raised to 0 instead of wrapping to a
        // huge step. An advance of 7 at scale 1.5 gives 168 units.
        dx[size_t(i)] = uint32_t(std::max(0, Units(advance * scale)));
    }
    std::vector<uint16_t> chars(c.Text.utf16(), c.Text.utf16() + n);
    // The reference point goes through the full transform, so it is already in its final place on
    // the canvas. The 2 is the size of one character in bytes.
    TOwned<char> text(emrtext_set(UnitsPoint(full.map(QPointF(c.Shift))), U_NUM_STR(n), 2, chars.data(), 0, RectL(bounds),
                                  dx.data()));
    if (!text)
        return;
    const float perPixel = float(kHundredthsMmPerPixel);
    Append(U_EMREXTTEXTOUTW_set(RectL(bounds), U_GM_COMPATIBLE, perPixel, perPixel, reinterpret_cast<PU_EMRTEXT>(text.get())));
}

} // namespace tarvok
