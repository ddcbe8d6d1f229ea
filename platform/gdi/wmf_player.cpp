/*
 * Recognises a 16-bit Windows metafile, works out its size and replays its records on a
 * TMetafileDc. PlayWmf gets the box and the start of the records from ReadWmfInfo, maps the box
 * onto the output, and has WalkMetafileRecords pass records to TWmfPlayer::Play. Play checks the
 * declared lengths before a library getter sees the record, then changes the drawing state or
 * draws. The player keeps no state of its own: modes, mapping and the object table live in the
 * TMetafileDc, so records must be played in file order.
 */
#include "platform/gdi/wmf_player.h"

#include "platform/gdi/dib_image.h"
#include "platform/gdi/metafile_dc.h"
#include "platform/gdi/metafile_records.h"
#include "platform/gdi/metafile_styles.h"
#include "platform/gdi/rounding.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <uemf.h>
#include <uwmf.h>

namespace tarvok {

namespace {

using metafile::Colour;
using metafile::HatchStyle;
using metafile::PenStyle;

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
// Resolution that WmfPictureSize uses to turn inches into pixels.
constexpr double kModelPpi = 96;
constexpr double kMmPerInch = 25.4;
// The library reads a few fixed fields past a record's minimum size before checking
// optional parts; each record is copied into a buffer this much longer, zero-filled.
constexpr size_t kPadding = 256;

// Copies the bytes because a field in a record need not be aligned for its type; S16 and U32 do
// the same.
uint16_t U16(const char* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

int16_t S16(const char* p)
{
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

uint32_t U32(const char* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

QColor ColourAt(const char* p)
{
    U_COLORREF c;
    std::memcpy(&c, p, sizeof c);
    return Colour(c);
}

// Keeps the corners as recorded, so width and height can be negative. Callers that build a shape
// normalise the result.
QRectF Rect(const U_RECT16& r)
{
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

QPointF Point(const U_POINT16& p)
{
    return QPointF(p.x, p.y);
}

// One record in padded memory; End is one past its last byte.
struct TRecord {
    const char* P;
    const char* End;
    // The low byte of the record's function number, which is enough to tell the record types
    // apart.
    uint8_t Type;

    // Tests the pointer before subtracting, since a negative distance would turn into a huge
    // unsigned one. Dividing the room left, instead of multiplying count by elem, cannot overflow:
    // with 12 bytes left and elem 4, a count of 3 passes and 4 fails. elem must not be zero.
    bool Holds(const char* at, uint64_t count, uint64_t elem) const
    {
        return at >= P && at <= End && count <= uint64_t(End - at) / elem;
    }
};

// The library's getters trust the lengths and counts inside a record: a text length past
// the record (or negative) makes them read outside it. The variable parts are checked
// against the record's real size before any getter runs; a record that fails draws
// nothing, as every record that lies about its contents.
bool DeclaredPartsFit(const TRecord& r)
{
    const uint64_t size = uint64_t(r.End - r.P);
    const auto fits = [size](uint64_t need) { return need <= size; };
    switch (r.Type) {
    case U_WMR_TEXTOUT: {
        if (!fits(8))
            return false;
        // A length of 5 takes 6 bytes in the record, so the record needs 8 + 6 + 4 = 18 bytes.
        const int16_t length = S16(r.P + 6);
        // The string is padded to a whole word; the start point follows it.
        return length >= 0 && fits(8 + ((uint64_t(length) + 1) & ~uint64_t(1)) + 4);
    }
    case U_WMR_EXTTEXTOUT: {
        if (!fits(14))
            return false;
        const int16_t length = S16(r.P + 10);
        const uint16_t opts = U16(r.P + 12);
        // The rectangle is present only when one of these two options is set, and it moves the
        // string 8 bytes on. A length of 3 then needs 14 + 8 + 3 = 25 bytes. The character
        // spacings after the string are not counted, as Play makes no use of them.
        const uint64_t rect = (opts & (U_ETO_OPAQUE | U_ETO_CLIPPED)) ? 8 : 0;
        return length >= 0 && fits(14 + rect + uint64_t(length));
    }
    // The count sits at byte 6 and a point takes 4 bytes, so three points need 20 bytes.
    case U_WMR_POLYGON:
    case U_WMR_POLYLINE:
        return fits(8) && fits(8 + 4 * uint64_t(U16(r.P + 6)));
    case U_WMR_POLYPOLYGON: {
        if (!fits(8))
            return false;
        const uint64_t polys = U16(r.P + 6);
        // The table of counts has to fit before the loop below may read it. Polygons of 3 and 4
        // points need 8 + 4 + 28 = 40 bytes in all.
        if (!fits(8 + 2 * polys))
            return false;
        uint64_t points = 0;
        for (uint64_t i = 0; i < polys; ++i)
            points += U16(r.P + 8 + 2 * i);
        return fits(8 + 2 * polys + 4 * points);
    }
    default:
        // Every other record the player reads has a fixed size within the padding.
        return true;
    }
}

// Translates single records into calls on the TMetafileDc, which is held by reference and must
// outlive the player.
class TWmfPlayer {
public:
    explicit TWmfPlayer(TMetafileDc& dc)
        : m_dc(dc)
    {
    }
    bool Play(const TRecord& r);   // false at the end record

private:
    std::vector<QPointF> Points(const TRecord& r, const char* at, uint64_t count) const;
    void Poly(const TRecord& r, bool closed);
    void PolyPolygon(const TRecord& r);
    void Text(QPointF at, const char* s, int64_t length, const TRecord& r, const QRectF* opaque);
    void CreatePen(const TRecord& r);
    void CreateBrush(const TRecord& r);
    void CreatePatternBrush(const TRecord& r);
    void CreateFont(const TRecord& r);
    void Dib(const TRecord& r, const char* dib, QRectF target, QRectF source, uint32_t rop, uint16_t usage);
    void PatBlt(const QRectF& target, uint32_t rop);

    TMetafileDc& m_dc;
};

// Reads pairs of signed 16-bit values, x first. A range that leaves the record gives an empty
// list, never a partial one, so callers need only look at the size.
std::vector<QPointF> TWmfPlayer::Points(const TRecord& r, const char* at, uint64_t count) const
{
    std::vector<QPointF> pts;
    if (!at || !r.Holds(at, count, 4))
        return pts;
    pts.reserve(size_t(count));
    for (uint64_t i = 0; i < count; ++i)
        pts.emplace_back(S16(at + 4 * i), S16(at + 4 * i + 2));
    return pts;
}

void TWmfPlayer::Poly(const TRecord& r, bool closed)
{
    uint16_t n = 0;
    const char* data = nullptr;
    const int ok = closed ? U_WMRPOLYGON_get(r.P, &n, &data) : U_WMRPOLYLINE_get(r.P, &n, &data);
    if (!ok)
        return;
    const auto pts = Points(r, data, n);
    // Also catches the empty list that Points returns for a bad range.
    if (pts.size() < 2)
        return;
    QPainterPath path(pts[0]);
    for (size_t i = 1; i < pts.size(); ++i)
        path.lineTo(pts[i]);
    // Adds the side back to the first point, which the record does not repeat. A polyline stays
    // open, and the second argument of Figure is then false, as it is for a plain arc.
    if (closed)
        path.closeSubpath();
    m_dc.Figure(path, closed, true);
}

// Collects the polygons in one path instead of drawing them one by one, so the fill rule sees them
// together and an inner polygon can leave a hole.
void TWmfPlayer::PolyPolygon(const TRecord& r)
{
    uint16_t polys = 0;
    const uint16_t* counts = nullptr;
    const char* points = nullptr;
    if (!U_WMRPOLYPOLYGON_get(r.P, &polys, &counts, &points))
        return;
    // The table may be unaligned, so it is read through U16 and not through the typed pointer.
    const char* countsAt = reinterpret_cast<const char*>(counts);
    if (!r.Holds(countsAt, polys, 2))
        return;
    uint64_t total = 0;
    for (uint16_t i = 0; i < polys; ++i)
        total += U16(countsAt + 2 * i);
    // The points are taken to start right behind the counts. A size that differs from total means
    // that they did not fit in the record.
    const auto pts = Points(r, countsAt + 2 * size_t(polys), total);
    if (pts.size() != total)
        return;
    QPainterPath path;
    size_t next = 0;
    for (uint16_t i = 0; i < polys; ++i) {
        const size_t n = U16(countsAt + 2 * i);
        // A polygon of fewer than two points adds nothing, but its points are still stepped over.
        // With counts 3, 1 and 4, the last polygon starts at point 4.
        if (n >= 2) {
            path.moveTo(pts[next]);
            for (size_t k = 1; k < n; ++k)
                path.lineTo(pts[next + k]);
            path.closeSubpath();
        }
        next += n;
    }
    m_dc.Figure(path, true, true);
}

// Checks the string against the record once more, because s comes from the library's getter. A
// null opaque means that the record asks for no filled rectangle.
void TWmfPlayer::Text(QPointF at, const char* s, int64_t length, const TRecord& r, const QRectF* opaque)
{
    if (length < 0 || !r.Holds(s, uint64_t(length), 1))
        return;
    // Eight-bit text in the font's character set; Latin-1 covers the Western sets.
    m_dc.Text(at, QString::fromLatin1(s, qsizetype(length)), opaque);
}

void TWmfPlayer::CreatePen(const TRecord& r)
{
    U_PEN pen {};
    if (!U_WMRCREATEPENINDIRECT_get(r.P, &pen))
        return;
    TMfObject o;
    o.Kind = TMfObject::TKind::Pen;
    o.Pen.Style = PenStyle(pen.Style);
    // A null pen is still stored as an object, so that it can be selected to draw without an
    // outline.
    o.Pen.Visible = o.Pen.Style != Qt::NoPen;
    // Zero and negative widths both become 0.
    o.Pen.Width = S16(reinterpret_cast<const char*>(pen.Widthw)) > 0 ? S16(reinterpret_cast<const char*>(pen.Widthw)) : 0;
    o.Pen.Color = Colour(pen.Color);
    m_dc.InsertObject(o);
}

void TWmfPlayer::CreateBrush(const TRecord& r)
{
    const char* b = nullptr;
    TMfObject o;
    o.Kind = TMfObject::TKind::Brush;
    if (U_WMRCREATEBRUSHINDIRECT_get(r.P, &b) && r.Holds(b, 1, U_SIZE_WLOGBRUSH)) {
        // The style is at byte 0, the colour at byte 2 and the hatch at byte 6. A style other than
        // null or hatched keeps the default brush style and just takes the colour.
        const uint16_t style = U16(b);
        o.Brush.Color = ColourAt(b + 2);
        if (style == U_BS_NULL)
            o.Brush.Visible = false;
        else if (style == U_BS_HATCHED)
            o.Brush.Style = HatchStyle(U16(b + 6));
    }
    // Even an unreadable object takes its slot, so later indexes stay right.
    m_dc.InsertObject(o);
}

void TWmfPlayer::CreatePatternBrush(const TRecord& r)
{
    TMfObject o;
    o.Kind = TMfObject::TKind::Brush;
    // Stays in effect when the bitmap cannot be read, is refused by SpendPixels or fails to
    // decode, so the object is still usable and still takes its slot.
    o.Brush.Color = Qt::gray;
    uint16_t style = 0, usage = 0;
    const char* bm16 = nullptr;
    const char* dib = nullptr;
    if (U_WMRDIBCREATEPATTERNBRUSH_get(r.P, &style, &usage, &bm16, &dib) && dib && dib >= r.P && dib < r.End) {
        TDibInfo info;
        const size_t size = size_t(r.End - dib);
        // The header gives the pixel count, which is charged before decoding so that a huge bitmap
        // is refused before memory is spent on it. The product is formed in 64 bits because two
        // int sizes can overflow an int.
        if (ReadDibInfo(dib, size, info) && m_dc.SpendPixels(int64_t(info.Width) * info.Height)) {
            o.Brush.Pattern = DecodePackedDib(dib, size);
            if (!o.Brush.Pattern.isNull())
                o.Brush.Style = Qt::TexturePattern;
        }
    }
    m_dc.InsertObject(o);
}

void TWmfPlayer::CreateFont(const TRecord& r)
{
    const char* f = nullptr;
    TMfObject o;
    o.Kind = TMfObject::TKind::Font;
    if (U_WMRCREATEFONTINDIRECT_get(r.P, &f) && r.Holds(f, 1, U_SIZE_FONT_CORE)) {
        o.Font.Height = S16(f + offsetof(U_FONT, Height));
        o.Font.Escapement = S16(f + offsetof(U_FONT, Escapement));
        o.Font.Weight = S16(f + offsetof(U_FONT, Weight));
        o.Font.Italic = f[offsetof(U_FONT, Italic)] != 0;
        o.Font.Underline = f[offsetof(U_FONT, Underline)] != 0;
        o.Font.StrikeOut = f[offsetof(U_FONT, StrikeOut)] != 0;
        const char* face = f + offsetof(U_FONT, FaceName);
        size_t n = 0;
        // The name ends at a zero byte, after 32 bytes or at the end of the record, whichever
        // comes first.
        while (n < 32 && face + n < r.End && face[n])
            ++n;
        o.Font.Face = QString::fromLatin1(face, qsizetype(n));
    }
    m_dc.InsertObject(o);
}

void TWmfPlayer::PatBlt(const QRectF& target, uint32_t rop)
{
    metafile::PatBlt(m_dc, target, rop);
}

// Shared by the four bitmap records. Without a bitmap the raster operation works on the target
// alone, as in PatBlt. For a bottom-up bitmap the source rectangle is flipped to count from the
// top: with 100 rows, a top of 10 and a height of 20 become a top of 70.
void TWmfPlayer::Dib(const TRecord& r, const char* dib, QRectF target, QRectF source, uint32_t rop, uint16_t usage)
{
    if (!dib) {
        PatBlt(target, rop);
        return;
    }
    // The pointer must lie within the record, since the size below is measured from it to the
    // record's end.
    if (dib < r.P || dib >= r.End)
        return;
    const size_t size = size_t(r.End - dib);
    TDibInfo info;
    // With another usage the colour table holds palette indices instead of colours. Bitmaps of up
    // to 8 bits depend on that table and are skipped; deeper ones carry their colours in the
    // pixels.
    if (!ReadDibInfo(dib, size, info) || (usage != U_DIB_RGB_COLORS && info.BitCount <= 8))
        return;
    // Charged before decoding, as for pattern brushes.
    if (!m_dc.SpendPixels(int64_t(info.Width) * info.Height))
        return;
    const QImage img = DecodePackedDib(dib, size);
    if (img.isNull())
        return;
    // The source origin of a bottom-up bitmap counts from its last row.
    if (!info.TopDown)
        source.moveTop(img.height() - source.top() - source.height());
    source = source.intersected(QRectF(img.rect()));
    // A source without area, or one wholly outside the image, is replaced by the whole image.
    if (source.isEmpty())
        source = QRectF(img.rect());
    m_dc.Image(target, img, source);
}

// Returns true for a record that is malformed or unknown, so one bad record does not stop the
// picture. The getters fill the shared locals below; mode also serves as the object index for
// select and delete.
bool TWmfPlayer::Play(const TRecord& r)
{
    if (!DeclaredPartsFit(r))
        return true;
    TMfDc& dc = m_dc.Dc;
    U_POINT16 p {}, q {};
    U_RECT16 rc {};
    U_COLORREF colour {};
    uint16_t mode = 0;
    switch (r.Type) {
    case U_WMR_EOF:
        return false;
    case U_WMR_SETBKCOLOR:
        if (U_WMRSETBKCOLOR_get(r.P, &colour))
            dc.BkColor = Colour(colour);
        break;
    case U_WMR_SETTEXTCOLOR:
        if (U_WMRSETTEXTCOLOR_get(r.P, &colour))
            dc.TextColor = Colour(colour);
        break;
    case U_WMR_SETBKMODE:
        if (U_WMRSETBKMODE_get(r.P, &mode))
            dc.BkOpaque = mode == U_OPAQUE;
        break;
    case U_WMR_SETMAPMODE:
        if (U_WMRSETMAPMODE_get(r.P, &mode))
            m_dc.SetMapMode(mode);
        break;
    case U_WMR_SETPOLYFILLMODE:
        // Any mode other than winding counts as even-odd.
        if (U_WMRSETPOLYFILLMODE_get(r.P, &mode))
            dc.FillRule = mode == U_WINDING ? Qt::WindingFill : Qt::OddEvenFill;
        break;
    case U_WMR_SETTEXTALIGN:
        if (U_WMRSETTEXTALIGN_get(r.P, &mode))
            dc.TextAlign = mode;
        break;
    case U_WMR_SETWINDOWORG:
        if (U_WMRSETWINDOWORG_get(r.P, &p))
            m_dc.SetWindowOrg(Point(p));
        break;
    case U_WMR_SETWINDOWEXT:
        if (U_WMRSETWINDOWEXT_get(r.P, &p))
            m_dc.SetWindowExt(QSizeF(p.x, p.y));
        break;
    case U_WMR_SETVIEWPORTORG:
        if (U_WMRSETVIEWPORTORG_get(r.P, &p))
            m_dc.SetViewportOrg(Point(p));
        break;
    case U_WMR_SETVIEWPORTEXT:
        if (U_WMRSETVIEWPORTEXT_get(r.P, &p))
            m_dc.SetViewportExt(QSizeF(p.x, p.y));
        break;
    // The offset records are relative: they add to the origin now in force, whereas the two origin
    // records above replace it.
    case U_WMR_OFFSETWINDOWORG:
        if (U_WMROFFSETWINDOWORG_get(r.P, &p))
            m_dc.SetWindowOrg(dc.Map.WindowOrg + Point(p));
        break;
    case U_WMR_OFFSETVIEWPORTORG:
        if (U_WMROFFSETVIEWPORTORG_get(r.P, &p))
            m_dc.SetViewportOrg(dc.Map.ViewportOrg + Point(p));
        break;
    case U_WMR_SCALEWINDOWEXT:
    case U_WMR_SCALEVIEWPORTEXT: {
        const bool window = r.Type == U_WMR_SCALEWINDOWEXT;
        if (!(window ? U_WMRSCALEWINDOWEXT_get(r.P, &p, &q) : U_WMRSCALEVIEWPORTEXT_get(r.P, &p, &q)))
            break;
        // p holds the divisors, so a zero in either direction leaves the extent as it was.
        if (p.x == 0 || p.y == 0)
            break;
        const QSizeF cur = window ? dc.Map.WindowExt : dc.Map.ViewportExt;
        // Computed in floating point, multiplying first: an extent of 1000 with q.x = 1 and p.x =
        // 3 becomes 333.33 and is not cut to a whole number.
        const QSizeF s(cur.width() * q.x / p.x, cur.height() * q.y / p.y);
        window ? m_dc.SetWindowExt(s) : m_dc.SetViewportExt(s);
        break;
    }
    case U_WMR_MOVETO:
        if (U_WMRMOVETO_get(r.P, &p))
            m_dc.MoveTo(Point(p));
        break;
    case U_WMR_LINETO:
        if (U_WMRLINETO_get(r.P, &p))
            m_dc.LineTo(Point(p));
        break;
    case U_WMR_INTERSECTCLIPRECT:
        if (U_WMRINTERSECTCLIPRECT_get(r.P, &rc))
            m_dc.IntersectClipRect(Rect(rc));
        break;
    case U_WMR_EXCLUDECLIPRECT:
        if (U_WMREXCLUDECLIPRECT_get(r.P, &rc))
            m_dc.ExcludeClipRect(Rect(rc));
        break;
    case U_WMR_RECTANGLE:
    case U_WMR_ELLIPSE:
        // The corners may come in any order, hence the normalised rectangle for both shapes.
        if (r.Type == U_WMR_RECTANGLE ? U_WMRRECTANGLE_get(r.P, &rc) : U_WMRELLIPSE_get(r.P, &rc)) {
            QPainterPath path;
            if (r.Type == U_WMR_RECTANGLE)
                path.addRect(Rect(rc).normalized());
            else
                path.addEllipse(Rect(rc).normalized());
            m_dc.Figure(path, true, true);
        }
        break;
    case U_WMR_ROUNDRECT: {
        int16_t w = 0, h = 0;
        if (U_WMRROUNDRECT_get(r.P, &w, &h, &rc)) {
            QPainterPath path;
            // The record gives the full width and height of the corner ellipse, while Qt wants
            // radii: 20 becomes 10. The sign is dropped.
            path.addRoundedRect(Rect(rc).normalized(), std::abs(w) / 2.0, std::abs(h) / 2.0);
            m_dc.Figure(path, true, true);
        }
        break;
    }
    case U_WMR_ARC:
    case U_WMR_PIE:
    case U_WMR_CHORD: {
        const int ok = r.Type == U_WMR_ARC ? U_WMRARC_get(r.P, &p, &q, &rc)
                     : r.Type == U_WMR_PIE ? U_WMRPIE_get(r.P, &p, &q, &rc)
                                           : U_WMRCHORD_get(r.P, &p, &q, &rc);
        if (!ok)
            break;
        // Only the pie and the chord are closed shapes, so the plain arc passes false as the
        // second argument of Figure.
        const TArcKind kind = r.Type == U_WMR_ARC ? TArcKind::Arc : r.Type == U_WMR_PIE ? TArcKind::Pie : TArcKind::Chord;
        m_dc.Figure(m_dc.Arc(Rect(rc), Point(p), Point(q), kind), kind != TArcKind::Arc, true);
        break;
    }
    case U_WMR_POLYGON: Poly(r, true); break;
    case U_WMR_POLYLINE: Poly(r, false); break;
    case U_WMR_POLYPOLYGON: PolyPolygon(r); break;
    case U_WMR_SAVEDC: m_dc.SaveDc(); break;
    case U_WMR_RESTOREDC: {
        // Signed, because in Windows a negative number counts back from the current state, -1
        // being the one saved last.
        int16_t which = 0;
        if (U_WMRRESTOREDC_get(r.P, &which))
            m_dc.RestoreDc(which);
        break;
    }
    case U_WMR_SELECTOBJECT:
        if (U_WMRSELECTOBJECT_get(r.P, &mode))
            m_dc.SelectObject(mode);
        break;
    case U_WMR_DELETEOBJECT:
        if (U_WMRDELETEOBJECT_get(r.P, &mode))
            m_dc.DeleteObject(mode);
        break;
    case U_WMR_CREATEPENINDIRECT: CreatePen(r); break;
    case U_WMR_CREATEBRUSHINDIRECT: CreateBrush(r); break;
    case U_WMR_CREATEFONTINDIRECT: CreateFont(r); break;
    case U_WMR_DIBCREATEPATTERNBRUSH: CreatePatternBrush(r); break;
    case U_WMR_CREATEPALETTE:
    case U_WMR_CREATEPATTERNBRUSH:
    case U_WMR_CREATEREGION: {
        // Not drawn, but each takes a slot in the object table.
        TMfObject o;
        o.Kind = TMfObject::TKind::Other;
        m_dc.InsertObject(o);
        break;
    }
    case U_WMR_TEXTOUT: {
        int16_t length = 0;
        const char* s = nullptr;
        if (U_WMRTEXTOUT_get(r.P, &p, &length, &s))
            Text(Point(p), s, length, r, nullptr);
        break;
    }
    case U_WMR_EXTTEXTOUT: {
        int16_t length = 0;
        uint16_t opts = 0;
        const char* s = nullptr;
        const int16_t* dx = nullptr;
        if (!U_WMREXTTEXTOUT_get(r.P, &p, &length, &opts, &s, &dx, &rc))
            break;
        // A local copy whose address is handed to Text, so it has to live until that call returns.
        // The clipping option affects where the string starts, but just the opaque option passes
        // the rectangle on.
        const QRectF opaque = Rect(rc);
        Text(Point(p), s, length, r, (opts & U_ETO_OPAQUE) ? &opaque : nullptr);
        break;
    }
    case U_WMR_PATBLT: {
        uint32_t rop = 0;
        // p is the corner and q the size.
        if (U_WMRPATBLT_get(r.P, &p, &q, &rop))
            PatBlt(QRectF(Point(p), QSizeF(q.x, q.y)), rop);
        break;
    }
    case U_WMR_STRETCHDIB: {
        U_POINT16 dst {}, cdst {}, src {}, csrc {};
        uint16_t usage = 0;
        uint32_t rop = 0;
        const char* dib = nullptr;
        if (U_WMRSTRETCHDIB_get(r.P, &dst, &cdst, &src, &csrc, &usage, &rop, &dib))
            Dib(r, dib, QRectF(Point(dst), QSizeF(cdst.x, cdst.y)), QRectF(Point(src), QSizeF(csrc.x, csrc.y)), rop,
                usage);
        break;
    }
    // This record and the next carry no usage field, so their colour tables are taken as plain
    // colours.
    case U_WMR_DIBSTRETCHBLT: {
        U_POINT16 dst {}, cdst {}, src {}, csrc {};
        uint32_t rop = 0;
        const char* dib = nullptr;
        if (U_WMRDIBSTRETCHBLT_get(r.P, &dst, &cdst, &src, &csrc, &rop, &dib))
            Dib(r, dib, QRectF(Point(dst), QSizeF(cdst.x, cdst.y)), QRectF(Point(src), QSizeF(csrc.x, csrc.y)), rop,
                U_DIB_RGB_COLORS);
        break;
    }
    // One size serves both target and source.
    case U_WMR_DIBBITBLT: {
        U_POINT16 dst {}, cwh {}, src {};
        uint32_t rop = 0;
        const char* dib = nullptr;
        if (U_WMRDIBBITBLT_get(r.P, &dst, &cwh, &src, &rop, &dib))
            Dib(r, dib, QRectF(Point(dst), QSizeF(cwh.x, cwh.y)), QRectF(Point(src), QSizeF(cwh.x, cwh.y)), rop,
                U_DIB_RGB_COLORS);
        break;
    }
    case U_WMR_SETDIBTODEV: {
        U_POINT16 dst {}, cwh {}, src {};
        uint16_t usage = 0, scans = 0, start = 0;
        const char* dib = nullptr;
        // Transfers that begin at a later scan line draw nothing. The record has no raster
        // operation, so a plain copy is passed.
        if (U_WMRSETDIBTODEV_get(r.P, &dst, &cwh, &src, &usage, &scans, &start, &dib) && start == 0)
            Dib(r, dib, QRectF(Point(dst), QSizeF(cwh.x, cwh.y)), QRectF(Point(src), QSizeF(cwh.x, cwh.y)),
                U_SRCCOPY, usage);
        break;
    }
    default:
        // Escapes, palettes, regions, old-style bitmaps and the rest: nothing to draw.
        break;
    }
    return true;
}

// A standard header: memory or disk type, nine words long, version 1 or 3.
bool StandardHeaderAt(const QByteArray& data, size_t off)
{
    // Makes sure that the whole header is there before its fields are read.
    if (uint64_t(data.size()) < off + U_SIZE_WMRHEADER)
        return false;
    const char* p = data.constData() + off;
    const uint16_t type = U16(p), words = U16(p + 2), version = U16(p + 4);
    return (type == 1 || type == 2) && words == 9 && (version == 0x100 || version == 0x300);
}

} // namespace

// The placeable key alone is not enough: a valid standard header must follow the placeable one.
// Data without the key must start with the standard header.
bool LooksLikeWmf(const QByteArray& data)
{
    if (data.size() >= 4 && U32(data.constData()) == kPlaceableKey)
        return StandardHeaderAt(data, U_SIZE_WMRPLACEABLE);
    return StandardHeaderAt(data, 0);
}

// On success info holds the box, its scale, the object count and the offset of the first record.
// If the headers are refused, info is left untouched; if no size is found, the other fields are
// already filled in but the box is not.
bool ReadWmfInfo(const QByteArray& data, TWmfInfo& info, TPictureError* error)
{
    if (!LooksLikeWmf(data)) {
        SetPictureError(error, TPictureError(TPictureErrorCode::NotWindowsMetafile));
        return false;
    }
    U_WMRPLACEABLE placeable {};
    U_WMRHEADER header {};
    const int size = wmfheader_get(data.constData(), data.constData() + data.size(), &placeable, &header);
    if (size <= 0) {
        SetPictureError(error, TPictureError(TPictureErrorCode::MetafileHeaderDamaged));
        return false;
    }
    info = TWmfInfo();
    // The library returns the length of the headers it has read, which is where the first record
    // begins.
    info.RecordsStart = size_t(size);
    info.Objects = header.nObjects;
    if (placeable.Key == kPlaceableKey) {
        info.Placeable = true;
        info.Box = QRect(QPoint(placeable.Dst.left, placeable.Dst.top), QPoint(placeable.Dst.right, placeable.Dst.bottom));
        // A QRect built from two corners counts both of them, so 0 to 100 would be 101 wide.
        // Setting the size explicitly makes it 100.
        info.Box.setSize(QSize(placeable.Dst.right - placeable.Dst.left, placeable.Dst.bottom - placeable.Dst.top));
        // A zero here would later be used as a divisor, so the default is kept instead.
        if (placeable.Inch > 0)
            info.UnitsPerInch = placeable.Inch;
        return true;
    }
    // Without the placeable header the size comes from the first window origin and extent.
    QPoint org(0, 0);
    size_t off = info.RecordsStart;
    // Six bytes hold a record's size and function number. A step is never longer than the data
    // left, so off cannot pass the end and the subtraction cannot wrap.
    while (uint64_t(data.size()) - off >= 6) {
        const char* p = data.constData() + off;
        // Record sizes count 16-bit words. Doubling in 64 bits keeps a size such as 0x80000000
        // from wrapping to 0.
        const uint64_t bytes = 2 * uint64_t(U32(p));
        // A size below 6 could leave the loop standing still.
        if (bytes < 6 || bytes > uint64_t(data.size()) - off)
            break;
        const uint8_t type = uint8_t(p[4]);
        if (type == U_WMR_EOF)
            break;
        // These records store y before x, so x is at byte 8 and y at byte 6.
        if (bytes >= 10 && type == U_WMR_SETWINDOWORG)
            org = QPoint(S16(p + 8), S16(p + 6));
        // The first extent ends the search, so just an origin that comes before it counts. The
        // extent may be negative, which the callers allow for.
        if (bytes >= 10 && type == U_WMR_SETWINDOWEXT) {
            info.Box = QRect(org, QSize(S16(p + 8), S16(p + 6)));
            return true;
        }
        off += size_t(bytes);
    }
    SetPictureError(error, TPictureError(TPictureErrorCode::MetafileNoSize));
    return false;
}

// Takes absolute values because a mirrored window has negative extents. A box 2880 units wide at
// 1440 units per inch gives 192 pixels. If either side rounds to 0, the result is an invalid
// QSize.
QSize WmfPictureSize(const TWmfInfo& info)
{
    const int64_t w = Round64(std::fabs(double(info.Box.width())) * kModelPpi / info.UnitsPerInch);
    const int64_t h = Round64(std::fabs(double(info.Box.height())) * kModelPpi / info.UnitsPerInch);
    if (w <= 0 || h <= 0)
        return QSize();
    return QSize(int(w), int(h));
}

bool PlayWmf(const QByteArray& data, TMetafileTarget& target, const QSize& outputSize, TPictureError* error)
{
    TWmfInfo info;
    if (!ReadWmfInfo(data, info, error))
        return false;
    // Both box sides are divisors below, so a zero extent has to be refused first.
    if (info.Box.width() == 0 || info.Box.height() == 0 || outputSize.isEmpty()) {
        SetPictureError(error, TPictureError(TPictureErrorCode::MetafileNoSize));
        return false;
    }
    // Output pixels per millimetre, for records that switch to a fixed mapping mode.
    const double perMmX = outputSize.width() / (std::fabs(double(info.Box.width())) / info.UnitsPerInch * kMmPerInch);
    // With 1000 units per inch, a box 1000 units high measures 25.4 mm; on an output of 960 pixels
    // that is about 37.8 pixels per millimetre.
    const double perMmY = outputSize.height() / (std::fabs(double(info.Box.height())) / info.UnitsPerInch * kMmPerInch);
    TMetafileDc dc(target, outputSize, QTransform(), QSizeF(perMmX, perMmY));
    // Sizes the table from the header before the first record can create an object.
    dc.ResetObjects(info.Objects);
    // The box is the window, the output the viewport, as a host sets them before playing.
    dc.SetMapMode(kMmAnisotropic);
    // The scalable mode comes first because in Windows the fixed mapping modes ignore extents.
    // These are starting values: window and viewport records in the file go through the same
    // setters and replace them.
    dc.SetWindowOrg(info.Box.topLeft());
    dc.SetWindowExt(QSizeF(info.Box.width(), info.Box.height()));
    dc.SetViewportExt(QSizeF(outputSize));
    TWmfPlayer player(dc);

    return metafile::WalkMetafileRecords(
        data, info.RecordsStart, size_t(data.size()), U_SIZE_METARECORD, kPadding, dc,
        [](const char* p) -> std::optional<uint64_t> { return 2 * uint64_t(U32(p)); },
        [&](const char* record, size_t bytes) {
            // End leaves out the zero padding behind the record, so the checks in Play measure the
            // record and not the buffer.
            return player.Play(TRecord { record, record + bytes, uint8_t(record[4]) });
        },
        error);
}

} // namespace tarvok
