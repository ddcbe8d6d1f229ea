// Reading a DXF file into staged shapes in DXF units, then mapping them onto the control
// and adding them. Shapes are only made once the whole file was read, so the extents can
// come from the entities themselves when the header has none that describe them.
#include "engine/control/dxf/dxf_import.h"

#include "engine/control/dxf/dxf_export.h"
#include "engine/control/mycad.h"
#include "engine/control/undo/undo_step.h"
#include "engine/shapes/shape_pool.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/cp1250.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/rounding.h"
#include "platform/sys/huge_pages.h"
#include "platform/sys/pages_ahead.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace tarvok {

namespace {

constexpr qint64 kMaxDxfBytes = qint64(1) << 30;
// About the bytes an entity that makes a shape takes in a file (its type, layer and
// coordinates), and the points the usual ones give: the staged shapes get room for that
// many at once. At most room for a few million is asked for ahead: a file of more grows
// its arrays from there.
constexpr size_t kBytesPerEntity = 96;
constexpr size_t kPointsPerEntity = 3;
constexpr size_t kMostEntitiesAhead = size_t(1) << 22;
// Segments of an ELLIPSE that is turned or not whole.
constexpr int kEllipseSegments = 72;
constexpr double kDxfPi = std::numbers::pi;

double rad(double deg) { return deg * kDxfPi / 180.0; }

// The whole file into one buffer of its size, on huge pages where the system has them: a
// file of a million entities is a hundred megabytes, and a growing buffer of small pages
// costs a page fault per 4 KB (tens of microseconds each on some machines) and its copies.
// What it gives is what readAll gives.
QByteArray readDxfBytes(QFile& f)
{
    const qint64 expected = f.size();
    if (f.isSequential() || expected <= 0)
        return f.readAll();
    QByteArray out;
    out.resize(qsizetype(expected));
    AdviseHugePages(out.data(), size_t(expected));
    qint64 got = 0;
    {
        // The system copies the file into pages the helpers fault in ahead of it.
        const TPagesAhead pagesAhead(out.data(), size_t(expected));
        while (got < expected) {
            const qint64 n = f.read(out.data() + got, expected - got);
            if (n <= 0)
                break;
            got += n;
        }
    }
    out.resize(qsizetype(got));
    // A file that grew meanwhile gives the rest too.
    if (got == expected)
        out += f.readAll();
    return out;
}

} // namespace

struct TDXF2DImport::TStaged {
    QLatin1String Kind;   // the DXF entity, for the count of skipped ones
    QString Class;   // the shape class
    // Its points in FPoints.
    size_t PointsAt = 0, PointsCount = 0;
    QString Layer;   // empty: the drawing's current layer
    QString Text;
    double Rotation = 0;   // TEXT, degrees counterclockwise
    bool OnDroppedLayer = false;   // its own layer was past the drawing's room
};

TDXF2DImport::TDXF2DImport(const QString& AFileName, TMyCAD* ACad) : FFileName(AFileName), FFromFile(true), fCAD(ACad)
{
    FDefaultFont.SetSize(8);
}

TDXF2DImport::TDXF2DImport(const QByteArray& AData, TMyCAD* ACad) : FData(AData), fCAD(ACad)
{
    FDefaultFont.SetSize(8);
}

TDXF2DImport::~TDXF2DImport() = default;

QString TDXF2DImport::DrawingLayerName(const QString& ADxfName)
{
    if (ADxfName == QLatin1String("Tabelka"))
        return QStringLiteral("Tabelka (DXF)");
    return ADxfName;
}

void TDXF2DImport::skip(const QString& kind)
{
    fUnableToReadAll = true;
    if (const auto at = FSkippedAt.constFind(kind); at != FSkippedAt.cend()) {
        ++FSkipped[*at].second;
        return;
    }
    FSkippedAt.insert(kind, FSkipped.size());
    FSkipped.push_back({kind, 1});
}

QString TDXF2DImport::text(const QByteArray& bytes) const
{
    QString s;
    if (FUtf8) {
        s = QString::fromUtf8(bytes);
    } else if (FCodePage == "ANSI_1250") {
        s = FromCp1250(bytes);
    } else {
        QByteArray name = FCodePage;
        if (name.startsWith("ANSI_"))
            name = "windows-" + name.mid(5);
        QStringDecoder decode(name.constData());
        s = decode.isValid() ? decode(bytes) : FromCp1250(bytes);
    }
    if (s.contains(QLatin1String("\\U+"))) {
        static const QRegularExpression escape(QStringLiteral(R"(\\U\+([0-9A-Fa-f]{4}))"));
        QString out;
        qsizetype last = 0;
        for (auto it = escape.globalMatch(s); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += s.mid(last, m.capturedStart() - last);
            out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
            last = m.capturedEnd();
        }
        out += s.mid(last);
        s = out;
    }
    return s;
}

bool TDXF2DImport::useLayerOf(const TGroupTable& e)
{
    const QByteArray& field = e.At(8).Bytes;
    const QByteArrayView bytes = QByteArrayView(field).trimmed();
    if (bytes.isEmpty())
        return false;
    // Every entity names its layer, and runs of entities name the same few: what a name
    // came to is remembered for the last few names rather than decoded and looked up again.
    TLayerSeen* seen = nullptr;
    for (TLayerSeen& l : FLayersSeen)
        if (l.Used && l.Bytes == bytes) {
            seen = &l;
            break;
        }
    if (!seen) {
        seen = &FLayersSeen[FLayersSeenNext];
        FLayersSeenNext = (FLayersSeenNext + 1) % FLayersSeen.size();
        seen->Used = true;
        seen->Bytes = bytes.toByteArray();
        seen->Name = DrawingLayerName(text(seen->Bytes).trimmed());
        seen->Known = !seen->Name.isEmpty() && FKnownLayers.contains(seen->Name);
        seen->Dropped = !seen->Name.isEmpty() && !seen->Known && FDroppedLayers.contains(seen->Name);
    }
    if (seen->Known) {
        FCurrentLayer = seen->Name;
        return false;
    }
    if (!seen->Dropped)
        return false;
    FCurrentLayer = FDropTarget;
    return true;
}

void TDXF2DImport::forgetLayersSeen()
{
    for (TLayerSeen& l : FLayersSeen)
        l = TLayerSeen();
    FLayersSeenNext = 0;
}

// ---- sections ----

void TDXF2DImport::readHeader()
{
    TGroupTable e;
    bool found = false;
    bool extentsOk = true;
    for (FDXFRead->ReadAnEntry(9, e, found); found; FDXFRead->ReadAnEntry(9, e, found)) {
        const QByteArray name = e.Text(9);
        if (name == "$EXTMIN" || name == "$EXTMAX") {
            const bool min = name == "$EXTMIN";
            const double x = e.Num(10), y = e.Num(20);
            if (e.OutOfRange)
                extentsOk = false;
            (min ? FExtension.Left : FExtension.Right) = float(x);
            (min ? FExtension.Bottom : FExtension.Top) = float(y);
            FHasExtension = true;
        } else if (name == "$ACADVER") {
            FUtf8 = e.Text(1) >= QByteArray("AC1021");
        } else if (name == "$DWGCODEPAGE") {
            FCodePage = e.Text(3).toUpper();
        }
    }
    if (!extentsOk)
        FHasExtension = false;
}

void TDXF2DImport::readTables()
{
    TGroupTable e;
    bool found = false;
    for (FDXFRead->ReadAnEntry(0, e, found); found; FDXFRead->ReadAnEntry(0, e, found)) {
        const QByteArray kind = e.Text(0);
        if (kind == "ENDSEC")
            return;
        if (kind != "LAYER" || !FSetLayers)
            continue;
        const QString name = DrawingLayerName(text(e.Text(2)).trimmed());
        if (name.isEmpty() || FKnownLayers.contains(name))
            continue;
        if (FLayerList.size() >= FLayerRoom) {
            FDroppedLayers.insert(name);
            continue;
        }
        FKnownLayers.insert(name);
        FLayerList.append(name);
        FCurrentLayer = name;
        if (FDropTarget.isEmpty())
            FDropTarget = name;
    }
}

void TDXF2DImport::readBlocks()
{
    TGroupTable e;
    bool found = false;
    bool taken = false;
    for (FDXFRead->ReadAnEntry(0, e, found); found; FDXFRead->ReadAnEntry(0, e, found)) {
        const QByteArray kind = e.Text(0);
        if (kind == "ENDSEC")
            return;
        if (taken)
            continue;
        useLayerOf(e);
        if (kind != "BLOCK")
            continue;
        const QString name = text(e.Text(2));
        FBlockList.append(name);
        const int64_t flags = e.Int(70);
        // Anonymous blocks (hatches, dimensions, the model and paper spaces named "*...")
        // and external references are not the drawing's first block.
        if ((flags & 1) || (flags & 4) || name.startsWith(QLatin1Char('*')))
            continue;
        TStagedList shapes;
        for (FDXFRead->ReadAnEntry(0, e, found); found; FDXFRead->ReadAnEntry(0, e, found)) {
            const QByteArray k = e.Text(0);
            if (k == "ENDBLK" || k == "ENDSEC")
                break;
            readEntity(e, shapes);
            if (FDXFRead->Failed())
                return;
        }
        if (!shapes.empty()) {
            for (TStaged& s : shapes)
                FShapes.push_back(std::move(s));
            taken = true;
        }
        if (found && e.Text(0) == "ENDSEC")
            return;
    }
}

void TDXF2DImport::readEntities()
{
    TGroupTable e;
    bool found = false;
    for (FDXFRead->ReadAnEntry(0, e, found); found; FDXFRead->ReadAnEntry(0, e, found)) {
        if (e.Text(0) == "ENDSEC")
            return;
        readEntity(e, FShapes);
        if (FDXFRead->Failed())
            return;
    }
}

// ---- one entity ----

bool TDXF2DImport::readPolyline(const TGroupTable& head, std::vector<TDxfPoint>& points)
{
    const int64_t flags = head.Int(70);
    const bool closed = flags & 1;
    const bool fitted = (flags & 2) || (flags & 4);
    bool bad = head.OutOfRange;
    TGroupTable& v = *FVertex;
    bool found = false;
    for (;;) {
        FDXFRead->ReadAnEntry(0, v, found);
        if (!found) {
            if (!FDXFRead->Failed())
                FFailure = TFileError::AtLine(TFileErrorCode::DxfEndsInPolyline, FDXFRead->LineNumber());
            return false;
        }
        const QByteArray& kind = v.At(0).Bytes;
        if (kind == "SEQEND")
            break;
        if (kind != "VERTEX") {
            FFailure = TFileError::AtLine(TFileErrorCode::DxfNoSeqEnd, FDXFRead->LineNumber());
            return false;
        }
        if (v.OutOfRange)
            bad = true;
        if (!fitted || (v.Int(70) & 8))
            points.push_back({v.Num(10), v.Num(20)});
    }
    if (bad || points.empty()) {
        if (!bad && fitted && FVerbose)
            FMessages.append(QStringLiteral("Spline without spline-fitting isn't supported."));
        points.clear();
        return true;
    }
    if (closed)
        points.push_back(points.front());
    return true;
}

namespace {

// The entities that give shapes, by the names staged shapes keep.
constexpr const char* kShapeKinds[] = {"POLYLINE", "LINE",   "ARC",        "SOLID",  "TRACE",
                                       "DIMENSION", "CIRCLE", "TEXT", "LWPOLYLINE", "ELLIPSE"};

} // namespace

bool TDXF2DImport::readEntity(const TGroupTable& e, TStagedList& out)
{
    const bool dropped = useLayerOf(e);
    const QByteArray& bytes = e.At(0).Bytes;
    QLatin1String kind;
    for (const char* k : kShapeKinds)
        if (bytes == k) {
            kind = QLatin1String(k);
            break;
        }
    if (kind.isNull()) {
        skip(QString::fromLatin1(bytes));
        return false;
    }
    TStaged s;
    // Built in one list for every entity, then kept with the others' points.
    std::vector<TDxfPoint>& points = FEntityPoints;
    points.clear();
    s.Kind = kind;
    s.Layer = FCurrentLayer;
    s.OnDroppedLayer = dropped;
    const auto pt = [&e](int cx) { return TDxfPoint{e.Num(cx), e.Num(cx + 10)}; };

    if (kind == QLatin1String("POLYLINE")) {
        s.Class = QStringLiteral("TMyPolyLine");
        if (!readPolyline(e, points)) {
            fUnableToReadAll = true;
            return false;
        }
    } else if (e.OutOfRange) {
        // A value no point can hold: NaN, infinity or beyond a 32-bit float.
    } else if (kind == QLatin1String("LINE")) {
        s.Class = QStringLiteral("TMyLine");
        points = {pt(10), pt(11)};
    } else if (kind == QLatin1String("ARC")) {
        const double r = e.Num(40);
        if (r > 0) {
            const double a = rad(e.Num(50)), b = rad(e.Num(51));
            const double m = (a + b) / 2 + (a >= b ? kDxfPi : 0);
            const TDxfPoint c = pt(10);
            s.Class = QStringLiteral("TMyElliArc");
            for (double t : {b, m, a})
                points.push_back({c.X + r * std::cos(t), c.Y + r * std::sin(t)});
        }
    } else if (kind == QLatin1String("SOLID") || kind == QLatin1String("TRACE")) {
        // The corners are stored 1-2-4-3: the outline runs 10, 11, 13, 12. A triangle
        // repeats its third corner as the fourth.
        s.Class = QStringLiteral("TMyPolygon");
        const TDxfPoint p1 = pt(10), p2 = pt(11), p3 = pt(12);
        points = {p1, p2};
        if (e.Has(13) && !(e.Num(13) == p3.X && e.Num(23) == p3.Y))
            points.push_back(pt(13));
        points.push_back(p3);
        points.push_back(p1);
    } else if (kind == QLatin1String("DIMENSION")) {
        if (e.Has(15)) {
            s.Class = QStringLiteral("TMyPolyLine");
            points = {pt(15), pt(10)};
        } else if (e.Has(13)) {
            s.Class = QStringLiteral("TMyPolyLine");
            points = {pt(13), {e.Num(13), e.Num(20)}, {e.Num(11), e.Num(20)}, pt(10), pt(14)};
        }
    } else if (kind == QLatin1String("CIRCLE")) {
        const double r = e.Num(40);
        if (r > 0) {
            const TDxfPoint c = pt(10);
            s.Class = QStringLiteral("TMyEllipse");
            points = {{c.X - r, c.Y - r}, {c.X + r, c.Y - r}, {c.X + r, c.Y + r}, {c.X - r, c.Y + r}};
        }
    } else if (kind == QLatin1String("TEXT")) {
        s.Class = QStringLiteral("TMyText");
        points = {pt(10)};
        s.Text = text(e.Text(1));
        s.Rotation = e.Num(50);
    } else if (kind == QLatin1String("LWPOLYLINE")) {
        s.Class = QStringLiteral("TMyPolyLine");
        for (const auto& [x, y] : e.Points)
            points.push_back({x, y});
        if (!points.empty() && (e.Int(70) & 1))
            points.push_back(points.front());
        if (points.size() < 2)
            points.clear();
    } else if (kind == QLatin1String("ELLIPSE")) {
        const TDxfPoint c = pt(10), m = pt(11);
        const double ratio = e.Num(40);
        const double len = std::hypot(m.X, m.Y);
        double t0 = e.Has(41) ? e.Num(41) : 0, t1 = e.Has(42) ? e.Num(42) : 2 * kDxfPi;
        if (len > 0 && ratio > 0) {
            const bool whole = std::abs(std::abs(t1 - t0) - 2 * kDxfPi) < 1e-6;
            const bool upright = std::abs(m.X) < 1e-9 * len || std::abs(m.Y) < 1e-9 * len;
            if (whole && upright) {
                const double rx = std::abs(m.X) > std::abs(m.Y) ? len : len * ratio;
                const double ry = std::abs(m.X) > std::abs(m.Y) ? len * ratio : len;
                s.Class = QStringLiteral("TMyEllipse");
                points = {{c.X - rx, c.Y - ry}, {c.X + rx, c.Y - ry}, {c.X + rx, c.Y + ry}, {c.X - rx, c.Y + ry}};
            } else {
                if (t1 <= t0)
                    t1 += 2 * kDxfPi;
                s.Class = QStringLiteral("TMyPolyLine");
                const TDxfPoint minor{-m.Y * ratio, m.X * ratio};
                for (int i = 0; i <= kEllipseSegments; ++i) {
                    const double t = t0 + (t1 - t0) * i / kEllipseSegments;
                    points.push_back({c.X + std::cos(t) * m.X + std::sin(t) * minor.X,
                                        c.Y + std::cos(t) * m.Y + std::sin(t) * minor.Y});
                }
            }
        }
    }
    if (s.Class.isEmpty() || points.empty()) {
        skip(QString(kind));
        return false;
    }
    s.PointsAt = FPoints.size();
    s.PointsCount = points.size();
    FPoints.insert(FPoints.end(), points.begin(), points.end());
    out.push_back(std::move(s));
    return true;
}

std::span<const TDxfPoint> TDXF2DImport::pointsOf(const TStaged& s) const
{
    return {FPoints.data() + s.PointsAt, s.PointsCount};
}

// ---- mapping ----

void TDXF2DImport::mapExtents()
{
    // The entities' own extents.
    double l = std::numeric_limits<double>::max(), b = l;
    double r = std::numeric_limits<double>::lowest(), t = r;
    for (const TStaged& s : FShapes)
        for (const TDxfPoint& p : pointsOf(s)) {
            l = std::min(l, p.X);
            r = std::max(r, p.X);
            b = std::min(b, p.Y);
            t = std::max(t, p.Y);
        }
    // Header extents serve only when they are a box that holds the entities: programs
    // write (0,0)-(0,0) or +-1e20 for "unknown", and many files draw beyond them.
    const TRect2D& x = FExtension;
    const double tol = 1e-5 * std::max({1.0, std::abs(r - l), std::abs(t - b)});
    const bool headerUsable = FHasExtension && std::isfinite(x.Left) && std::isfinite(x.Right) &&
        std::isfinite(x.Bottom) && std::isfinite(x.Top) && x.Left < x.Right && x.Bottom < x.Top &&
        x.Left <= l + tol && x.Right >= r - tol && x.Bottom <= b + tol && x.Top >= t - tol;
    if (headerUsable) {
        l = x.Left;
        r = x.Right;
        b = x.Bottom;
        t = x.Top;
    }
    FExtension.Left = float(l);
    FExtension.Right = float(r);
    FExtension.Bottom = float(b);
    FExtension.Top = float(t);

    const bool region = FDestRegion.Left || FDestRegion.Top || FDestRegion.Right || FDestRegion.Bottom;
    double W = region ? double(FDestRegion.Right) - FDestRegion.Left : fCAD->PixelWidth();
    double H = region ? double(FDestRegion.Bottom) - FDestRegion.Top : fCAD->PixelHeight();
    if (region && H <= 0 && r > l)
        H = Round((t - b) / (r - l) * FDestRegion.Right);
    const double w = r - l, h = t - b;
    // One factor for both axes, so circles stay round: the smaller one, so all fits.
    double f;
    if (w > 0 && h > 0)
        f = std::min(W / w, H / h);
    else if (w > 0)
        f = W / w;
    else if (h > 0)
        f = H / h;
    else
        f = 1;
    if (!std::isfinite(f) || f <= 0)
        f = 1;
    const double x0 = region ? FDestRegion.Left : 0, y0 = region ? FDestRegion.Top : 0;
    FScalex = float(f);
    FScaley = float(-f);
    FOffSetX = float(x0 / f - l);
    FOffSetY = float(y0 / -f - t);
}

// ---- the drawing ----

bool TDXF2DImport::apply()
{
    TMyCAD& cad = *fCAD;
    const double zoom = cad.Zoom() > 0 ? cad.Zoom() : 1.0;
    const double sx = FScalex, sy = FScaley, ox = FOffSetX, oy = FOffSetY;
    const auto toPixel = [&](TDxfPoint p) { return TMyPoint{float((p.X + ox) * sx), float((p.Y + oy) * sy)}; };

    // Shapes whose mapped points a drawing can't hold are dropped before anything changes.
    std::vector<TStaged*> keep;
    keep.reserve(FShapes.size());
    for (TStaged& s : FShapes) {
        bool ok = true;
        for (const TDxfPoint& p : pointsOf(s)) {
            const TMyPoint q = toPixel(p);
            ok = ok && std::isfinite(q.X) && std::isfinite(q.Y) && std::isfinite(q.X / zoom) && std::isfinite(q.Y / zoom);
        }
        if (ok)
            keep.push_back(&s);
        else
            skip(QString(s.Kind));
    }
    if (keep.empty()) {
        FFailure = TFileError(TFileErrorCode::DxfNothingToImport);
        return false;
    }

    std::vector<int> newLayers;
    for (const QString& name : FLayerList) {
        const int id = cad.NewLayer(name, true);
        if (id >= 0)
            newLayers.push_back(id);
    }
    if (cad.GetLayersCount() == 0) {
        const int id = cad.NewLayer(QStringLiteral("0"), true);
        if (id >= 0)
            newLayers.push_back(id);
    }
    const int fallbackLayer = cad.CurrentLayerId();
    QHash<QString, int> idByName;
    for (const LayerRec& l : cad.MyLayers())
        idByName.insert(l.LayerName, l.LayerId);
    const auto layerId = [&](const QString& name) { return idByName.value(name, fallbackLayer); };

    TImageCanvas canvas(1, 1);
    canvas.SetTextMeasurer(cad.TextMeasurer());
    // The import ends with a repaint that forgets what was measured of the drawing; when
    // that is forgotten first, the shapes are added without being kept measured one by one.
    cad.Repaint();
    cad.ReserveShapes(keep.size());
    std::vector<TMyShape*> added;
    added.reserve(keep.size());
    // The shapes take the next ids in turn, named after them: where the shapes a few places
    // ahead will be filed is fetched while this one is made, each a cache miss in the
    // indexes of a large drawing.
    constexpr int64_t kAhead = 8;
    std::array<std::pair<int64_t, QString>, kAhead> ahead;
    // "Shape" and the id made in one allocation of its size: as a number and then a sum, a
    // million names were two allocations and a free each.
    const auto nameOf = [](int64_t id) {
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, id).ptr;
        const QLatin1StringView number(digits, end - digits);
        QString name;
        name.reserve(5 + number.size());
        name.append(u"Shape").append(number);
        return name;
    };
    const auto fetchAhead = [&](int64_t id) {
        if (id < 0 || id > std::numeric_limits<int32_t>::max())
            return;
        auto& a = ahead[size_t(id % kAhead)];
        a = {id, nameOf(id)};
        cad.PrefetchShapeSlots(int32_t(id), a.second);
    };
    for (int64_t k = 0; k < kAhead && k < int64_t(keep.size()); ++k)
        fetchAhead(int64_t(cad.NextShapeId) + k);
    QString failure;
    // The shapes' memory is mapped and cleared on helper threads ahead of them, while they
    // are made: clearing the huge pages of a million shapes took a quarter of the import.
    std::optional<TShapeBlocksAhead> blocksAhead(std::in_place, keep.size() * sizeof(TMyShape) * 5 / 4);
    for (TStaged* st : keep) {
        std::unique_ptr<TMyShape> s = cad.CreateShapeByClassName(st->Class, &cad);
        if (!s) {
            failure = QStringLiteral("the shape class %1 is missing").arg(st->Class);
            break;
        }
        if (auto* t = dynamic_cast<TMyText*>(s.get())) {
            t->ThePoints.reserve(4);
            const TMyPoint at = toPixel(pointsOf(*st).front());
            t->AddPoint(at);
            for (int i = 0; i < 3; ++i)
                t->AddPoint({0, 0});
            t->SetInfo(st->Text);
            t->SetFont(FDefaultFont);
            t->reCaclpoints(canvas);
            // DXF places a text by the left end of its base line: the box's lower left
            // corner goes there, and the box turns about it.
            const TMyPoint base{float(at.X / zoom), float(at.Y / zoom)};
            t->OffsetBy(0, t->ThePoints[0].Y - t->ThePoints[3].Y);
            if (st->Rotation != 0)
                t->RotateBy(base, -rad(st->Rotation));
        } else {
            s->ThePoints.reserve(st->PointsCount);
            for (const TDxfPoint& p : pointsOf(*st))
                s->AddPoint(toPixel(p));
        }
        // What the shape took is let go at once: the next shapes' texts take the same
        // memory instead of fresh pages.
        st->Text = QString();
        s->ShapeId = cad.NextShapeId;
        s->ParentShapeNo = -1;
        s->LayerId = layerId(st->Layer);
        if (auto& a = ahead[size_t(std::max(0, s->ShapeId) % kAhead)]; a.first == s->ShapeId && s->ShapeId >= 0) {
            s->SetName(a.second);
            a = {-1, QString()};
        } else {
            s->SetName(nameOf(s->ShapeId));
        }
        if (int64_t(added.size()) + kAhead < int64_t(keep.size()))
            fetchAhead(int64_t(s->ShapeId) + kAhead);
        TMyRect box = MyPointsBounds(s->ThePoints);
        s->CenterPoint = {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
        s->TextOutPoint = {s->CenterPoint.X, box.Bottom + 10};
        TMyShape* raw = s.get();
        if (!cad.AddShape(std::move(s), true, false)) {
            failure = cad.LastError();
            break;
        }
        added.push_back(raw);
        if (st->OnDroppedLayer)
            ++FDroppedLayerShapes;
    }
    blocksAhead.reset();
    if (!failure.isEmpty()) {
        // Never half a file.
        for (auto it = added.rbegin(); it != added.rend(); ++it)
            cad.DeleteShapeById((*it)->ShapeId, false);
        for (int id : newLayers)
            cad.DeleteLayerByID(id);
        FDroppedLayerShapes = 0;
        FFailure = TFileError(TFileErrorCode::DxfNotImported, QString(), failure);
        return false;
    }
    const int current = FCurrentLayer.isEmpty() ? -1 : cad.GetLayerIdByName(FCurrentLayer);
    if (current >= 0)
        cad.SetCurrentLayerId(current);
    TUndoStep(cad, TUndoAction::Add, added).Commit();
    cad.Global_Changed = true;
    FShapesAdded = int(added.size());
    cad.Repaint();
    return true;
}

bool TDXF2DImport::readAll()
{
    FDXFRead = std::make_unique<TDXFRead>(FData);
    for (;;) {
        if (FDXFRead->Failed())
            break;
        switch (FDXFRead->CurrentSection()) {
        case TSections::scHeader:
            readHeader();
            break;
        case TSections::scTables:
            readTables();
            break;
        case TSections::scBlocks:
            readBlocks();
            break;
        case TSections::scEntities:
            readEntities();
            break;
        case TSections::scClasses: {
            TGroupTable e;
            bool found = false;
            for (FDXFRead->ReadAnEntry(0, e, found); found && e.Text(0) != "ENDSEC"; FDXFRead->ReadAnEntry(0, e, found)) {
            }
            break;
        }
        case TSections::scUnknow:
            if (FDXFRead->Failed())
                break;
            // A file cut off at a group boundary reads cleanly up to the cut.
            if (!FDXFRead->SawEndOfFile()) {
                FFailure = TFileError::AtLine(TFileErrorCode::DxfEndsBeforeEof, FDXFRead->LineNumber());
                return false;
            }
            return !FFailure;
        }
        if (FFailure)
            return false;
        forgetLayersSeen();
        FDXFRead->NextSection();
    }
    FFailure = FDXFRead->Failure();
    return false;
}

bool TDXF2DImport::ReadDXF()
{
    if (!fCAD)
        return false;
    FFailure = TFileError();
    FSkipped.clear();
    FMessages.clear();
    FShapes.clear();
    FPoints.clear();
    FLayerList.clear();
    FBlockList.clear();
    FShapesAdded = 0;
    fUnableToReadAll = false;
    FHasExtension = false;
    FExtension = TRect2D();
    FUtf8 = false;
    FCodePage = "ANSI_1250";
    FKnownLayers.clear();
    for (const LayerRec& l : fCAD->MyLayers())
        FKnownLayers.insert(l.LayerName);
    FCurrentLayer = fCAD->GetLayerNameByID(fCAD->CurrentLayerId());
    FLayerRoom = std::max(0, TMyCAD::kMaxLayers - fCAD->GetLayersCount());
    FDroppedLayers.clear();
    FDroppedLayerShapes = 0;
    FSkippedAt.clear();
    forgetLayersSeen();
    // The shapes of layers the drawing has no room for go to the layer that was current
    // when the import began, or else to the first layer it makes.
    FDropTarget = FCurrentLayer;

    if (FFromFile) {
        QFile f(FFileName);
        if (!f.open(QIODevice::ReadOnly)) {
            FFailure = TFileError(TFileErrorCode::CannotOpen, FFileName, f.errorString());
            return false;
        }
        if (f.size() > kMaxDxfBytes) {
            FFailure = TFileError(TFileErrorCode::DxfTooLarge);
            FFailure.Size = f.size();
            return false;
        }
        FData = readDxfBytes(f);
    }
    // The staged shapes and their points get room for about as many entities as a file of
    // this size holds, once: grown by doubling, a million of them are moved some twenty
    // times, the large moves into memory the system maps and clears afresh. Room asked for
    // and never written takes no memory.
    const size_t entities = std::min(size_t(FData.size()) / kBytesPerEntity, kMostEntitiesAhead);
    FShapes.reserve(entities);
    FPoints.reserve(entities * kPointsPerEntity);
    if (!readAll()) {
        if (!FFailure)
            FFailure = TFileError(TFileErrorCode::DxfCannotRead);
        return false;
    }
    // The file's bytes (as large as the file) are not needed to make the shapes; bytes
    // given by the caller stay for another read.
    FDXFRead.reset();
    if (FFromFile)
        FData = QByteArray();
    if (FShapes.empty()) {
        FFailure = TFileError(TFileErrorCode::DxfNothingToImport);
        return false;
    }
    mapExtents();
    return apply();
}

} // namespace tarvok
