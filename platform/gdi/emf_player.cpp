/*
 * Plays an enhanced metafile onto a TMetafileDc and works out the picture's size from its header.
 * ReadEmfInfo checks the header and fills TEmfInfo, from which EmfPictureSize derives a pixel size
 * and PlayEmf the transform from the reference device to the output. PlayEmf then has the record
 * walker hand the records to TEmfPlayer::Play, which either changes the device context's state or
 * builds a path, text or image for it to draw. Drawing uses the state left by earlier records, so
 * file order matters. A record too short for its structure is skipped and playback goes on.
 */
#include "platform/gdi/emf_player.h"

#include "platform/gdi/dib_image.h"
#include "platform/gdi/metafile_dc.h"
#include "platform/gdi/metafile_records.h"
#include "platform/gdi/metafile_styles.h"
#include "platform/gdi/rounding.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include <uemf.h>

namespace tarvok {

namespace {

using metafile::Colour;
using metafile::HatchStyle;
using metafile::PenStyle;

constexpr double kMmPerInch = 25.4;
// The resolution in which EmfPictureSize gives its result. It also replaces the reference device's
// own resolution when the header has no usable device size.
constexpr double kModelPpi = 96;
// Bounds the path that one region record can build; Region refuses a larger count.
constexpr uint32_t kMaxRegionRects = 20000;

uint32_t ReadU32Raw(const char* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Does no bounds check of its own: the caller must know that four bytes follow off.
uint32_t ReadU32(const QByteArray& d, qsizetype off) { return ReadU32Raw(d.constData() + off); }

// One record, copied into 4-byte aligned memory so that the library's structures can be
// read in place. Every count and offset is checked against the record's own length, in
// 64-bit arithmetic, before use (the library's own record check adds 32-bit offsets and
// sizes, which a hostile file can make wrap).
struct TRecord {
    // Not owned. The player uses the pointer only during the Play call that receives the record.
    const char* P = nullptr;
    size_t Size = 0;
    uint32_t Type = 0;

    // Null when the record is shorter than minSize. Structures that end in a variable array are
    // asked for with their fixed size, because sizeof(T) may count array elements the record does
    // not have. The array itself then needs a Holds check of its own.
    template <typename T>
    const T* As(size_t minSize = sizeof(T)) const
    {
        return Size >= minSize ? reinterpret_cast<const T*>(P) : nullptr;
    }
    // Dividing the space that is left avoids a product that could wrap. In a 100-byte record an
    // offset of 28 leaves 72 bytes, which hold 9 elements of 8 bytes but not 10. The offset is
    // tested first so that the subtraction stays valid, and elem must not be zero.
    bool Holds(uint64_t offset, uint64_t count, uint64_t elem) const
    {
        return offset <= Size && count <= (Size - offset) / elem;
    }
};

// Swapped corners give a negative width or height here, so code that adds the rectangle to a path
// calls normalized() on it.
QRectF Rect(const U_RECTL& r)
{
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

QPointF Point(const U_POINTL& p)
{
    return QPointF(p.x, p.y);
}

// Windows and Qt both multiply row vectors from the left, so the elements carry over in the same
// order without transposing.
QTransform Xform(const U_XFORM& x)
{
    return QTransform(x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy);
}

// Keeps nothing between records except the reference to the device context, which must outlive the
// player. Whatever a later record depends on has to be stored in that context.
class TEmfPlayer {
public:
    TEmfPlayer(TMetafileDc& dc)
        : m_dc(dc)
    {
    }
    // False at the end-of-file record.
    bool Play(const TRecord& r);

private:
    std::vector<QPointF> Points(const TRecord& r, size_t offset, uint64_t count, bool small) const;
    void Poly(const TRecord& r, bool small, bool closed, bool fill);
    void PolyTo(const TRecord& r, bool small, bool bezier);
    void PolyBezier(const TRecord& r, bool small);
    void PolyPoly(const TRecord& r, bool small, bool closed);
    void Text(const TRecord& r, bool wide);
    void CreatePen(const TRecord& r);
    void ExtCreatePen(const TRecord& r);
    void CreateBrush(const TRecord& r);
    void CreatePatternBrush(const TRecord& r);
    void CreateFont(const TRecord& r);
    void Bitmap(const TRecord& r, const QRectF& target, QPointF srcOrigin, QSizeF srcSize, bool dibOrigin,
                uint32_t rop, uint32_t usage, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits);
    void PatBlt(const QRectF& target, uint32_t rop);
    std::optional<QPainterPath> Region(const TRecord& r, size_t offset, uint32_t cb) const;

    TMetafileDc& m_dc;
};

// Widens 16-bit or 32-bit points to QPointF. A count of zero and a count the record cannot hold
// both give an empty vector, and the check comes before reserve so that a false count allocates
// nothing.
std::vector<QPointF> TEmfPlayer::Points(const TRecord& r, size_t offset, uint64_t count, bool small) const
{
    std::vector<QPointF> pts;
    const size_t elem = small ? sizeof(U_POINT16) : sizeof(U_POINTL);
    if (!r.Holds(offset, count, elem))
        return pts;
    pts.reserve(size_t(count));
    for (uint64_t i = 0; i < count; ++i) {
        const char* p = r.P + offset + i * elem;
        if (small) {
            U_POINT16 q;
            std::memcpy(&q, p, sizeof q);
            pts.emplace_back(q.x, q.y);
        } else {
            U_POINTL q;
            std::memcpy(&q, p, sizeof q);
            pts.emplace_back(q.x, q.y);
        }
    }
    return pts;
}

// Play sets closed and fill together: both true for polygons, both false for polylines. With fewer
// than two points nothing is drawn.
void TEmfPlayer::Poly(const TRecord& r, bool small, bool closed, bool fill)
{
    // Both layouts: record head, bounds, a count, then the points.
    const auto* h = r.As<U_EMRPOLYLINE>(U_SIZE_EMRPOLYLINE);
    if (!h)
        return;
    const auto pts = Points(r, small ? offsetof(U_EMRPOLYLINE16, apts) : offsetof(U_EMRPOLYLINE, aptl), h->cptl, small);
    if (pts.size() < 2)
        return;
    QPainterPath path(pts[0]);
    for (size_t i = 1; i < pts.size(); ++i)
        path.lineTo(pts[i]);
    if (closed)
        path.closeSubpath();
    m_dc.Figure(path, fill, true);
}

// Hands over bare points instead of a finished path, because the figure starts at the current
// position, which the device context keeps.
void TEmfPlayer::PolyTo(const TRecord& r, bool small, bool bezier)
{
    const auto* h = r.As<U_EMRPOLYLINE>(U_SIZE_EMRPOLYLINE);
    if (!h)
        return;
    m_dc.PolyTo(Points(r, small ? offsetof(U_EMRPOLYLINE16, apts) : offsetof(U_EMRPOLYLINE, aptl), h->cptl, small),
                bezier);
}

// The first point starts the curve, and each further group of three gives two control points and
// an end point. The figure is never filled.
void TEmfPlayer::PolyBezier(const TRecord& r, bool small)
{
    const auto* h = r.As<U_EMRPOLYLINE>(U_SIZE_EMRPOLYLINE);
    if (!h)
        return;
    const auto pts = Points(r, small ? offsetof(U_EMRPOLYLINE16, apts) : offsetof(U_EMRPOLYLINE, aptl), h->cptl, small);
    if (pts.size() < 4)
        return;
    QPainterPath path(pts[0]);
    // An unfinished group at the end is left out: of 9 points, the first 7 make two segments and
    // the last 2 are ignored.
    for (size_t i = 1; i + 2 < pts.size(); i += 3)
        path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
    m_dc.Figure(path, false, true);
}

// Gathers the figures in one path and draws it once, so that the fill rule works across them and
// an inner polygon can cut a hole in an outer one. The closed flag also decides whether the path
// is filled.
void TEmfPlayer::PolyPoly(const TRecord& r, bool small, bool closed)
{
    const auto* h = r.As<U_EMRPOLYPOLYLINE>(U_SIZE_EMRPOLYPOLYLINE);
    if (!h)
        return;
    const size_t countsAt = offsetof(U_EMRPOLYPOLYLINE, aPolyCounts);
    if (!r.Holds(countsAt, h->nPolys, 4))
        return;
    // The points come after the table of four-byte counts, so with three polygons they start 12
    // bytes past countsAt.
    const auto pts = Points(r, countsAt + 4 * size_t(h->nPolys), h->cptl, small);
    if (pts.empty())
        return;
    QPainterPath path;
    size_t next = 0;
    for (uint32_t i = 0; i < h->nPolys; ++i) {
        uint32_t n;
        std::memcpy(&n, r.P + countsAt + 4 * size_t(i), 4);
        // next never exceeds pts.size(), so the subtraction cannot wrap. A count larger than the
        // points left ends the loop, and the figures collected before it are still drawn.
        if (n > pts.size() - next)
            break;
        if (n >= 2) {
            path.moveTo(pts[next]);
            for (size_t k = 1; k < n; ++k)
                path.lineTo(pts[next + k]);
            if (closed)
                path.closeSubpath();
        }
        // A figure of one point adds nothing to the path, but its point must still be passed over
        // or the next figure would start in the wrong place.
        next += n;
    }
    m_dc.Figure(path, closed, true);
}

// Serves both text records, which share one layout and differ in the size of a character. Font,
// colours and alignment are not passed on, since they belong to the state set up by earlier
// records.
void TEmfPlayer::Text(const TRecord& r, bool wide)
{
    const auto* h = r.As<U_EMREXTTEXTOUTW>(U_SIZE_EMREXTTEXTOUTW);
    if (!h)
        return;
    const U_EMRTEXT& t = h->emrtext;
    // Glyph indexes name glyphs of the recording font, not characters.
    if (t.fOptions & U_ETO_GLYPH_INDEX)
        return;
    // nChars counts characters rather than bytes, so 10 wide characters need 20 bytes. offString
    // counts from the start of the record.
    const size_t charSize = wide ? 2 : 1;
    if (!r.Holds(t.offString, t.nChars, charSize))
        return;
    QString text;
    // An empty wide string has no buffer to copy into; it still paints its opaque box.
    if (wide && t.nChars > 0) {
        std::vector<char16_t> chars(t.nChars);
        std::memcpy(chars.data(), r.P + t.offString, chars.size() * 2);
        text = QString::fromUtf16(chars.data(), qsizetype(chars.size()));
    } else if (!wide) {
        text = QString::fromLatin1(r.P + t.offString, qsizetype(t.nChars));
    }
    QRectF opaque;
    const QRectF* opaqueRect = nullptr;
    const size_t rectAt = offsetof(U_EMREXTTEXTOUTW, emrtext) + sizeof(U_EMRTEXT);
    // With U_ETO_NO_RECT the record leaves the rectangle out and other data may stand in its
    // place, so the flag is tested before the bytes are read. If the box is absent, not opaque or
    // cut off, the text is drawn without one.
    if (!(t.fOptions & U_ETO_NO_RECT) && (t.fOptions & U_ETO_OPAQUE) && r.Holds(rectAt, 1, sizeof(U_RECTL))) {
        U_RECTL rc;
        std::memcpy(&rc, r.P + rectAt, sizeof rc);
        opaque = Rect(rc);
        opaqueRect = &opaque;
    }
    m_dc.Text(Point(t.ptlReference), text, opaqueRect);
}

void TEmfPlayer::CreatePen(const TRecord& r)
{
    const auto* h = r.As<U_EMRCREATEPEN>();
    if (!h)
        return;
    TMfObject o;
    o.Kind = TMfObject::TKind::Pen;
    o.Pen.Style = PenStyle(h->lopn.lopnStyle);
    // A pen without a line still becomes an object, marked invisible, so that selecting it turns
    // outlines off instead of leaving the previous pen in force.
    o.Pen.Visible = o.Pen.Style != Qt::NoPen;
    // Only the horizontal part of the width is used, and a negative one counts as zero.
    o.Pen.Width = std::max(0, h->lopn.lopnWidth.x);
    o.Pen.Color = Colour(h->lopn.lopnColor);
    // The record itself names the slot. Later select and delete records refer to the object by the
    // same index.
    m_dc.PutObject(h->ihPen, o);
}

void TEmfPlayer::ExtCreatePen(const TRecord& r)
{
    // Asks for the fixed part alone; dash lengths that may follow it are not read.
    const auto* h = r.As<U_EMREXTCREATEPEN>(U_SIZE_EMREXTCREATEPEN);
    if (!h)
        return;
    const U_EXTLOGPEN& e = h->elp;
    TMfObject o;
    o.Kind = TMfObject::TKind::Pen;
    o.Pen.Style = PenStyle(e.elpPenStyle);
    // Either a null line style or a null brush makes the pen invisible, as an extended pen paints
    // its line with a brush.
    o.Pen.Visible = o.Pen.Style != Qt::NoPen && e.elpBrushStyle != U_BS_NULL;
    o.Pen.Color = Colour(e.elpColor);
    const bool geometric = (e.elpPenStyle & U_PS_TYPE_MASK) == U_PS_GEOMETRIC;
    // Pens that are not geometric get width 0 whatever the record says. A geometric width is
    // capped at 16,777,216.
    o.Pen.Width = geometric ? double(std::min<uint32_t>(e.elpWidth, 1u << 24)) : 0;
    // Type, line style, cap and join share one word, so each is masked out before it is compared.
    // Round is the zero value for both cap and join, which is why it is the default.
    switch (e.elpPenStyle & U_PS_ENDCAP_MASK) {
    case U_PS_ENDCAP_SQUARE: o.Pen.Cap = Qt::SquareCap; break;
    case U_PS_ENDCAP_FLAT: o.Pen.Cap = Qt::FlatCap; break;
    default: o.Pen.Cap = Qt::RoundCap; break;
    }
    switch (e.elpPenStyle & U_PS_JOIN_MASK) {
    case U_PS_JOIN_BEVEL: o.Pen.Join = Qt::BevelJoin; break;
    case U_PS_JOIN_MITER: o.Pen.Join = Qt::MiterJoin; break;
    default: o.Pen.Join = Qt::RoundJoin; break;
    }
    m_dc.PutObject(h->ihPen, o);
}

void TEmfPlayer::CreateBrush(const TRecord& r)
{
    const auto* h = r.As<U_EMRCREATEBRUSHINDIRECT>();
    if (!h)
        return;
    TMfObject o;
    o.Kind = TMfObject::TKind::Brush;
    o.Brush.Color = Colour(h->lb.lbColor);
    // Styles other than null and hatched leave the brush's default style in place, with the
    // record's colour.
    if (h->lb.lbStyle == U_BS_NULL)
        o.Brush.Visible = false;
    else if (h->lb.lbStyle == U_BS_HATCHED)
        o.Brush.Style = HatchStyle(h->lb.lbHatch);
    m_dc.PutObject(h->ihBrush, o);
}

// Once the head of the record can be read, the slot is filled in every case. If the bitmap is
// damaged, refused or cannot be decoded, the brush stays plain gray, so a later select still finds
// a brush under this index.
void TEmfPlayer::CreatePatternBrush(const TRecord& r)
{
    const auto* h = r.As<U_EMRCREATEDIBPATTERNBRUSHPT>();
    if (!h)
        return;
    TMfObject o;
    o.Kind = TMfObject::TKind::Brush;
    o.Brush.Color = Qt::gray;
    if (r.Holds(h->offBmi, h->cbBmi, 1) && r.Holds(h->offBits, h->cbBits, 1)) {
        TDibInfo info;
        // The order matters: ReadDibInfo fills in the sizes that SpendPixels is asked about, and
        // both come before DecodeDib takes memory for the image.
        if (ReadDibInfo(r.P + h->offBmi, h->cbBmi, info) && m_dc.SpendPixels(int64_t(info.Width) * info.Height)) {
            o.Brush.Pattern = DecodeDib(r.P + h->offBmi, h->cbBmi, r.P + h->offBits, h->cbBits);
            if (!o.Brush.Pattern.isNull())
                o.Brush.Style = Qt::TexturePattern;
        }
    }
    m_dc.PutObject(h->ihBrush, o);
}

void TEmfPlayer::CreateFont(const TRecord& r)
{
    // Only the plain LOGFONT part is required, since the record may end there without the longer
    // font description.
    const auto* h = r.As<U_EMREXTCREATEFONTINDIRECTW>(U_SIZE_EMREXTCREATEFONTINDIRECTW_LOGFONT);
    if (!h)
        return;
    const U_LOGFONT& lf = h->elfw.elfLogFont;
    TMfObject o;
    o.Kind = TMfObject::TKind::Font;
    // The sign is kept because it carries meaning in Windows: a negative height measures the
    // characters, a positive one the whole cell.
    o.Font.Height = lf.lfHeight;
    o.Font.Weight = lf.lfWeight;
    o.Font.Italic = lf.lfItalic != 0;
    o.Font.Underline = lf.lfUnderline != 0;
    o.Font.StrikeOut = lf.lfStrikeOut != 0;
    o.Font.Escapement = lf.lfEscapement;
    // A name that fills all U_LF_FACESIZE units has no terminating zero, so the length is counted
    // with that limit.
    size_t n = 0;
    while (n < U_LF_FACESIZE && lf.lfFaceName[n])
        ++n;
    o.Font.Face = QString::fromUtf16(reinterpret_cast<const char16_t*>(lf.lfFaceName), qsizetype(n));
    m_dc.PutObject(h->ihFont, o);
}

void TEmfPlayer::PatBlt(const QRectF& target, uint32_t rop)
{
    metafile::PatBlt(m_dc, target, rop);
}

// Common end of the four bitmap records, which Play unpacks into the same arguments. dibOrigin is
// true for the two DIB records and false for the two blits, whose source origin is used as it
// stands. The tests run from cheap to costly, with the decoding last, and a failed one drops the
// record.
void TEmfPlayer::Bitmap(const TRecord& r, const QRectF& target, QPointF srcOrigin, QSizeF srcSize, bool dibOrigin,
                        uint32_t rop, uint32_t usage, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits)
{
    // Without a source bitmap the record is a pattern fill, so the operation is carried out with
    // the brush alone.
    if (cbBmi == 0) {
        PatBlt(target, rop);
        return;
    }
    // These operations take no source pixels, so a bitmap that comes with them is neither checked
    // nor decoded.
    if (rop == U_BLACKNESS || rop == U_WHITENESS || rop == U_PATCOPY) {
        PatBlt(target, rop);
        return;
    }
    if (!r.Holds(offBmi, cbBmi, 1) || !r.Holds(offBits, cbBits, 1))
        return;
    TDibInfo info;
    if (!ReadDibInfo(r.P + offBmi, cbBmi, info))
        return;
    // Palette-relative colours name entries of a palette the file does not carry.
    if (usage != U_DIB_RGB_COLORS && info.BitCount <= 8)
        return;
    // Asked with the sizes from the header, before DecodeDib allocates anything. The product is
    // made in 64 bits.
    if (!m_dc.SpendPixels(int64_t(info.Width) * info.Height))
        return;
    const QImage img = DecodeDib(r.P + offBmi, cbBmi, r.P + offBits, cbBits);
    if (img.isNull())
        return;
    // In a bottom-up image 100 rows high, a source 20 rows high at y = 10 gets its top at 100 - 10
    // - 20 = 70.
    QRectF src(srcOrigin, srcSize);
    // The source origin of a bottom-up bitmap counts from its last row.
    if (dibOrigin && !info.TopDown)
        src.moveTop(img.height() - srcOrigin.y() - srcSize.height());
    // Keeps the source inside the image. If nothing is left, because the source has no size or
    // lies wholly outside, the full image is used instead.
    src = src.intersected(QRectF(img.rect()));
    if (src.isEmpty())
        src = QRectF(img.rect());
    m_dc.Image(target, img, src);
}

// Builds a path in output coordinates from the region's rectangles, which are stored in device
// units. No value means that the data is damaged or too large; a region with zero rectangles is
// valid and gives an empty path, and callers must keep the two apart.
std::optional<QPainterPath> TEmfPlayer::Region(const TRecord& r, size_t offset, uint32_t cb) const
{
    // Testing cb against the header size first keeps the subtraction below from wrapping.
    if (cb < sizeof(U_RGNDATAHEADER) || !r.Holds(offset, cb, 1))
        return std::nullopt;
    U_RGNDATAHEADER rdh;
    std::memcpy(&rdh, r.P + offset, sizeof rdh);
    const size_t rectsAt = offset + sizeof(U_RGNDATAHEADER);
    // The rectangles must fit the record and also the cb bytes declared for the region. With cb =
    // 64, 32 bytes remain after the 32-byte header, which is room for two rectangles of 16 bytes.
    if (rdh.nCount > kMaxRegionRects || !r.Holds(rectsAt, rdh.nCount, sizeof(U_RECTL))
        || uint64_t(rdh.nCount) * sizeof(U_RECTL) > cb - sizeof(U_RGNDATAHEADER))
        return std::nullopt;
    QPainterPath device;
    // Normalised rectangles all run in the same direction, so under the winding rule overlapping
    // ones add up. The odd-even rule would cut holes where two of them overlap.
    device.setFillRule(Qt::WindingFill);
    for (uint32_t i = 0; i < rdh.nCount; ++i) {
        U_RECTL rc;
        std::memcpy(&rc, r.P + rectsAt + i * sizeof(U_RECTL), sizeof rc);
        device.addRect(Rect(rc).normalized());
    }
    return m_dc.DeviceToOutput().map(device);
}

// Returns true for unknown and for damaged records too, so that one bad record does not cost the
// rest of the picture. Records with equal layouts share a structure whatever its name says:
// U_EMRSETMAPMODE, for one, reads several records that consist of a single mode value.
bool TEmfPlayer::Play(const TRecord& r)
{
    TMfDc& dc = m_dc.Dc;
    switch (r.Type) {
    case U_EMR_EOF:
        return false;
    case U_EMR_POLYGON: Poly(r, false, true, true); break;
    case U_EMR_POLYGON16: Poly(r, true, true, true); break;
    case U_EMR_POLYLINE: Poly(r, false, false, false); break;
    case U_EMR_POLYLINE16: Poly(r, true, false, false); break;
    case U_EMR_POLYBEZIER: PolyBezier(r, false); break;
    case U_EMR_POLYBEZIER16: PolyBezier(r, true); break;
    case U_EMR_POLYLINETO: PolyTo(r, false, false); break;
    case U_EMR_POLYLINETO16: PolyTo(r, true, false); break;
    case U_EMR_POLYBEZIERTO: PolyTo(r, false, true); break;
    case U_EMR_POLYBEZIERTO16: PolyTo(r, true, true); break;
    case U_EMR_POLYPOLYLINE: PolyPoly(r, false, false); break;
    case U_EMR_POLYPOLYLINE16: PolyPoly(r, true, false); break;
    case U_EMR_POLYPOLYGON: PolyPoly(r, false, true); break;
    case U_EMR_POLYPOLYGON16: PolyPoly(r, true, true); break;
    case U_EMR_SETWINDOWEXTEX:
    case U_EMR_SETVIEWPORTEXTEX:
        if (const auto* h = r.As<U_EMRSETWINDOWEXTEX>()) {
            const QSizeF s(h->szlExtent.cx, h->szlExtent.cy);
            r.Type == U_EMR_SETWINDOWEXTEX ? m_dc.SetWindowExt(s) : m_dc.SetViewportExt(s);
        }
        break;
    case U_EMR_SETWINDOWORGEX:
    case U_EMR_SETVIEWPORTORGEX:
        if (const auto* h = r.As<U_EMRSETWINDOWORGEX>())
            r.Type == U_EMR_SETWINDOWORGEX ? m_dc.SetWindowOrg(Point(h->ptlOrigin)) : m_dc.SetViewportOrg(Point(h->ptlOrigin));
        break;
    case U_EMR_SCALEWINDOWEXTEX:
    case U_EMR_SCALEVIEWPORTEXTEX:
        if (const auto* h = r.As<U_EMRSCALEVIEWPORTEXTEX>()) {
            // Scaling would divide by these, so a record with a zero denominator leaves the extent
            // as it was.
            if (h->xDenom == 0 || h->yDenom == 0)
                break;
            const QSizeF cur = r.Type == U_EMR_SCALEWINDOWEXTEX ? dc.Map.WindowExt : dc.Map.ViewportExt;
            // The arithmetic is in floating point, so an extent of 100 scaled by 1/3 stays 33.33
            // and repeated scaling does not pile up whole-number rounding.
            const QSizeF s(cur.width() * h->xNum / h->xDenom, cur.height() * h->yNum / h->yDenom);
            r.Type == U_EMR_SCALEWINDOWEXTEX ? m_dc.SetWindowExt(s) : m_dc.SetViewportExt(s);
        }
        break;
    case U_EMR_SETMAPMODE:
        if (const auto* h = r.As<U_EMRSETMAPMODE>())
            m_dc.SetMapMode(int(h->iMode));
        break;
    case U_EMR_SETBKMODE:
        if (const auto* h = r.As<U_EMRSETMAPMODE>())
            dc.BkOpaque = h->iMode == U_OPAQUE;
        break;
    case U_EMR_SETPOLYFILLMODE:
        // A mode other than U_WINDING selects the odd-even rule.
        if (const auto* h = r.As<U_EMRSETMAPMODE>())
            dc.FillRule = h->iMode == U_WINDING ? Qt::WindingFill : Qt::OddEvenFill;
        break;
    case U_EMR_SETTEXTALIGN:
        if (const auto* h = r.As<U_EMRSETMAPMODE>())
            dc.TextAlign = h->iMode;
        break;
    case U_EMR_SETARCDIRECTION:
        if (const auto* h = r.As<U_EMRSETARCDIRECTION>())
            dc.Clockwise = h->iArcDirection == U_AD_CLOCKWISE;
        break;
    case U_EMR_SETTEXTCOLOR:
        if (const auto* h = r.As<U_EMRSETTEXTCOLOR>())
            dc.TextColor = Colour(h->crColor);
        break;
    case U_EMR_SETBKCOLOR:
        if (const auto* h = r.As<U_EMRSETTEXTCOLOR>())
            dc.BkColor = Colour(h->crColor);
        break;
    case U_EMR_MOVETOEX:
        if (const auto* h = r.As<U_EMRMOVETOEX>())
            m_dc.MoveTo(Point(h->ptl));
        break;
    case U_EMR_LINETO:
        if (const auto* h = r.As<U_EMRMOVETOEX>())
            m_dc.LineTo(Point(h->ptl));
        break;
    case U_EMR_INTERSECTCLIPRECT:
        if (const auto* h = r.As<U_EMREXCLUDECLIPRECT>())
            m_dc.IntersectClipRect(Rect(h->rclClip));
        break;
    case U_EMR_EXCLUDECLIPRECT:
        if (const auto* h = r.As<U_EMREXCLUDECLIPRECT>())
            m_dc.ExcludeClipRect(Rect(h->rclClip));
        break;
    case U_EMR_EXTSELECTCLIPRGN:
        if (const auto* h = r.As<U_EMREXTSELECTCLIPRGN>(U_SIZE_EMREXTSELECTCLIPRGN)) {
            // An absent region is a valid request and goes to CombineClip as no path together with
            // the mode. Region data that cannot be read leaves the clip untouched instead.
            if (h->cbRgnData == 0)
                m_dc.CombineClip(std::nullopt, int(h->iMode));
            else if (auto path = Region(r, offsetof(U_EMREXTSELECTCLIPRGN, RgnData), h->cbRgnData))
                m_dc.CombineClip(path, int(h->iMode));
        }
        break;
    case U_EMR_SAVEDC:
        m_dc.SaveDc();
        break;
    case U_EMR_RESTOREDC:
        if (const auto* h = r.As<U_EMRRESTOREDC>())
            m_dc.RestoreDc(h->iRelative);
        break;
    case U_EMR_SETWORLDTRANSFORM:
        if (const auto* h = r.As<U_EMRSETWORLDTRANSFORM>())
            m_dc.SetWorldTransform(Xform(h->xform));
        break;
    case U_EMR_MODIFYWORLDTRANSFORM:
        if (const auto* h = r.As<U_EMRMODIFYWORLDTRANSFORM>())
            m_dc.ModifyWorldTransform(Xform(h->xform), int(h->iMode));
        break;
    case U_EMR_SELECTOBJECT:
        if (const auto* h = r.As<U_EMRSELECTOBJECT>()) {
            // The flag marks a built-in object that no create record defines. Without it the value
            // is an index into the slots filled by PutObject.
            if (h->ihObject & U_STOCK_OBJECT)
                m_dc.SelectStockObject(h->ihObject);
            else
                m_dc.SelectObject(h->ihObject);
        }
        break;
    case U_EMR_DELETEOBJECT:
        if (const auto* h = r.As<U_EMRDELETEOBJECT>())
            m_dc.DeleteObject(h->ihObject);
        break;
    case U_EMR_CREATEPEN: CreatePen(r); break;
    case U_EMR_EXTCREATEPEN: ExtCreatePen(r); break;
    case U_EMR_CREATEBRUSHINDIRECT: CreateBrush(r); break;
    // Both records have the same fields, so one reader serves them.
    case U_EMR_CREATEDIBPATTERNBRUSHPT:
    case U_EMR_CREATEMONOBRUSH: CreatePatternBrush(r); break;
    case U_EMR_EXTCREATEFONTINDIRECTW: CreateFont(r); break;
    case U_EMR_RECTANGLE:
    case U_EMR_ELLIPSE:
        if (const auto* h = r.As<U_EMRELLIPSE>()) {
            QPainterPath p;
            if (r.Type == U_EMR_RECTANGLE)
                p.addRect(Rect(h->rclBox).normalized());
            else
                p.addEllipse(Rect(h->rclBox).normalized());
            m_dc.Figure(p, true, true);
        }
        break;
    case U_EMR_ROUNDRECT:
        if (const auto* h = r.As<U_EMRROUNDRECT>()) {
            QPainterPath p;
            // The record gives the full width and height of the corner ellipse while Qt takes
            // radii, so a corner of 20 by 10 becomes radii of 10 and 5.
            p.addRoundedRect(Rect(h->rclBox).normalized(), std::abs(h->szlCorner.cx) / 2.0,
                             std::abs(h->szlCorner.cy) / 2.0);
            m_dc.Figure(p, true, true);
        }
        break;
    case U_EMR_ARC:
    case U_EMR_CHORD:
    case U_EMR_PIE:
    case U_EMR_ARCTO:
        if (const auto* h = r.As<U_EMRARC>()) {
            const TArcKind kind = r.Type == U_EMR_CHORD ? TArcKind::Chord
                                : r.Type == U_EMR_PIE   ? TArcKind::Pie
                                                        : TArcKind::Arc;
            const QPainterPath p = m_dc.Arc(Rect(h->rclBox), Point(h->ptlStart), Point(h->ptlEnd), kind);
            if (r.Type == U_EMR_ARCTO && p.elementCount() > 0) {
                // The record first joins the current position to the start of the arc with a
                // straight line. The rest relies on the arc's path being one start point followed
                // only by curves: QPainterPath stores a cubic as three elements, which is the
                // grouping Bezier points come in.
                m_dc.LineTo(p.elementAt(0));
                std::vector<QPointF> rest;
                for (int i = 1; i < p.elementCount(); ++i)
                    rest.push_back(p.elementAt(i));
                m_dc.PolyTo(rest, true);
            } else {
                // A chord or pie is a closed shape and is filled, while an open arc is only
                // stroked.
                m_dc.Figure(p, kind != TArcKind::Arc, true);
            }
        }
        break;
    case U_EMR_BEGINPATH: m_dc.BeginPath(); break;
    case U_EMR_ENDPATH: m_dc.EndPath(); break;
    case U_EMR_ABORTPATH: m_dc.AbortPath(); break;
    case U_EMR_CLOSEFIGURE: m_dc.CloseFigure(); break;
    case U_EMR_FILLPATH: m_dc.DrawPath(true, false); break;
    case U_EMR_STROKEPATH: m_dc.DrawPath(false, true); break;
    case U_EMR_STROKEANDFILLPATH: m_dc.DrawPath(true, true); break;
    case U_EMR_SELECTCLIPPATH:
        if (const auto* h = r.As<U_EMRSETMAPMODE>())
            m_dc.SelectClipPath(int(h->iMode));
        break;
    case U_EMR_FILLRGN:
        if (const auto* h = r.As<U_EMRFILLRGN>(U_SIZE_EMRFILLRGN)) {
            const auto region = Region(r, offsetof(U_EMRFILLRGN, RgnData), h->cbRgnData);
            // Region gives output coordinates but Figure takes logical ones, so the path is mapped
            // back through the inverse of the total transform. Without an inverse nothing can be
            // drawn and the record is skipped.
            const QTransform t = m_dc.Total();
            if (region && t.isInvertible()) {
                // The record names a brush for this one fill and does not select it for later
                // records, so the current brush is saved and put back.
                const TMfBrush brush = dc.Brush;
                m_dc.SelectObject(h->ihBrush);
                m_dc.Figure(t.inverted().map(*region), true, false);
                dc.Brush = brush;
            }
        }
        break;
    case U_EMR_PAINTRGN:
        // Differs from the fill record in having no brush index: the region is painted with the
        // brush already selected.
        if (const auto* h = r.As<U_EMRINVERTRGN>(U_SIZE_EMRINVERTRGN)) {
            const auto region = Region(r, offsetof(U_EMRINVERTRGN, RgnData), h->cbRgnData);
            const QTransform t = m_dc.Total();
            if (region && t.isInvertible())
                m_dc.Figure(t.inverted().map(*region), true, false);
        }
        break;
    case U_EMR_EXTTEXTOUTW: Text(r, true); break;
    case U_EMR_EXTTEXTOUTA: Text(r, false); break;
    case U_EMR_STRETCHDIBITS:
        if (const auto* h = r.As<U_EMRSTRETCHDIBITS>())
            Bitmap(r, QRectF(Point(h->Dest), QSizeF(h->cDest.x, h->cDest.y)), Point(h->Src), QSizeF(h->cSrc.x, h->cSrc.y),
                   true, h->dwRop, h->iUsageSrc, h->offBmiSrc, h->cbBmiSrc, h->offBitsSrc, h->cbBitsSrc);
        break;
    case U_EMR_SETDIBITSTODEVICE:
        // This record has no target size and no raster operation, so the source size serves for
        // both rectangles and the operation is a plain copy.
        if (const auto* h = r.As<U_EMRSETDIBITSTODEVICE>())
            Bitmap(r, QRectF(Point(h->Dest), QSizeF(h->cSrc.x, h->cSrc.y)), Point(h->Src), QSizeF(h->cSrc.x, h->cSrc.y),
                   true, U_SRCCOPY, h->iUsageSrc, h->offBmiSrc, h->cbBmiSrc, h->offBitsSrc, h->cbBitsSrc);
        break;
    case U_EMR_BITBLT:
        // A plain blit does not scale and carries no source size, so the destination's size is
        // used for the source as well.
        if (const auto* h = r.As<U_EMRBITBLT>())
            Bitmap(r, QRectF(Point(h->Dest), QSizeF(h->cDest.x, h->cDest.y)), Point(h->Src),
                   QSizeF(h->cDest.x, h->cDest.y), false, h->dwRop, h->iUsageSrc, h->offBmiSrc, h->cbBmiSrc,
                   h->offBitsSrc, h->cbBitsSrc);
        break;
    case U_EMR_STRETCHBLT:
        if (const auto* h = r.As<U_EMRSTRETCHBLT>())
            Bitmap(r, QRectF(Point(h->Dest), QSizeF(h->cDest.x, h->cDest.y)), Point(h->Src),
                   QSizeF(h->cSrc.x, h->cSrc.y), false, h->dwRop, h->iUsageSrc, h->offBmiSrc, h->cbBmiSrc,
                   h->offBitsSrc, h->cbBitsSrc);
        break;
    default:
        // Palettes, colour spaces, comments (EMF+ among them) and the rest: nothing to draw.
        break;
    }
    return true;
}

// Pixels per millimetre of the reference device, for each axis: 1920 pixels across 480 mm give 4.
// If one of the four sizes is not positive, both axes fall back to 96 / 25.4, about 3.78.
QSizeF DevicePerMm(const TEmfInfo& info)
{
    if (info.DevicePixels.width() > 0 && info.DevicePixels.height() > 0 && info.DeviceMm.width() > 0
        && info.DeviceMm.height() > 0)
        return QSizeF(double(info.DevicePixels.width()) / info.DeviceMm.width(),
                      double(info.DevicePixels.height()) / info.DeviceMm.height());
    return QSizeF(kModelPpi / kMmPerInch, kModelPpi / kMmPerInch);
}

// The picture's frame in reference-device pixels.
QRectF DeviceFrame(const TEmfInfo& info)
{
    // The frame is measured in hundredths of a millimetre. At 4 pixels per millimetre a right edge
    // of 10000 lies at 10000 * 4 / 100 = 400 pixels.
    const QSizeF perMm = DevicePerMm(info);
    // QRect serves here as a holder of four edges. Its right() returns the stored value, whereas
    // its width() would add one, so only the edges are used.
    const QRect& f = info.Frame;
    if (f.right() > f.left() && f.bottom() > f.top())
        return QRectF(QPointF(f.left() * perMm.width() / 100, f.top() * perMm.height() / 100),
                      QPointF(f.right() * perMm.width() / 100, f.bottom() * perMm.height() / 100));
    // Stands in for an empty frame. Bounds include their last pixel, so 0 to 99 is 100 wide and
    // one is added, in double so that the largest edge cannot overflow.
    const QRect& b = info.Bounds;
    return QRectF(QPointF(b.left(), b.top()), QPointF(double(b.right()) + 1, double(b.bottom()) + 1));
}

} // namespace

bool LooksLikeEmf(const QByteArray& data)
{
    // The signature takes up bytes 40 to 43, hence the 44 bytes required before anything is read.
    return data.size() >= 44 && ReadU32(data, 0) == U_EMR_HEADER && ReadU32(data, 40) == U_ENHMETA_SIGNATURE;
}

// info is written only after every check has passed, so a failed call leaves it as it was.
bool ReadEmfInfo(const QByteArray& data, TEmfInfo& info, TPictureError* error)
{
    if (!LooksLikeEmf(data)) {
        SetPictureError(error, TPictureError(TPictureErrorCode::NotEnhancedMetafile));
        return false;
    }
    const uint32_t size = ReadU32(data, 4);
    // The header is itself a record: its length must be a multiple of four, cover the smallest
    // header and lie within the data.
    if (size < U_SIZE_EMRHEADER_MIN || size % 4 || size > uint64_t(data.size())) {
        SetPictureError(error, TPictureError(TPictureErrorCode::MetafileHeaderDamaged));
        return false;
    }
    // Headers come in several lengths. Starting from zeros and copying no more than both the
    // record and the structure hold makes fields missing from a short header read as zero.
    U_EMRHEADER h {};
    std::memcpy(&h, data.constData(), std::min<size_t>(size, sizeof h));
    info.Bounds = QRect(QPoint(h.rclBounds.left, h.rclBounds.top), QPoint(h.rclBounds.right, h.rclBounds.bottom));
    info.Frame = QRect(QPoint(h.rclFrame.left, h.rclFrame.top), QPoint(h.rclFrame.right, h.rclFrame.bottom));
    info.DevicePixels = QSize(h.szlDevice.cx, h.szlDevice.cy);
    info.DeviceMm = QSize(h.szlMillimeters.cx, h.szlMillimeters.cy);
    info.Bytes = h.nBytes;
    info.Handles = h.nHandles;
    return true;
}

// Converts the frame to its size at 96 pixels per inch. With 4 device pixels per millimetre, a
// frame 400 pixels wide measures 100 mm and gives 100 * 96 / 25.4, rounded to 378. An empty QSize
// means that no usable size came out.
QSize EmfPictureSize(const TEmfInfo& info)
{
    const QRectF frame = DeviceFrame(info);
    const QSizeF perMm = DevicePerMm(info);
    // Reference-device pixels to model pixels.
    const double kx = kModelPpi / kMmPerInch / perMm.width();
    const double ky = kModelPpi / kMmPerInch / perMm.height();
    const int64_t w = Round64(frame.width() * kx);
    const int64_t h = Round64(frame.height() * ky);
    // Tested while still in 64 bits, because the casts to int below need values in range.
    if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX)
        return QSize();
    return QSize(int(w), int(h));
}

bool PlayEmf(const QByteArray& data, TMetafileTarget& target, const QSize& outputSize, TPictureError* error)
{
    TEmfInfo info;
    if (!ReadEmfInfo(data, info, error))
        return false;
    const QRectF frame = DeviceFrame(info);
    // The negated comparisons also catch a NaN, which would pass a test for <= 0.
    if (!(frame.width() > 0) || !(frame.height() > 0) || outputSize.isEmpty()) {
        SetPictureError(error, TPictureError(TPictureErrorCode::MetafileNoSize));
        return false;
    }
    // Qt applies the left factor first: the frame's corner moves to the origin and the result is
    // then scaled, each axis on its own. For a frame from 50 to 250 and an output 100 wide, x =
    // 150 lands at (150 - 50) * 0.5 = 50.
    const QTransform toOutput = QTransform::fromTranslate(-frame.left(), -frame.top())
        * QTransform::fromScale(outputSize.width() / frame.width(), outputSize.height() / frame.height());
    TMetafileDc dc(target, outputSize, toOutput, DevicePerMm(info));
    // Has to come before the first record is played, since create records put their objects into
    // numbered slots.
    dc.ResetObjects(info.Handles);
    TEmfPlayer player(dc);

    // The file's own length is used only if it covers a header and lies within the data. Otherwise
    // the walk may go to the end of the data.
    const size_t end = info.Bytes >= U_SIZE_EMRHEADER_MIN && info.Bytes <= uint64_t(data.size())
        ? info.Bytes : size_t(data.size());
    bool first = true;
    return metafile::WalkMetafileRecords(
        data, 0, end, sizeof(U_EMR), 0, dc,
        [](const char* p) -> std::optional<uint64_t> {
            // The length is the second word of a record, after its type. One that is not a
            // multiple of four is reported as no length at all.
            const uint32_t size = ReadU32Raw(p + 4);
            return size % 4 ? std::nullopt : std::optional<uint64_t>(size);
        },
        [&](const char* record, size_t bytes) {
            if (first) {
                first = false;
                return true;   // the header, read above
            }
            // The result of Play goes straight back to the walker, so the end-of-file record can
            // stop the walk before end is reached.
            return player.Play(TRecord { record, bytes, ReadU32Raw(record) });
        },
        error);
}

} // namespace tarvok
