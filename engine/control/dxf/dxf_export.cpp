// The entities of each shape class. A drawing point (x, y), in unzoomed drawing pixels,
// becomes X = x / s, Y = (H - y) / s with s pixels per millimetre and H the page height
// at zoom 1, so the file is the same at every zoom.
#include "engine/control/dxf/dxf_export.h"

#include "engine/control/dxf/dxf_writer.h"
#include "engine/control/mycad.h"
#include "engine/shapes/arc.h"
#include "engine/shapes/arc_geometry.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/rounding.h"
#include "engine/shapes/text_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>

namespace tarvok {

namespace {

// A curve polyline has at least one segment, and never more than a reader can take in.
constexpr int kMaxCurveSegments = 10000;
// The 3D polyline of an ellipse: this many vertices on each half.
constexpr int kEllipseHalfSteps = 90;

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// Counterclockwise distance from a to b in degrees, in [0, 360).
double ccwSweep(double a, double b)
{
    double d = std::fmod(b - a, 360.0);
    if (d < 0)
        d += 360.0;
    return d;
}

// A curve polyline's curve with its start moved to the origin: (a t^2 + b t) / (t^2 + 1).
// Its vertex count comes from this alone, so a curve gets the same count wherever it stands.
struct TCurveShape {
    double ax, ay, bx, by;
    bool Finite() const { return std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by); }
    std::pair<double, double> At(double t) const
    {
        const double q = t * t + 1;
        return {(ax * t * t + bx * t) / q, (ay * t * t + by * t) / q};
    }
};

// How far a path strays from the chords of its n steps, taken at each step's middle: at(k)
// is the point k steps along (k runs from 0 to n, in half steps too).
template <class TAt>
double PathChordError(const TAt& at, int n)
{
    double worst = 0;
    auto [x0, y0] = at(0.0);
    for (int i = 0; i < n; ++i) {
        const auto [x1, y1] = at(double(i + 1));
        const auto [mx, my] = at(i + 0.5);
        const double dx = x1 - x0, dy = y1 - y0;
        const double len = std::hypot(dx, dy);
        const double d = len > 0 ? std::abs((mx - x0) * dy - (my - y0) * dx) / len : std::hypot(mx - x0, my - y0);
        worst = std::max(worst, d);
        x0 = x1;
        y0 = y1;
    }
    return worst;
}

// How far the curve strays from the chords of n equal steps of t.
double CurveChordError(const TCurveShape& c, int n)
{
    return PathChordError([&](double k) { return c.At(k / n); }, n);
}

// How far the ellipse u cos t + v sin t strays from the chords of n equal steps of t.
double EllipseChordError(double ux, double uy, double vx, double vy, int n)
{
    const double step = 2 * std::numbers::pi / n;
    return PathChordError(
        [&](double k) {
            const double t = k * step;
            return std::pair{ux * std::cos(t) + vx * std::sin(t), uy * std::cos(t) + vy * std::sin(t)};
        },
        n);
}

// The fewest steps whose chords stay within a tenth of a millimetre of a curve, as
// ChordError(n) measures them, at most kMaxCurveSegments.
template <class TChordError>
int SegmentsWithinTolerance(const TChordError& ChordError)
{
    const double tolerance = 0.1 * kDxfPixelsPerMm;
    const auto fits = [&](int n) { return ChordError(n) <= tolerance; };
    int lo = 0, hi = 1; // lo fails (or is none), hi fits or is the cap
    while (hi < kMaxCurveSegments && !fits(hi)) {
        lo = hi;
        hi = std::min(2 * hi, kMaxCurveSegments);
    }
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (fits(mid))
            hi = mid;
        else
            lo = mid;
    }
    return hi;
}

// A curve polyline's vertex count (its vertices are whole pixels, a quarter of a
// millimetre, anyway).
int CurveSegments(const TCurveShape& c)
{
    return SegmentsWithinTolerance([&c](int n) { return CurveChordError(c, n); });
}

class TExport {
public:
    TExport(TMyCAD& cad, bool outlines) : m_cad(cad), m_outlines(outlines)
    {
        m_zoom = cad.Zoom() > 0 ? cad.Zoom() : 1.0;
        // The page in drawing units, as the control is sized at zoom 1: the control's own
        // height at another zoom is rounded there and would move every Y a little.
        m_h = Round(double(cad.PageHeight()) * cad.PPI() / 25.4);
        m_pageW = Round(double(cad.PageWidth()) * cad.PPI() / 25.4);
        m_canvas.SetTextMeasurer(cad.TextMeasurer());
    }

    TDxfExportResult Run()
    {
        for (const auto& owned : m_cad.MyShapes()) {
            TMyShape& s = *owned;
            const QString cls = s.ClassName();
            const auto write = writerFor(cls);
            if (!write)
                continue;
            m_out.Begin();
            (this->*write)(s);
            if (!m_out.Commit())
                ++m_skipped;
        }
        TDxfExportResult out;
        out.Skipped = m_skipped;
        out.Bytes = fileBytes();
        return out;
    }

    using TWrite = void (TExport::*)(TMyShape&);
    struct TRow {
        const char* Class;
        TWrite Write; // null: the class has no DXF counterpart and is not written
    };

    // By exact class name, in the order the classes are tested; one row per shape class.
    static std::span<const TRow> Rows()
    {
        static const TRow kRows[] = {
            {"TMyText", &TExport::text},
            {"TMyLine", &TExport::line},
            {"TMyLinkLine", &TExport::segments},
            {"TMyPolyLine", &TExport::segments},
            {"TMyRectangle", &TExport::closedPolyline},
            {"TMyPolygon", &TExport::closedPolyline},
            {"TMyElliArc", &TExport::arc},
            {"TMyLineLinkLine", &TExport::junction},
            {"TMyEllipse", &TExport::ellipse},
            {"TMyPolyBezier", &TExport::curve},
            {"TMyFreeLine", nullptr},
            {"TMyRuleLine", nullptr},
            {"TMyImage", nullptr},
            {"TMyLinkPoint", nullptr},
            {"TMyCombine", nullptr},
            {"TMyGroup", nullptr},
            {"TMyBLine", nullptr},
        };
        return kRows;
    }

private:
    TWrite writerFor(const QString& cls) const
    {
        for (const auto& row : Rows())
            if (cls == QLatin1String(row.Class))
                return row.Write;
        return nullptr;
    }

    double X(double x) const { return x / kDxfPixelsPerMm; }
    double Y(double y) const { return (m_h - y) / kDxfPixelsPerMm; }
    TDxfPoint flip(TMyPoint p) const { return {X(p.X), Y(p.Y)}; }

    void entity(const char* kind)
    {
        m_out.Ascii(0, kind);
        m_out.Handle();
        m_out.Ascii(8, "0");
    }

    void lineEntity(TMyPoint a, TMyPoint b)
    {
        entity("LINE");
        m_out.Point(10, X(a.X), Y(a.Y));
        m_out.Point(11, X(b.X), Y(b.Y));
    }

    void polylineHeader(int flags)
    {
        entity("POLYLINE");
        m_out.Ascii(66, "1");
        m_out.Ascii(10, "0.0");
        m_out.Ascii(20, "0.0");
        m_out.Ascii(30, "0.0");
        m_out.Integer(70, flags);
    }

    void vertex(double x, double y)
    {
        entity("VERTEX");
        m_out.Point(10, x, y);
    }

    void seqend() { entity("SEQEND"); }

    void line(TMyShape& s)
    {
        if (s.GetPointsCount() >= 2 && !(s.ThePoints[0] == s.ThePoints[1]))
            lineEntity(s.ThePoints[0], s.ThePoints[1]);
    }

    // Repeated points of a route give no zero-length LINE.
    void segments(TMyShape& s)
    {
        for (int i = 1; i < s.GetPointsCount(); ++i)
            if (!(s.ThePoints[size_t(i - 1)] == s.ThePoints[size_t(i)]))
                lineEntity(s.ThePoints[size_t(i - 1)], s.ThePoints[size_t(i)]);
    }

    void closedPolyline(TMyShape& s)
    {
        if (s.GetPointsCount() < 2)
            return;
        polylineHeader(1);
        for (const TMyPoint& p : s.ThePoints)
            vertex(X(p.X), Y(p.Y));
        seqend();
    }

    void circle(TDxfPoint c, double r)
    {
        entity("CIRCLE");
        m_out.Point(10, c.X, c.Y);
        m_out.Number(40, r);
        m_out.Extend(c.X - r, c.Y - r);
        m_out.Extend(c.X + r, c.Y + r);
    }

    // The ends of the counterclockwise arc and the points where it crosses the axes.
    void extendArc(TDxfPoint c, double r, double start, double end)
    {
        const double sweep = ccwSweep(start, end);
        for (const double a : {start, end, 0.0, 90.0, 180.0, 270.0}) {
            if (ccwSweep(start, a) > sweep)
                continue;
            const double rad = a * std::numbers::pi / 180.0;
            m_out.Extend(c.X + r * std::cos(rad), c.Y + r * std::sin(rad));
        }
    }

    void junction(TMyShape& s)
    {
        if (s.GetPointsCount() < 2)
            return;
        const double r = std::abs(double(s.ThePoints[1].X) - s.ThePoints[0].X) / 2;
        if (!(r > 0))
            return;
        const TDxfPoint c = flip(s.GetCenterPoint());
        circle(c, r / kDxfPixelsPerMm);
        circle(c, r / 2 / kDxfPixelsPerMm);
    }

    void arc(TMyShape& s)
    {
        auto& a = static_cast<TMyElliArc&>(s);
        if (a.GetPointsCount() < 3)
            return;
        if (a.ArcMode() == TArcMode::amEllipse) {
            curve(s);
            return;
        }
        const TMyPoint& p0 = a.ThePoints[0];
        const TMyPoint& p1 = a.ThePoints[1];
        const TMyPoint& p2 = a.ThePoints[2];
        // Collinear points are painted as the straight segment from the start to the end.
        if (!CircleCentre({p0.X, p0.Y}, {p1.X, p1.Y}, {p2.X, p2.Y})) {
            if (!(p0 == p2))
                lineEntity(p0, p2);
            return;
        }
        double start = 0, end = 0, r = 0;
        GetRA1A2By3Points(flip(p0), flip(p1), end, start, r, flip(a.GetCenterPoint()), flip(p2));
        entity("ARC");
        const TDxfPoint c = flip(a.GetCenterPoint());
        m_out.Point(10, c.X, c.Y);
        m_out.Number(40, r);
        m_out.Number(50, start);
        m_out.Number(51, end);
        extendArc(c, r, start, end);
    }

    // The rational quadratic through the first three points, open: its ends are the
    // shape's first and third points.
    void curve(TMyShape& s)
    {
        if (s.GetPointsCount() < 3)
            return;
        const TMyPoint P0 = s.ThePoints[0], P1 = s.ThePoints[1], P2 = s.ThePoints[2];
        const double ax = double(P0.X) - 2.0 * P1.X + 2.0 * P2.X, ay = double(P0.Y) - 2.0 * P1.Y + 2.0 * P2.Y;
        const double bx = 2.0 * (double(P1.X) - P0.X), by = 2.0 * (double(P1.Y) - P0.Y);
        // The same curve relative to its start: A - P0 = 2 (P2 - P1).
        const TCurveShape shape{2.0 * (double(P2.X) - P1.X), 2.0 * (double(P2.Y) - P1.Y), bx, by};
        if (!std::isfinite(ax) || !std::isfinite(ay) || !shape.Finite())
            return;
        const int n = CurveSegments(shape);
        polylineHeader(0);
        for (int i = 0; i <= n; ++i) {
            const double t = double(i) / n;
            const double q = t * t + 1;
            // To whole pixels, halves to even, without the 32-bit range of Round.
            const double x = std::nearbyint((ax * t * t + bx * t + P0.X) / q);
            const double y = std::nearbyint((ay * t * t + by * t + P0.Y) / q);
            vertex(X(x), Y(y));
        }
        seqend();
    }

    void ellipse(TMyShape& s)
    {
        if (s.GetPointsCount() < 4)
            return;
        const TMyPoint* P = s.ThePoints.data();
        // A box whose top side is neither level nor upright is turned: the x and y
        // distances below would give another ellipse standing upright.
        if (P[0].X != P[1].X && P[0].Y != P[1].Y) {
            turnedEllipse(s);
            return;
        }
        int state;
        if (P[0].Y == P[1].Y && P[0].X < P[1].X)
            state = 1;
        else if (P[0].Y == P[1].Y && P[0].X > P[1].X)
            state = 3;
        else if (P[0].Y > P[1].Y)
            state = 2;
        else
            state = 4;
        double rx, ry;
        if (state == 1 || state == 3) {
            rx = std::abs(double(P[1].X) - P[0].X) / 2;
            ry = std::abs(double(P[3].Y) - P[0].Y) / 2;
        } else {
            rx = std::abs(double(P[3].X) - P[0].X) / 2;
            ry = std::abs(double(P[1].Y) - P[0].Y) / 2;
        }
        const TMyPoint K = s.ComputeCenterPoint(4);
        if (std::abs(rx - ry) < 0.5) {
            if (rx > 0)
                circle(flip(K), rx / kDxfPixelsPerMm);
            return;
        }
        // A flat box is a line; the curve below would divide by its zero radius.
        if (!(rx > 0) || !(ry > 0)) {
            if (rx > 0)
                lineEntity({float(K.X - rx), K.Y}, {float(K.X + rx), K.Y});
            else
                lineEntity({K.X, float(K.Y - ry)}, {K.X, float(K.Y + ry)});
            return;
        }
        const double steps[] = {double(P[1].X) - P[0].X, double(P[2].X) - P[1].X, double(P[3].X) - P[2].X,
                                double(P[0].X) - P[3].X};
        // A mirrored box runs its sides the other way round; the walk still goes left to right.
        const double step = std::abs(steps[state - 1]) / kEllipseHalfSteps;
        double x = K.X - rx;
        ellipseHeader(x, K.Y);
        const auto d = [&](double vx) {
            const double u = (vx - K.X) / rx;
            return std::sqrt(std::abs((1 - u * u) * ry * ry));
        };
        ellipseVertex(x, K.Y);
        for (int i = 0; i < kEllipseHalfSteps; ++i) {
            x += step;
            ellipseVertex(x, K.Y + d(x));
        }
        for (int i = 0; i < kEllipseHalfSteps; ++i) {
            x -= step;
            ellipseVertex(x, K.Y - d(x));
        }
        seqend();
    }

    // The 3D polyline of an ellipse, as an upright one is written.
    void ellipseHeader(double x, double y)
    {
        entity("POLYLINE");
        m_out.Point(10, X(x), Y(y));
        m_out.Ascii(66, "1");
        m_out.Integer(70, 8);
    }

    void ellipseVertex(double x, double y)
    {
        m_out.Ascii(0, "VERTEX");
        m_out.Ascii(8, "0");
        m_out.Handle();
        m_out.Point(10, X(x), Y(y));
        m_out.Integer(70, 32);
    }

    // The ellipse inscribed in the turned box P0..P3 (P0 to P1 its top side), as it is
    // painted: K + u cos t + v sin t with u and v half of the sides P0P1 and P0P3, in
    // equal steps of t that keep the chords within the curves' tolerance, from the middle
    // of the side P3P0 round to it again.
    void turnedEllipse(TMyShape& s)
    {
        const TMyPoint* P = s.ThePoints.data();
        const double ux = (double(P[1].X) - P[0].X) / 2, uy = (double(P[1].Y) - P[0].Y) / 2;
        const double vx = (double(P[3].X) - P[0].X) / 2, vy = (double(P[3].Y) - P[0].Y) / 2;
        const double kx = (double(P[0].X) + P[2].X) / 2, ky = (double(P[0].Y) + P[2].Y) / 2;
        if (!std::isfinite(ux + uy + vx + vy + kx + ky))
            return;
        if (!(std::hypot(vx, vy) > 0)) {
            lineEntity(P[0], P[1]);
            return;
        }
        const int n = SegmentsWithinTolerance([&](int k) { return EllipseChordError(ux, uy, vx, vy, k); });
        const auto at = [&](int i) {
            const double t = std::numbers::pi + 2 * std::numbers::pi * i / n;
            return std::pair{kx + ux * std::cos(t) + vx * std::sin(t), ky + uy * std::cos(t) + vy * std::sin(t)};
        };
        const auto [x0, y0] = at(0);
        ellipseHeader(x0, y0);
        ellipseVertex(x0, y0);
        for (int i = 1; i < n; ++i) {
            const auto [x, y] = at(i);
            ellipseVertex(x, y);
        }
        ellipseVertex(x0, y0);
        seqend();
    }

    void text(TMyShape& s)
    {
        auto& t = static_cast<TMyText&>(s);
        if (t.GetPointsCount() < 4)
            return;
        if (m_outlines) {
            textOutline(t);
            return;
        }
        const QStringList lines = !t.Info().isEmpty() ? TextToLines(t.Info()) : t.Lines();
        if (lines.isEmpty())
            return;
        const double rotation = -degrees(t.Angle());
        // The line step in unzoomed pixels, measured with the shape's font.
        const TSize first = GetRotatedTextExtent(m_canvas, lines.front(), t.Font(), 1.0, 0);
        const double h = first.cy;
        const double up = rotation * std::numbers::pi / 180.0;
        const TMyPoint base = t.ThePoints[3];
        const int n = int(lines.size());
        for (int i = 0; i < n; ++i) {
            // The first line is the highest one: the box's bottom-left corner holds the last.
            const double k = h * (n - 1 - i);
            const TDxfPoint at{X(base.X - k * std::sin(up)), (m_h - base.Y + k * std::cos(up)) / kDxfPixelsPerMm};
            const double height = std::abs(t.Font().Height()) / kDxfPixelsPerMm;
            entity("TEXT");
            m_out.Point(10, at.X, at.Y);
            m_out.Number(40, height);
            m_out.Number(50, rotation);
            m_out.Text(1, lines[i]);
            const double width = i == 0 ? first.cx : GetRotatedTextExtent(m_canvas, lines[i], t.Font(), 1.0, 0).cx;
            extendText(at, height, up, width / kDxfPixelsPerMm, int(lines[i].size()));
        }
    }

    // A reader draws the line in its own face, scaled so that its capitals are the height
    // written: the box allows for a face wider than ours (up to one height per letter, the
    // guess of readers without the font) and for accents above and descenders below.
    void extendText(TDxfPoint at, double height, double up, double ourWidth, int letters)
    {
        const double width = std::max(1.5 * ourWidth, height * letters);
        const double c = std::cos(up), s = std::sin(up);
        for (const double u : {0.0, width})
            for (const double v : {-0.4 * height, 1.3 * height})
                m_out.Extend(at.X + u * c - v * s, at.Y + u * s + v * c);
    }

    void textOutline(TMyText& t)
    {
        const TPathData path = t.GetPathPoints(m_canvas);
        bool open = false;
        for (size_t i = 0; i < path.Points.size() && i < path.Types.size(); ++i) {
            const uint8_t type = path.Types[i] & ~PT_CLOSEFIGURE;
            const TPoint p = path.Points[i];
            if (type == PT_MOVETO) {
                if (open)
                    seqend();
                polylineHeader(1);
                open = true;
            } else if (type != PT_LINETO || !open) {
                continue;
            }
            vertex(X(p.X / m_zoom), Y(p.Y / m_zoom));
        }
        if (open)
            seqend();
    }

    QByteArray fileBytes()
    {
        TDxfWriter head;
        head.Ascii(0, "SECTION");
        head.Ascii(2, "HEADER");
        head.Ascii(9, "$ACADVER");
        head.Ascii(1, "AC1009");
        head.Ascii(9, "$DWGCODEPAGE");
        head.Ascii(3, "ANSI_1250");
        // The page, widened by whatever lies beyond it, so that an importer maps the
        // picture upright and whole.
        double minX = 0, minY = 0, maxX = X(m_pageW), maxY = Y(0);
        if (m_out.HasExtents()) {
            minX = std::min(minX, m_out.MinX());
            minY = std::min(minY, m_out.MinY());
            maxX = std::max(maxX, m_out.MaxX());
            maxY = std::max(maxY, m_out.MaxY());
        }
        head.Ascii(9, "$EXTMIN");
        head.Point(10, minX, minY);
        head.Ascii(9, "$EXTMAX");
        head.Point(10, maxX, maxY);
        head.Ascii(0, "ENDSEC");
        head.Ascii(0, "SECTION");
        head.Ascii(2, "ENTITIES");
        QByteArray out = head.TakeBytes();
        out.append(m_out.Bytes());
        TDxfWriter tail;
        tail.Ascii(0, "ENDSEC");
        tail.Ascii(0, "EOF");
        out.append(tail.Bytes());
        return out;
    }

    TMyCAD& m_cad;
    bool m_outlines;
    double m_zoom = 1;
    double m_h = 0;
    double m_pageW = 0;
    TImageCanvas m_canvas{1, 1};
    TDxfWriter m_out;
    int m_skipped = 0;
};

} // namespace

double DxfPointAngle(TDxfPoint P, TDxfPoint C)
{
    if (P.X > C.X)
        return degrees(std::atan((P.Y - C.Y) / (P.X - C.X)));
    if (P.X < C.X)
        return degrees(std::atan((P.Y - C.Y) / (P.X - C.X))) + 180.0;
    return P.Y > C.Y ? 90.0 : 270.0;
}

void GetRA1A2By3Points(TDxfPoint P0, TDxfPoint P1, double& EndAngle, double& StartAngle, double& Radius,
                       TDxfPoint Centre, TDxfPoint P2)
{
    Radius = std::hypot(P0.X - Centre.X, P0.Y - Centre.Y);
    StartAngle = DxfPointAngle(P2, Centre);
    EndAngle = DxfPointAngle(P0, Centre);
    // From P2 to P0 counterclockwise is the arc drawn clockwise on the screen; drawn the
    // other way, that sweep misses the middle point and the ends change roles.
    const double mid = DxfPointAngle(P1, Centre);
    if (ccwSweep(StartAngle, mid) > ccwSweep(StartAngle, EndAngle))
        std::swap(StartAngle, EndAngle);
}

std::vector<TDxfClassRow> DxfExportClassRows()
{
    std::vector<TDxfClassRow> rows;
    for (const auto& row : TExport::Rows())
        rows.push_back({QString::fromLatin1(row.Class), row.Write != nullptr});
    return rows;
}

TDxfExportResult BuildDxf(TMyCAD& ACad, bool TextOutlines) { return TExport(ACad, TextOutlines).Run(); }

// Every shape with a DXF counterpart, hidden ones too, written through a temporary
// file: false, with FileError() saying why, leaves an old file as it was.
bool TMyCAD::SaveToDxf(const QString& AFileName) { return saveDxf(AFileName, false); }

// The same with texts written as the outlines of their glyphs.
bool TMyCAD::SaveToDxf1(const QString& AFileName) { return saveDxf(AFileName, true); }

bool TMyCAD::saveDxf(const QString& AFileName, bool TextOutlines)
{
    FFileFailure = TFileError();
    const TDxfExportResult r = BuildDxf(*this, TextOutlines);
    FDxfSkippedShapes = r.Skipped;
    return WriteWholeFile(AFileName, r.Bytes, FFileFailure);
}

} // namespace tarvok
