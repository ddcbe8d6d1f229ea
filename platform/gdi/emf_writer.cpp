#include "platform/gdi/emf_writer.h"

#include "platform/gdi/polygon_scan.h"
#include "platform/gdi/rounding.h"
#include "platform/gdi/text_measurer.h"

#include <QRegion>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>

#include <uemf.h>

namespace tarvok {

namespace {

constexpr int kUnits = TEmfWriter::kUnitsPerPixel;
constexpr double kHundredthsMmPerPixel = 2540.0 / 96.0;
// The player of this format drops clip regions of more rectangles than this; a clip that
// fine falls back to its bounds rather than to no clip at all.
constexpr int kMaxClipRects = 20000;
// Per-character advances are measured as prefix widths (kerning kept) up to this length;
// longer lines take the width of each character alone, so that measuring stays linear.
constexpr qsizetype kMaxPrefixMeasured = 256;
// A picture whose transparent colour is scattered finer than this many rectangles is drawn
// whole: leaving its pixels out would cost more than the metafile may hold.
constexpr size_t kMaxOpaqueRects = 100000;

struct TFree {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using TOwned = std::unique_ptr<T, TFree>;

int32_t Units(double pixels)
{
    const double v = std::round(pixels * kUnits);
    if (std::isnan(v))
        return 0;
    return int32_t(std::clamp(v, double(-TEmfWriter::kMaxUnits), double(TEmfWriter::kMaxUnits)));
}

U_POINTL UnitsPoint(QPointF p) { return point32_set(Units(p.x()), Units(p.y())); }

U_COLORREF Colour(uint32_t rgb) { return colorref3_set(uint8_t(rgb), uint8_t(rgb >> 8), uint8_t(rgb >> 16)); }

// Device-pixel rectangles of far-off drawing are cut to the range the canvas keeps, so no
// conversion to int can overflow.
QRect ClampedRect(const QRectF& r)
{
    if (!r.isValid() || std::isnan(r.left()) || std::isnan(r.top()) || std::isnan(r.right()) || std::isnan(r.bottom()))
        return QRect();
    const double m = kMaxCoordinate;
    const double l = std::clamp(std::floor(r.left()), -m, m), t = std::clamp(std::floor(r.top()), -m, m);
    const double rr = std::clamp(std::ceil(r.right()), -m, m), b = std::clamp(std::ceil(r.bottom()), -m, m);
    return QRect(QPoint(int(l), int(t)), QPoint(int(rr), int(b)));
}

QRect PointsBounds(const std::vector<QPointF>& pts, const TPenState& pen, bool stroke)
{
    if (pts.empty())
        return QRect();
    double l = pts[0].x(), r = l, t = pts[0].y(), b = t;
    for (const QPointF& p : pts) {
        l = std::min(l, p.x());
        r = std::max(r, p.x());
        t = std::min(t, p.y());
        b = std::max(b, p.y());
    }
    // A mitred corner can reach five half widths beyond its point.
    const double grow = !stroke ? 0.0 : pen.IsThin() ? 1.0 : pen.Width * (pen.Join == TPenJoin::Miter ? 2.5 : 0.5) + 1;
    return ClampedRect(QRectF(QPointF(l - grow, t - grow), QPointF(r + grow, b + grow)));
}

U_RECTL RectL(const QRect& r)
{
    if (r.isEmpty())
        return rectl_set(point32_set(0, 0), point32_set(-1, -1));
    return rectl_set(point32_set(r.left(), r.top()), point32_set(r.right(), r.bottom()));
}

uint32_t LineStyle(TPenStyle s)
{
    switch (s) {
    case TPenStyle::psDash: return U_PS_DASH;
    case TPenStyle::psDot: case TPenStyle::psAlternate: return U_PS_DOT;
    case TPenStyle::psDashDot: return U_PS_DASHDOT;
    case TPenStyle::psDashDotDot: return U_PS_DASHDOTDOT;
    default: return U_PS_SOLID;   // inside-frame boxes arrive already inset
    }
}

uint32_t Rop2(TPenMode m)
{
    static constexpr std::array<uint32_t, 16> kRops = {
        U_R2_BLACK, U_R2_WHITE, U_R2_NOP, U_R2_NOT, U_R2_COPYPEN, U_R2_NOTCOPYPEN, U_R2_MERGEPENNOT, U_R2_MASKPENNOT,
        U_R2_MERGENOTPEN, U_R2_MASKNOTPEN, U_R2_MERGEPEN, U_R2_NOTMERGEPEN, U_R2_MASKPEN, U_R2_NOTMASKPEN,
        U_R2_XORPEN, U_R2_NOTXORPEN};
    const auto i = size_t(m);
    return i < kRops.size() ? kRops[i] : U_R2_COPYPEN;
}

// A bottom-up 24-bit device-independent bitmap of the image, as the bitmap records carry it.
struct TDib {
    TOwned<U_BITMAPINFO> Info;
    QByteArray Bits;
};

TDib MakeDib(const QImage& image)
{
    TDib dib;
    const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
    if (bgr.isNull())
        return dib;
    const int w = bgr.width(), h = bgr.height();
    const qsizetype stride = (qsizetype(w) * 3 + 3) & ~qsizetype(3);
    dib.Bits = QByteArray(stride * h, '\0');
    for (int y = 0; y < h; ++y)
        std::memcpy(dib.Bits.data() + stride * (h - 1 - y), bgr.constScanLine(y), size_t(w) * 3);
    constexpr int32_t kPixelsPerMetre = 3780;   // 96 per inch
    const U_BITMAPINFOHEADER head =
        bitmapinfoheader_set(w, h, 1, U_BCBM_COLOR24, U_BI_RGB, uint32_t(dib.Bits.size()), kPixelsPerMetre, kPixelsPerMetre, 0, 0);
    dib.Info.reset(bitmapinfo_set(head, nullptr));
    return dib;
}

bool FitsShort(const std::vector<U_POINTL>& pts)
{
    return std::all_of(pts.begin(), pts.end(), [](const U_POINTL& p) {
        return p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX;
    });
}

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
    const QRgb key = qRgb(int(transparentRgb & 0xFF), int((transparentRgb >> 8) & 0xFF), int((transparentRgb >> 16) & 0xFF)) & 0xFFFFFF;
    std::vector<QRect> out;
    std::vector<std::pair<int, int>> above, runs;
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
        if (y > 0 && runs == above && !runs.empty()) {
            for (size_t i = aboveStart; i < out.size(); ++i)
                out[i].setBottom(y);
            continue;
        }
        aboveStart = out.size();
        for (const auto& [a, b] : runs)
            out.emplace_back(a, y, b - a, 1);
        if (out.size() > kMaxOpaqueRects)
            return std::nullopt;
        above = runs;
    }
    return out;
}

} // namespace

TEmfWriter::TEmfWriter(int width, int height, const QString& description, qsizetype maxBytes)
    : m_width(std::clamp(width, 1, 1 << 26)), m_height(std::clamp(height, 1, 1 << 26)),
      m_maxBytes(std::clamp(maxBytes, qsizetype(0), kMaxBytes))
{
    // The frame is inclusive, in 0.01 mm.
    const U_RECTL frame = rectl_set(point32_set(0, 0), point32_set(int32_t(Round64(m_width * kHundredthsMmPerPixel)) - 1,
                                                                  int32_t(Round64(m_height * kHundredthsMmPerPixel)) - 1));
    // "application\0picture\0\0"
    const QString text = QStringLiteral("TarvokDraw") + QChar(0) + description.left(200) + QChar(0) + QChar(0);
    std::vector<uint16_t> desc(text.utf16(), text.utf16() + text.size());
    Append(U_EMRHEADER_set(RectL(QRect()), frame, nullptr, U_CBSTR(desc.size()), desc.data(),
                           sizel_set(kReferencePixels, kReferencePixels), sizel_set(kReferenceMm, kReferenceMm), 0));
    Append(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    Append(U_EMRSETWINDOWEXTEX_set(sizel_set(m_width * kUnits, m_height * kUnits)));
    Append(U_EMRSETVIEWPORTEXTEX_set(sizel_set(m_width, m_height)));
    Append(U_EMRSETSTRETCHBLTMODE_set(U_COLORONCOLOR));   // nearest pixel, as our own stretching
}

TEmfWriter::~TEmfWriter() = default;

void TEmfWriter::Append(char* record)
{
    TOwned<char> owned(record);
    if (!record || m_finished || m_overflow)
        return;
    const uint32_t size = reinterpret_cast<const U_EMR*>(record)->nSize;
    // Room is kept for the end record.
    if (m_bytes.size() + qsizetype(size) + qsizetype(U_SIZE_EMREOF) > m_maxBytes) {
        m_overflow = true;
        m_bytes.clear();
        m_bytes.squeeze();
        return;
    }
    // Appending alone regrows the array to the exact size every time; doubling keeps
    // writing linear.
    const qsizetype needed = m_bytes.size() + qsizetype(size);
    if (needed > m_bytes.capacity())
        m_bytes.reserve(std::min(std::max(needed, 2 * m_bytes.capacity()), m_maxBytes));
    m_bytes.append(record, qsizetype(size));
    ++m_records;
}

int TEmfWriter::TakeHandle()
{
    if (m_freeHandles.empty())
        return m_nextHandle++;
    const auto it = std::min_element(m_freeHandles.begin(), m_freeHandles.end());
    const int h = *it;
    m_freeHandles.erase(it);
    return h;
}

// The new object is selected before the old one is deleted: a selected object must not be.
void TEmfWriter::ReplaceObject(std::optional<int>& current, int fresh)
{
    Append(U_EMRSELECTOBJECT_set(uint32_t(fresh)));
    if (current) {
        Append(U_EMRDELETEOBJECT_set(uint32_t(*current)));
        m_freeHandles.push_back(*current);
    }
    current = fresh;
}

void TEmfWriter::UsePen(const TPenState* pen)
{
    if (!pen || pen->IsClear()) {
        if (m_penKnown && !m_pen)
            return;
        Append(U_EMRSELECTOBJECT_set(U_NULL_PEN));
        if (m_penHandle) {
            Append(U_EMRDELETEOBJECT_set(uint32_t(*m_penHandle)));
            m_freeHandles.push_back(*m_penHandle);
            m_penHandle.reset();
        }
        m_pen.reset();
        m_penKnown = true;
        return;
    }
    if (m_penKnown && m_pen && m_pen->Pen == *pen)
        return;
    const int h = TakeHandle();
    if (!pen->Geometric && pen->IsThin()) {
        // Width 0: one device pixel, whatever the mapping.
        Append(U_EMRCREATEPEN_set(uint32_t(h), logpen_set(LineStyle(pen->Style), point32_set(0, 0), Colour(pen->Rgb))));
    } else {
        static constexpr std::array<uint32_t, 3> kCaps = {U_PS_ENDCAP_ROUND, U_PS_ENDCAP_SQUARE, U_PS_ENDCAP_FLAT};
        static constexpr std::array<uint32_t, 3> kJoins = {U_PS_JOIN_ROUND, U_PS_JOIN_BEVEL, U_PS_JOIN_MITER};
        const uint32_t style = U_PS_GEOMETRIC | LineStyle(pen->Style) | kCaps[size_t(pen->EndCap) % 3] | kJoins[size_t(pen->Join) % 3];
        TOwned<U_EXTLOGPEN> elp(extlogpen_set(style, uint32_t(std::max(1, Units(pen->Width))), U_BS_SOLID, Colour(pen->Rgb), 0, 0, nullptr));
        Append(U_EMREXTCREATEPEN_set(uint32_t(h), nullptr, 0, nullptr, elp.get()));
    }
    ReplaceObject(m_penHandle, h);
    m_pen = TPenKey{*pen};
    m_penKnown = true;
}

void TEmfWriter::UseBrush(const TBrushState* brush)
{
    if (!brush || brush->IsClear()) {
        if (m_brushKnown && !m_brush)
            return;
        Append(U_EMRSELECTOBJECT_set(U_NULL_BRUSH));
        if (m_brushHandle) {
            Append(U_EMRDELETEOBJECT_set(uint32_t(*m_brushHandle)));
            m_freeHandles.push_back(*m_brushHandle);
            m_brushHandle.reset();
        }
        m_brush.reset();
        m_brushKnown = true;
        return;
    }
    if (m_brushKnown && m_brush && *m_brush == *brush)
        return;
    const int h = TakeHandle();
    if (brush->Bitmap && !brush->Bitmap->Empty()) {
        TDib dib = MakeDib(brush->Bitmap->Image());
        if (dib.Info)
            Append(U_EMRCREATEDIBPATTERNBRUSHPT_set(uint32_t(h), U_DIB_RGB_COLORS, dib.Info.get(), uint32_t(dib.Bits.size()),
                                                    dib.Bits.constData()));
    } else if (brush->Style == TBrushStyle::bsSolid || brush->Bitmap) {
        Append(U_EMRCREATEBRUSHINDIRECT_set(uint32_t(h), logbrush_set(U_BS_SOLID, Colour(brush->Rgb), 0)));
    } else {
        // Horizontal, vertical, forward and backward diagonal, cross, diagonal cross.
        const int32_t hatch = int32_t(brush->Style) - int32_t(TBrushStyle::bsHorizontal);
        Append(U_EMRCREATEBRUSHINDIRECT_set(uint32_t(h), logbrush_set(U_BS_HATCHED, Colour(brush->Rgb), hatch)));
    }
    ReplaceObject(m_brushHandle, h);
    m_brush = *brush;
    m_brushKnown = true;
}

void TEmfWriter::UseFont(const TFontKey& key)
{
    if (m_font && *m_font == key)
        return;
    std::array<uint16_t, U_LF_FACESIZE> face{};
    const QString name = key.Font.FaceName.left(U_LF_FACESIZE - 1);
    std::copy(name.utf16(), name.utf16() + name.size(), face.begin());
    const TLogFont& f = key.Font;
    const U_LOGFONT lf = logfont_set(key.Height, key.Width, key.Escapement, key.Escapement - f.Escapement + f.Orientation,
                                     f.Weight, f.Italic, f.Underline, f.StrikeOut, f.CharSet, U_OUT_DEFAULT_PRECIS,
                                     U_CLIP_DEFAULT_PRECIS, f.Quality, f.PitchAndFamily, face.data());
    const int h = TakeHandle();
    Append(U_EMREXTCREATEFONTINDIRECTW_set(uint32_t(h), reinterpret_cast<const char*>(&lf), nullptr));
    ReplaceObject(m_fontHandle, h);
    m_font = key;
}

void TEmfWriter::UseClip(const TDrawState& s)
{
    if (m_clipKnown && s.Clip == m_clip)
        return;
    m_clip = s.Clip;
    m_clipKnown = true;
    // No clip is the whole picture: nothing outside it shows anyway.
    QRegion pixels = m_clip ? m_clip->Pixels(Bounds()) : QRegion(Bounds());
    if (pixels.rectCount() > kMaxClipRects)
        pixels = QRegion(pixels.boundingRect());
    std::vector<U_RECTL> rects;
    for (const QRect& r : pixels)
        rects.push_back(rectl_set(point32_set(r.left(), r.top()), point32_set(r.right() + 1, r.bottom() + 1)));
    if (rects.empty())
        rects.push_back(rectl_set(point32_set(0, 0), point32_set(0, 0)));   // clips everything
    const QRect b = pixels.boundingRect();
    const U_RGNDATAHEADER head =
        rgndataheader_set(U_NUM_RECTL(rects.size()), rectl_set(point32_set(b.left(), b.top()), point32_set(b.right() + 1, b.bottom() + 1)));
    TOwned<U_RGNDATA> data(rgndata_set(head, rects.data()));
    if (data)
        Append(U_EMREXTSELECTCLIPRGN_set(U_RGN_COPY, data.get()));
}

void TEmfWriter::UseRop(TPenMode mode)
{
    const int rop = int(Rop2(mode));
    if (rop != m_rop) {
        Append(U_EMRSETROP2_set(uint32_t(rop)));
        m_rop = rop;
    }
}

void TEmfWriter::UseFillMode(TFillRule rule)
{
    if (rule != m_fillRule) {
        Append(U_EMRSETPOLYFILLMODE_set(rule == TFillRule::Winding ? U_WINDING : U_ALTERNATE));
        m_fillRule = rule;
    }
}

void TEmfWriter::UseBackground(TBkMode mode, uint32_t rgb)
{
    if (mode != m_bkMode) {
        Append(U_EMRSETBKMODE_set(mode == TBkMode::Opaque ? U_OPAQUE : U_TRANSPARENT));
        m_bkMode = mode;
    }
    if (mode == TBkMode::Opaque && rgb != m_bkRgb) {
        Append(U_EMRSETBKCOLOR_set(Colour(rgb)));
        m_bkRgb = rgb;
    }
}

void TEmfWriter::UseTextColor(uint32_t rgb)
{
    if (rgb != m_textRgb) {
        Append(U_EMRSETTEXTCOLOR_set(Colour(rgb)));
        m_textRgb = rgb;
    }
}

void TEmfWriter::UseBrushOrigin(QPoint origin)
{
    if (origin != m_brushOrigin) {
        Append(U_EMRSETBRUSHORGEX_set(point32_set(origin.x(), origin.y())));
        m_brushOrigin = origin;
    }
}

// Our painting never fills the gaps of dashed lines and hatches, so outlines and fills are
// written over a transparent background; only text takes the background mode it is given.
void TEmfWriter::Prepare(const TDrawState& s, bool stroke, bool fill, bool useMode)
{
    UseClip(s);
    UseRop(useMode ? s.Mode : TPenMode::pmCopy);
    UsePen(stroke ? &s.Pen : nullptr);
    UseBrush(fill ? &s.Brush : nullptr);
    if ((stroke && !s.Pen.IsClear() && s.Pen.Style != TPenStyle::psSolid)
        || (fill && (s.Brush.Bitmap || s.Brush.Style != TBrushStyle::bsSolid)))
        UseBackground(TBkMode::Transparent, m_bkRgb);
    if (fill && (s.Brush.Bitmap || s.Brush.Style != TBrushStyle::bsSolid))
        UseBrushOrigin(s.BrushOrigin);
}

void TEmfWriter::Include(const QRect& deviceBounds)
{
    const QRect r = deviceBounds.intersected(Bounds());
    if (!r.isEmpty())
        m_drawn = m_drawn.united(r);
}

void TEmfWriter::Execute(const TDeviceCall& call)
{
    if (m_finished || m_overflow)
        return;
    std::visit([this](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, TFigureCall>)
            Figure(c);
        else if constexpr (std::is_same_v<T, TPathCall>)
            Path(c);
        else if constexpr (std::is_same_v<T, TFillCall>)
            Fill(c);
        else if constexpr (std::is_same_v<T, TBitmapCall>)
            Bitmap(c);
        else
            Text(c);
    }, call);
}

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
    if (c.Kind == TFigureKind::PolyBezier)
        pts.resize(pts.size() < 4 ? 0 : 1 + (pts.size() - 1) / 3 * 3);
    if (pts.size() < 2 || !(c.Stroke || c.Fill))
        return;
    const bool fill = c.Kind == TFigureKind::Polygon && c.Fill;
    const QRect bounds = PointsBounds(pts, c.State.Pen, c.Stroke);
    if (fill)
        UseFillMode(c.FillRule);
    Prepare(c.State, c.Stroke, fill, true);
    Include(bounds);
    Poly(c.Kind == TFigureKind::Polygon ? TPolyKind::Polygon : c.Kind == TFigureKind::Polyline ? TPolyKind::Polyline
                                                                                              : TPolyKind::Bezier,
         pts, bounds);
}

void TEmfWriter::Path(const TPathCall& c)
{
    struct TFigure {
        std::vector<QPointF> Points;
        std::vector<bool> Bezier;   // per point after the first
        bool Closed = false;
    };
    std::vector<TFigure> figures;
    const auto& pts = c.Path.Points();
    const auto& types = c.Path.Types();
    bool curves = false;
    for (size_t i = 0; i < pts.size(); ++i) {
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
            while (i < f.Points.size() && f.Bezier[i - 1] == bezier)
                run.push_back(UnitsPoint(f.Points[i++]));
            if (bezier)
                run.resize(run.size() / 3 * 3);
            if (run.empty())
                continue;
            Append(bezier ? U_EMRPOLYBEZIERTO_set(RectL(bounds), uint32_t(run.size()), run.data())
                          : U_EMRPOLYLINETO_set(RectL(bounds), uint32_t(run.size()), run.data()));
        }
        if (f.Closed)
            Append(U_EMRCLOSEFIGURE_set());
    }
    Append(U_EMRENDPATH_set());
    const U_RECTL rb = RectL(bounds);
    Append(c.Fill && c.Stroke ? U_EMRSTROKEANDFILLPATH_set(rb) : c.Fill ? U_EMRFILLPATH_set(rb) : U_EMRSTROKEPATH_set(rb));
}

void TEmfWriter::Fill(const TFillCall& c)
{
    if (c.State.Brush.IsClear())
        return;
    const QRegion pixels = c.Region.Pixels(Bounds());
    if (pixels.isEmpty())
        return;
    // Rectangles as polygons without an outline fill exactly their pixels, in every mapping.
    std::vector<std::vector<QPointF>> rects;
    rects.reserve(size_t(pixels.rectCount()));
    for (const QRect& r : pixels) {
        const double l = r.left(), t = r.top(), rr = r.left() + r.width(), b = r.top() + r.height();
        rects.push_back({QPointF(l, t), QPointF(rr, t), QPointF(rr, b), QPointF(l, b)});
    }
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
    const QRectF dest(std::min(c.Dest.left(), c.Dest.left() + c.Dest.width()), std::min(c.Dest.top(), c.Dest.top() + c.Dest.height()),
                      std::abs(c.Dest.width()), std::abs(c.Dest.height()));
    const QTransform& t = c.Transform;
    const QRect bounds = ClampedRect(t.mapRect(dest));
    if (!bounds.intersects(Bounds()))
        return;
    // An upright placement maps straight to logical units; anything turned, sheared or
    // mirrored goes through the world transform (world units 1/16 of a canvas pixel).
    const bool upright = t.m12() == 0 && t.m21() == 0 && t.m11() > 0 && t.m22() > 0;
    auto place = [&](QPointF p) { return upright ? UnitsPoint(t.map(p)) : UnitsPoint(p); };

    std::vector<QRect> opaque;
    if (c.TransparentRgb) {
        if (std::optional<std::vector<QRect>> rects = OpaqueRects(image, *c.TransparentRgb)) {
            if (rects->empty())
                return;
            if (!(rects->size() == 1 && (*rects)[0] == image.rect()))
                opaque = std::move(*rects);
        }
    }
    TDib dib = MakeDib(image);
    if (!dib.Info)
        return;
    UseClip(c.State);
    Include(bounds);
    const bool saved = !opaque.empty();
    if (saved)
        Append(U_EMRSAVEDC_set());
    if (!upright)
        Append(U_EMRSETWORLDTRANSFORM_set(xform_set(float(t.m11()), float(t.m12()), float(t.m21()), float(t.m22()),
                                                    float(t.dx() * kUnits), float(t.dy() * kUnits))));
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
        Append(U_EMRBEGINPATH_set());
        Append(U_EMRPOLYPOLYGON_set(RectL(bounds), uint32_t(counts.size()), counts.data(), uint32_t(pts.size()), pts.data()));
        Append(U_EMRENDPATH_set());
        Append(U_EMRSELECTCLIPPATH_set(U_RGN_AND));
    }
    const U_POINTL tl = place(dest.topLeft()), br = place(dest.bottomRight());
    Append(U_EMRSTRETCHDIBITS_set(RectL(bounds), tl, point32_set(br.x - tl.x, br.y - tl.y), point32_set(0, 0),
                                  point32_set(image.width(), image.height()), U_DIB_RGB_COLORS, U_SRCCOPY, dib.Info.get(),
                                  uint32_t(dib.Bits.size()), dib.Bits.data()));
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
    const double scale = std::sqrt(std::fabs(c.Transform.determinant()));
    if (!(scale > 0) || !std::isfinite(scale))
        return;
    QTransform local;
    local.translate(c.At.x(), c.At.y());
    local.rotate(-font.Escapement / 10.0);
    const QTransform full = local * c.Transform;
    const TSize ext = m.Extent(font, c.Text, c.Style.CharExtra);
    const QRect bounds = ClampedRect(full.mapRect(QRectF(c.Shift.x(), c.Shift.y(), ext.cx, ext.cy))).adjusted(-2, -2, 2, 2);
    if (!bounds.intersects(Bounds()))
        return;

    // A turned world turns the text with it: its angle joins the escapement.
    const QPointF axis = c.Transform.map(QPointF(1, 0)) - c.Transform.map(QPointF(0, 0));
    const double turn = std::atan2(-axis.y(), axis.x()) * 180 / std::numbers::pi * 10;
    int32_t escapement = int32_t(font.Escapement + Round64(turn)) % 3600;
    if (escapement < 0)
        escapement += 3600;
    // Height 0 asks for the default size: the measured cell says what that is.
    const double height = font.Height != 0 ? font.Height : m.Metrics(font).Height;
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
            advance = upTo - before;
            before = upTo;
        } else {
            advance = m.Extent(font, c.Text.mid(i, 1), c.Style.CharExtra).cx;
        }
        dx[size_t(i)] = uint32_t(std::max(0, Units(advance * scale)));
    }
    std::vector<uint16_t> chars(c.Text.utf16(), c.Text.utf16() + n);
    TOwned<char> text(emrtext_set(UnitsPoint(full.map(QPointF(c.Shift))), U_NUM_STR(n), 2, chars.data(), 0, RectL(bounds),
                                  dx.data()));
    if (!text)
        return;
    const float perPixel = float(kHundredthsMmPerPixel);
    Append(U_EMREXTTEXTOUTW_set(RectL(bounds), U_GM_COMPATIBLE, perPixel, perPixel, reinterpret_cast<PU_EMRTEXT>(text.get())));
}

QByteArray TEmfWriter::Finish()
{
    if (m_finished || m_overflow)
        return {};
    // Stock objects back in, ours deleted, as a well-behaved picture leaves the device.
    if (m_penHandle || m_brushHandle || m_fontHandle) {
        Append(U_EMRSELECTOBJECT_set(U_BLACK_PEN));
        Append(U_EMRSELECTOBJECT_set(U_WHITE_BRUSH));
        Append(U_EMRSELECTOBJECT_set(U_SYSTEM_FONT));
        for (std::optional<int>* h : {&m_penHandle, &m_brushHandle, &m_fontHandle})
            if (*h) {
                Append(U_EMRDELETEOBJECT_set(uint32_t(**h)));
                h->reset();
            }
    }
    EMFTRACK track{};
    Append(U_EMREOF_set(0, nullptr, &track));
    m_finished = true;
    if (m_overflow)
        return {};
    // The header's totals are known only now.
    const U_RECTL bounds = RectL(m_drawn);
    const uint32_t bytes = uint32_t(m_bytes.size());
    const uint16_t handles = uint16_t(std::min(m_nextHandle, 0xFFFF));
    char* head = m_bytes.data();
    std::memcpy(head + offsetof(U_EMRHEADER, rclBounds), &bounds, sizeof bounds);
    std::memcpy(head + offsetof(U_EMRHEADER, nBytes), &bytes, sizeof bytes);
    std::memcpy(head + offsetof(U_EMRHEADER, nRecords), &m_records, sizeof m_records);
    std::memcpy(head + offsetof(U_EMRHEADER, nHandles), &handles, sizeof handles);
    QByteArray out;
    out.swap(m_bytes);
    return out;
}

TEmfCanvas::TEmfCanvas(int width, int height, const QString& description, qsizetype maxBytes)
    : detail::TEmfSurface(width, height, description, maxBytes), TCanvas(Surface)
{
}

QByteArray RenderEmf(int Width, int Height, const std::function<void(TCanvas&)>& Paint, const QString& Description)
{
    if (Width <= 0 || Height <= 0)
        return {};
    TEmfCanvas canvas(Width, Height, Description);
    if (Paint)
        Paint(canvas);
    return canvas.Finish();
}

} // namespace tarvok
