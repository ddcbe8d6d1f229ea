/*
 * Builds an enhanced metafile in one growing byte array. Execute sends each canvas call to the
 * drawing method for its type, which brings pen, brush, clip and modes up to date through Prepare
 * or the Use methods and then appends its shape records. The Use methods remember what a reader
 * has selected and write only changes, so a state record written around them must be undone before
 * the next call. Finish closes the picture and fills in the totals of the header. After that, or
 * once the byte limit is passed, Append drops what it is given.
 */
#include "platform/gdi/emf_writer.h"

#include "platform/gdi/emf_records.h"
#include "platform/gdi/rounding.h"

#include <QRegion>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include <uemf.h>

namespace tarvok {

using namespace emf;

namespace {

// The player of this format drops clip regions of more rectangles than this; a clip that
// fine falls back to its bounds rather than to no clip at all.
constexpr int kMaxClipRects = 20000;

// Alternate pens share the dotted style, and a style without a case here is written as solid.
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
    // Indexed by the mode's value, so the entries must keep the order of the enum. A value past
    // the end falls back to copy.
    static constexpr std::array<uint32_t, 16> kRops = {
        U_R2_BLACK, U_R2_WHITE, U_R2_NOP, U_R2_NOT, U_R2_COPYPEN, U_R2_NOTCOPYPEN, U_R2_MERGEPENNOT, U_R2_MASKPENNOT,
        U_R2_MERGENOTPEN, U_R2_MASKNOTPEN, U_R2_MERGEPEN, U_R2_NOTMERGEPEN, U_R2_MASKPEN, U_R2_NOTMASKPEN,
        U_R2_XORPEN, U_R2_NOTXORPEN};
    const auto i = size_t(m);
    return i < kRops.size() ? kRops[i] : U_R2_COPYPEN;
}

} // namespace

// The clamp to 2^26 pixels keeps width times kUnits within 2^30, so the window extent still fits
// an int. The frame is one less than the size because it is inclusive: 96 pixels give 2540 - 1 =
// 2539.
TEmfWriter::TEmfWriter(int width, int height, const QString& description, qsizetype maxBytes)
    : m_width(std::clamp(width, 1, 1 << 26)), m_height(std::clamp(height, 1, 1 << 26)),
      m_maxBytes(std::clamp(maxBytes, qsizetype(0), kMaxBytes))
{
    // The frame is inclusive, in 0.01 mm.
    const U_RECTL frame = rectl_set(point32_set(0, 0), point32_set(int32_t(Round64(m_width * kHundredthsMmPerPixel)) - 1,
                                                                  int32_t(Round64(m_height * kHundredthsMmPerPixel)) - 1));
    // "application\0picture\0\0"
    const QString text = QStringLiteral("TarvokDraw") + QChar(0) + description.left(200) + QChar(0) + QChar(0);
    // The length counts the separators and closing zeros too: a description of 4 characters makes
    // 10 + 1 + 4 + 2 = 17 units.
    std::vector<uint16_t> desc(text.utf16(), text.utf16() + text.size());
    // Must stay the first record, because Finish patches the header at the start of the array.
    // Bounds and totals are placeholders until then.
    Append(U_EMRHEADER_set(RectL(QRect()), frame, nullptr, U_CBSTR(desc.size()), desc.data(),
                           sizel_set(kReferencePixels, kReferencePixels), sizel_set(kReferenceMm, kReferenceMm), 0));
    // The mode goes before the extents, which the fixed mapping modes ignore. A width of 100
    // pixels gives a window of 1600 over a viewport of 100, hence 16 units to the pixel.
    Append(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    Append(U_EMRSETWINDOWEXTEX_set(sizel_set(m_width * kUnits, m_height * kUnits)));
    Append(U_EMRSETVIEWPORTEXTEX_set(sizel_set(m_width, m_height)));
    Append(U_EMRSETSTRETCHBLTMODE_set(U_COLORONCOLOR));   // nearest pixel, as our own stretching
}

TEmfWriter::~TEmfWriter() = default;

// Takes ownership of a record from the builders, which allocate with malloc, and copies it to the
// end of the array. A null record is skipped.
void TEmfWriter::Append(char* record)
{
    // Owned before any test, so a record that is refused below is freed as well.
    TOwned<char> owned(record);
    if (!record || m_finished || m_overflow)
        return;
    const uint32_t size = reinterpret_cast<const U_EMR*>(record)->nSize;
    // Room is kept for the end record.
    if (m_bytes.size() + qsizetype(size) + qsizetype(U_SIZE_EMREOF) > m_maxBytes) {
        // The flag stays set, so a picture with records missing from its middle cannot come out of
        // Finish.
        m_overflow = true;
        m_bytes.clear();
        m_bytes.squeeze();
        return;
    }
    // Appending alone regrows the array to the exact size every time; doubling keeps
    // writing linear.
    const qsizetype needed = m_bytes.size() + qsizetype(size);
    // With capacity 1000, 990 bytes used and a record of 50, this reserves 2000 rather than 1040.
    // The byte limit caps the reserve, and the test above has ensured that the limit covers what
    // is needed.
    if (needed > m_bytes.capacity())
        m_bytes.reserve(std::min(std::max(needed, 2 * m_bytes.capacity()), m_maxBytes));
    m_bytes.append(record, qsizetype(size));
    ++m_records;
}

// Hands out the lowest free object number, counting from 1 since index 0 of the table belongs to
// the metafile itself. Pen, brush and font hold one each and a replacement needs one more, so
// numbers stay within 1 to 4.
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
        // Freed only now, after the fresh number was taken, so old and new object cannot share
        // one. Two pens used in turn switch between 1 and 2.
        m_freeHandles.push_back(*current);
    }
    current = fresh;
}

// Selects the pen for the next shape, creating it only when it differs from the selected one. A
// null or clear pen becomes the stock null pen.
void TEmfWriter::UsePen(const TPenState* pen)
{
    if (!pen || pen->IsClear()) {
        // An empty m_pen alone could also mean that nothing was selected yet, when the device
        // still has its default black pen. m_penKnown tells the two apart.
        if (m_penKnown && !m_pen)
            return;
        // The stock pen is selected first, so the old one is no longer in use when its delete
        // record comes.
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
        // Both tables are indexed by the enum values and must keep their order; the remainder
        // keeps the index in range.
        static constexpr std::array<uint32_t, 3> kCaps = {U_PS_ENDCAP_ROUND, U_PS_ENDCAP_SQUARE, U_PS_ENDCAP_FLAT};
        static constexpr std::array<uint32_t, 3> kJoins = {U_PS_JOIN_ROUND, U_PS_JOIN_BEVEL, U_PS_JOIN_MITER};
        const uint32_t style = U_PS_GEOMETRIC | LineStyle(pen->Style) | kCaps[size_t(pen->EndCap) % 3] | kJoins[size_t(pen->Join) % 3];
        // Geometric widths are in logical units: 2 pixels become 32. The minimum of 1 keeps a very
        // narrow pen from rounding to 0.
        TOwned<U_EXTLOGPEN> elp(extlogpen_set(style, uint32_t(std::max(1, Units(pen->Width))), U_BS_SOLID, Colour(pen->Rgb), 0, 0, nullptr));
        Append(U_EMREXTCREATEPEN_set(uint32_t(h), nullptr, 0, nullptr, elp.get()));
    }
    ReplaceObject(m_penHandle, h);
    m_pen = TPenKey{*pen};
    m_penKnown = true;
}

// Works as UsePen does, with the null brush standing for no fill.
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
        // A brush with a bitmap gets here only when that bitmap is empty, and then paints its
        // plain colour.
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
    // Filled with zeros and given at most U_LF_FACESIZE - 1 characters, so the name keeps its
    // closing zero.
    std::array<uint16_t, U_LF_FACESIZE> face{};
    const QString name = key.Font.FaceName.left(U_LF_FACESIZE - 1);
    std::copy(name.utf16(), name.utf16() + name.size(), face.begin());
    const TLogFont& f = key.Font;
    // The key's escapement already includes the turn of the canvas, and the orientation gets the
    // same turn. With both font angles 0 and a key of 900, both fields become 900.
    const U_LOGFONT lf = logfont_set(key.Height, key.Width, key.Escapement, key.Escapement - f.Escapement + f.Orientation,
                                     f.Weight, f.Italic, f.Underline, f.StrikeOut, f.CharSet, U_OUT_DEFAULT_PRECIS,
                                     U_CLIP_DEFAULT_PRECIS, f.Quality, f.PitchAndFamily, face.data());
    const int h = TakeHandle();
    Append(U_EMREXTCREATEFONTINDIRECTW_set(uint32_t(h), reinterpret_cast<const char*>(&lf), nullptr));
    ReplaceObject(m_fontHandle, h);
    m_font = key;
}

// Clips are compared by address, not by content. Holding the last one in m_clip keeps it alive, so
// a new region cannot appear at the same address and pass for the old one.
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
    // U_RGN_COPY replaces the earlier clip instead of narrowing it, so the old one needs no
    // undoing.
    TOwned<U_RGNDATA> data(rgndata_set(head, rects.data()));
    if (data)
        Append(U_EMREXTSELECTCLIPRGN_set(U_RGN_COPY, data.get()));
}

// Compares record values; m_rop starts at the device's default, so a picture drawn only in copy
// mode gets no such record.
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
    // The colour has no effect in transparent mode, so a change waits until opaque text needs it.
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
        // Passed on in device pixels, without the factor of 16 that coordinates get.
        Append(U_EMRSETBRUSHORGEX_set(point32_set(origin.x(), origin.y())));
        m_brushOrigin = origin;
    }
}

// Our painting never fills the gaps of dashed lines and hatches, so outlines and fills are
// written over a transparent background; only text takes the background mode it is given.
void TEmfWriter::Prepare(const TDrawState& s, bool stroke, bool fill, bool useMode)
{
    UseClip(s);
    // Without a mode of its own the call goes back to copy, so the mode of an earlier figure does
    // not carry over.
    UseRop(useMode ? s.Mode : TPenMode::pmCopy);
    UsePen(stroke ? &s.Pen : nullptr);
    UseBrush(fill ? &s.Brush : nullptr);
    if ((stroke && !s.Pen.IsClear() && s.Pen.Style != TPenStyle::psSolid)
        || (fill && (s.Brush.Bitmap || s.Brush.Style != TBrushStyle::bsSolid)))
        UseBackground(TBkMode::Transparent, m_bkRgb);
    if (fill && (s.Brush.Bitmap || s.Brush.Style != TBrushStyle::bsSolid))
        UseBrushOrigin(s.BrushOrigin);
}

// Grows the rectangle that Finish writes as the header's bounds. The clip is not considered, so it
// may be larger than what shows.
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
    // The last branch takes what no test matched, so a new call type needs its own test before it.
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

QByteArray TEmfWriter::Finish()
{
    if (m_finished || m_overflow)
        return {};
    // Stock objects back in, ours deleted, as a well-behaved picture leaves the device.
    if (m_penHandle || m_brushHandle || m_fontHandle) {
        // Stock objects replace all three kinds before the deletes, since a selected object must
        // not be deleted.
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
    // Appending the end record can itself pass the limit. Append has then emptied the array, so
    // the overflow test must come before the header is patched.
    Append(U_EMREOF_set(0, nullptr, &track));
    m_finished = true;
    if (m_overflow)
        return {};
    // The header's totals are known only now.
    const U_RECTL bounds = RectL(m_drawn);
    const uint32_t bytes = uint32_t(m_bytes.size());
    // m_nextHandle is one above the highest number used, which is the table size with index 0
    // counted.
    const uint16_t handles = uint16_t(std::min(m_nextHandle, 0xFFFF));
    char* head = m_bytes.data();
    std::memcpy(head + offsetof(U_EMRHEADER, rclBounds), &bounds, sizeof bounds);
    std::memcpy(head + offsetof(U_EMRHEADER, nBytes), &bytes, sizeof bytes);
    std::memcpy(head + offsetof(U_EMRHEADER, nRecords), &m_records, sizeof m_records);
    std::memcpy(head + offsetof(U_EMRHEADER, nHandles), &handles, sizeof handles);
    QByteArray out;
    // The swap hands the bytes over without copying them.
    out.swap(m_bytes);
    return out;
}

// The surface is the first base, so the writer exists before TCanvas receives it and outlives it
// on destruction.
TEmfCanvas::TEmfCanvas(int width, int height, const QString& description, qsizetype maxBytes)
    : detail::TEmfSurface(width, height, description, maxBytes), TCanvas(Surface)
{
}

// Without a Paint function the result is a valid picture with nothing drawn, not an empty array.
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
