/*
 * Holds a canvas's drawing state and resolves it into the plain values that device calls and
 * recordings carry. Setters such as SetBkMode store a value and report it through Record, while
 * State and TextState gather the stored values, with colours as RGB and pen widths scaled. The
 * pen, brush and font announce changes through OnChange, which drops or derives dependent state
 * unless m_quiet is set. Callers pass and receive clips in logical pixels, but m_clip holds device
 * pixels.
 */
#include "platform/gdi/canvas.h"

#include "platform/gdi/rounding.h"

#include <algorithm>
#include <cmath>

namespace tarvok {

namespace {

constexpr uint8_t UsesNothing = TCanvasCall::UsesNothing;

bool DashedStyle(TPenStyle s)
{
    return s == TPenStyle::psDash || s == TPenStyle::psDot || s == TPenStyle::psDashDot || s == TPenStyle::psDashDotDot;
}

} // namespace

TCanvas::TCanvas(TCanvasDevice& device) : m_device(device), m_measurer(DefaultTextMeasurer())
{
    m_pen.OnChange = [this] {
        if (!m_quiet)
            m_geometricPen.reset();
    };
    m_brush.OnChange = [this] {
        if (m_quiet)
            return;
        // A bitmap brush counts as not solid whatever its style. m_bkColor then keeps its last
        // value, so a later SetBkMode(Opaque) brings back the colour of the last solid brush or
        // SetBkColor.
        const bool solid = !m_brush.Bitmap() && m_brush.Style() == TBrushStyle::bsSolid;
        m_bkMode = solid ? TBkMode::Opaque : TBkMode::Transparent;
        if (solid)
            m_bkColor = m_brush.Color();
    };
    m_font.OnChange = [this] {
        if (!m_quiet)
            m_fontExtras = FontExtras();
    };
}

TCanvas::~TCanvas() = default;

void TCanvas::SelectGeometricPen(const TGeometricPen& pen)
{
    // Recorded before the change, so the call carries the pen that was current until now;
    // SetBkMode and its neighbours store first and record afterwards.
    Record("SelectGeometricPen", {pen.Width}, UsesNothing);
    m_geometricPen = pen;
}

void TCanvas::ReleaseGeometricPen()
{
    Record("ReleaseGeometricPen", {}, UsesNothing);
    m_geometricPen.reset();
}

TLogFont TCanvas::LogFont() const
{
    TLogFont f;
    f.Height = m_font.Height();
    f.Width = m_fontExtras.Width;
    f.Escapement = m_fontExtras.Escapement;
    f.Orientation = m_fontExtras.Orientation;
    // An exact weight from SetLogFont wins over the bold flag: 600 sets fsBold yet reads back as
    // 600. Once a font change clears the extras, the same font reads back as FW_BOLD, 700.
    f.Weight = m_fontExtras.Weight.value_or((m_font.Style() & fsBold) ? FW_BOLD : FW_NORMAL);
    f.Italic = (m_font.Style() & fsItalic) != 0;
    f.Underline = (m_font.Style() & fsUnderline) != 0;
    f.StrikeOut = (m_font.Style() & fsStrikeOut) != 0;
    f.CharSet = m_font.Charset();
    f.Quality = m_fontExtras.Quality;
    f.PitchAndFamily = m_font.Pitch() == TFontPitch::fpFixed ? FIXED_PITCH
                       : m_font.Pitch() == TFontPitch::fpVariable ? VARIABLE_PITCH
                                                                  : DEFAULT_PITCH;
    f.FaceName = m_font.Name();
    return f;
}

void TCanvas::SetLogFont(const TLogFont& f)
{
    m_quiet = true;
    m_font.SetName(f.FaceName);
    m_font.SetHeight(f.Height);
    uint8_t style = 0;
    if (f.Weight >= FW_SEMIBOLD)
        style |= fsBold;
    if (f.Italic)
        style |= fsItalic;
    if (f.Underline)
        style |= fsUnderline;
    if (f.StrikeOut)
        style |= fsStrikeOut;
    m_font.SetStyle(style);
    m_font.SetCharset(f.CharSet);
    // The low two bits are the pitch. The family bits above them are dropped, so 0x31 reads back
    // from LogFont as 0x01.
    const uint8_t pitch = f.PitchAndFamily & 0x03;
    m_font.SetPitch(pitch == FIXED_PITCH ? TFontPitch::fpFixed : pitch == VARIABLE_PITCH ? TFontPitch::fpVariable : TFontPitch::fpDefault);
    m_quiet = false;
    m_fontExtras.Escapement = f.Escapement;
    m_fontExtras.Orientation = f.Orientation;
    m_fontExtras.Width = f.Width;
    m_fontExtras.Quality = f.Quality;
    m_fontExtras.Weight = f.Weight;
    Record("SetLogFont", {}, TCanvasCall::UsesText);
}

void TCanvas::SetBkMode(TBkMode mode)
{
    m_bkMode = mode;
    Record("SetBkMode", {int32_t(mode)}, UsesNothing);
}

void TCanvas::SetBkColor(TColor color)
{
    m_bkColor = color;
    Record("SetBkColor", {int32_t(ColorToRGB(color))}, UsesNothing);
}

void TCanvas::SetTextCharacterExtra(int32_t extra)
{
    m_charExtra = extra;
    Record("SetTextCharacterExtra", {extra}, UsesNothing);
}

void TCanvas::SetTextAlign(uint32_t flags)
{
    m_textAlign = flags;
    Record("SetTextAlign", {int32_t(flags)}, UsesNothing);
}

void TCanvas::SetPolyFillMode(TFillRule rule)
{
    m_fillRule = rule;
    Record("SetPolyFillMode", {int32_t(rule)}, UsesNothing);
}

void TCanvas::SetOrigin(TPoint origin)
{
    m_origin = origin;
    UpdateFull();
    Record("SetOrigin", {origin.X, origin.Y}, UsesNothing);
}

void TCanvas::SetWorldTransform(const QTransform& t)
{
    m_world = t;
    UpdateFull();
    // Arguments are integers, so the matrix is recorded in thousandths (a scale of 1.5 becomes
    // 1500) and the shift in whole pixels.
    Record("SetWorldTransform", {Round(t.m11() * 1000), Round(t.m12() * 1000), Round(t.m21() * 1000), Round(t.m22() * 1000),
                                 Round(t.dx()), Round(t.dy())},
           UsesNothing);
}

void TCanvas::UpdateFull()
{
    // QTransform applies the left operand first, so the origin is added unscaled: with a world
    // scale of 2 and origin (10,0), the point (5,0) lands at 20, not 30. Must run after any change
    // of m_world or m_origin.
    m_full = m_world * QTransform::fromTranslate(m_origin.X, m_origin.Y);
}

double TCanvas::WorldScale() const
{
    // The root of the area factor gives one width factor for uneven scaling: 4 by 1 gives 2.
    // Turning or mirroring alone gives 1.
    return std::sqrt(std::abs(m_world.determinant()));
}

void TCanvas::SelectClipRegion(const TRegion& region)
{
    Record("SelectClipRegion", {}, UsesNothing);
    // Each change builds a new region rather than editing the old one, because entries in m_saved
    // may share it.
    m_clip = std::make_shared<const TRegion>(region.Translated(m_origin.X, m_origin.Y));
}

void TCanvas::IntersectClipRect(const TRect& rect)
{
    Record("IntersectClipRect", {rect.Left, rect.Top, rect.Right, rect.Bottom}, UsesNothing);
    const TRegion r = TRegion::FromRect(rect).Translated(m_origin.X, m_origin.Y);
    m_clip = std::make_shared<const TRegion>(m_clip ? TRegion::Combine(*m_clip, r, TCombineMode::And) : r);
}

void TCanvas::RemoveClip()
{
    Record("RemoveClip", {}, UsesNothing);
    m_clip.reset();
}

std::optional<TRegion> TCanvas::ClipRegion() const
{
    // No clip at all gives nullopt, which differs from an empty region, where nothing can be
    // painted.
    if (!m_clip)
        return std::nullopt;
    return m_clip->Translated(-m_origin.X, -m_origin.Y);
}

TRect TCanvas::ClipRect() const
{
    QRect r = m_device.Bounds();
    if (m_clip)
        r = r.intersected(m_clip->Bounds().ToQRect());
    if (r.isEmpty())
        return TRect();
    r.translate(-m_origin.X, -m_origin.Y);
    // QRect::right() is left + width - 1, so the edges are built from the size: a device 100
    // pixels wide at 0 gives Right 100, not 99.
    return TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

void TCanvas::Save()
{
    Record("Save", {}, UsesNothing);
    // The values are matched to Saved by position. PenPos and Origin have the same type, so
    // swapping them would still compile. The open path, measurer and recorder are not part of the
    // entry.
    m_saved.push_back({m_pen, m_brush, m_font, m_geometricPen, m_fontExtras, m_bkMode, m_bkColor, m_charExtra,
                       m_textAlign, m_fillRule, m_penPos, m_origin, m_world, m_clip});
}

void TCanvas::Restore()
{
    Record("Restore", {}, UsesNothing);
    // A Restore without a matching Save is still recorded but changes nothing.
    if (m_saved.empty())
        return;
    Saved s = std::move(m_saved.back());
    m_saved.pop_back();
    // Keeps the OnChange handlers idle while the objects are put back; the geometric pen, font
    // extras and background they would touch come from the saved entry below.
    m_quiet = true;
    m_pen.Assign(s.Pen);
    m_brush.Assign(s.Brush);
    m_font.Assign(s.Font);
    m_quiet = false;
    m_geometricPen = s.GeometricPen;
    m_fontExtras = s.Extras;
    m_bkMode = s.BkMode;
    m_bkColor = s.BkColor;
    m_charExtra = s.CharExtra;
    m_textAlign = s.TextAlign;
    m_fillRule = s.FillRule;
    m_penPos = s.PenPos;
    m_origin = s.Origin;
    m_world = s.World;
    m_clip = s.Clip;
    // m_full is not saved, so it is derived again once both origin and world are back.
    UpdateFull();
}

void TCanvas::SetTextMeasurer(std::shared_ptr<const TTextMeasurer> measurer)
{
    m_measurer = measurer ? std::move(measurer) : DefaultTextMeasurer();
}

// State passes the world scale to get device widths; Record passes 1.0 so that recordings stay in
// logical units.
TPenState TCanvas::ResolvedPen(double scale) const
{
    TPenState p;
    int32_t width;
    if (m_geometricPen) {
        p.Rgb = ColorToRGB(m_geometricPen->Color);
        p.Style = m_geometricPen->Style;
        p.Geometric = true;
        p.Join = m_geometricPen->Join;
        p.EndCap = m_geometricPen->EndCap;
        width = std::max(1, m_geometricPen->Width);
        p.Width = width * scale;
    } else {
        p.Rgb = ColorToRGB(m_pen.Color());
        p.Style = m_pen.Style();
        width = std::max(1, m_pen.Width());
        // A wide cosmetic pen draws solid, with round ends and joins.
        if (width > 1 && DashedStyle(p.Style))
            p.Style = TPenStyle::psSolid;
        // A cosmetic pen of width 1 stays one pixel at any scale, while a geometric pen always
        // scales. At scale 3, cosmetic widths 1 and 2 give 1 and 6, and geometric width 1 gives 3.
        // Zero and negative widths count as 1.
        p.Width = width > 1 ? width * scale : 1.0;
    }
    if (p.Style == TPenStyle::psUserStyle)
        p.Style = TPenStyle::psSolid;
    return p;
}

TBrushState TCanvas::ResolvedBrush(const TBrush& b) const
{
    TBrushState s;
    s.Rgb = ColorToRGB(b.Color());
    s.Style = b.Style();
    s.Bitmap = b.Bitmap();
    return s;
}

TDrawState TCanvas::State() const
{
    TDrawState s;
    s.Pen = ResolvedPen(WorldScale());
    s.Mode = m_pen.Mode();
    s.Brush = ResolvedBrush(m_brush);
    s.BkMode = m_bkMode;
    s.BkRgb = ColorToRGB(m_bkColor);
    const QPointF o = m_full.map(QPointF(0, 0));
    // An origin far beyond any device is held where a device's window moved by it still
    // fits the integer range; being whole pixels either way, it keeps the same pixel grid.
    static constexpr double kFar = double(1 << 27);
    // floor(v + 0.5) rounds halves upwards on both sides of zero (2.5 to 3, -2.5 to -2), so the
    // pattern does not jump unevenly as the origin crosses it. Clamping comes before the
    // conversion to an integer.
    const auto held = [](double v) { return Trunc(std::clamp(std::floor(v + 0.5), -kFar, kFar)); };
    s.BrushOrigin = QPoint(held(o.x()), held(o.y()));
    s.Clip = m_clip;
    return s;
}

TTextState TCanvas::TextState() const
{
    TTextState t;
    t.Font = LogFont();
    t.Rgb = ColorToRGB(m_font.Color());
    t.BkMode = m_bkMode;
    t.BkRgb = ColorToRGB(m_bkColor);
    t.CharExtra = m_charExtra;
    t.Measurer = m_measurer;
    return t;
}

void TCanvas::Record(const char* op, std::initializer_list<int32_t> args, uint8_t uses, std::span<const TPoint> pts,
                     const QString& text, const TBrush* brush) const
{
    if (!m_recorder)
        return;
    // The whole resolved state is copied whatever `uses` says; ToString reads those bits to choose
    // what it prints.
    TCanvasCall c;
    c.Op = QString::fromLatin1(op);
    c.Args.assign(args.begin(), args.end());
    c.Points.assign(pts.begin(), pts.end());
    c.Text = text;
    c.Uses = uses;
    c.InPath = m_pathState == PathState::Open;
    c.Pen = ResolvedPen(1.0);
    c.Mode = m_pen.Mode();
    // A brush passed in by the caller is recorded in place of the canvas brush.
    c.Brush = ResolvedBrush(brush ? *brush : m_brush);
    c.Font = LogFont();
    c.FontRgb = ColorToRGB(m_font.Color());
    c.BkMode = m_bkMode;
    c.CharExtra = m_charExtra;
    m_recorder->Record(std::move(c));
}

} // namespace tarvok
