// A partial repaint equals the same area of a full repaint, pixel for pixel, for the shapes
// whose painting is most sensitive to where the dirty rectangle cuts them: turned texts
// (a text box and a dimension line's label) and junction dots, cut by strips one and two
// pixels wide through their middle and across their edges, at several zooms.
#include "painting_fixture.h"

#include "engine/shapes/link_points.h"
#include "engine/shapes/rule_line.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/painter_device.h"
#include "platform/gdi/text_measurer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace tarvok::painting {
namespace {

constexpr double kAngles[] = {0.8, 1.5, 4.3, 5.4};
constexpr double kZooms[] = {0.25, 1, 1.5, 4};
struct TFontCase {
    const char* name;
    int size;
    uint8_t style;
};
constexpr TFontCase kFonts[] = {{"Arial", 8, 0}, {"Times New Roman", 13, fsItalic}, {"Courier New", 22, fsBold}};

// Strips across r: vertical and horizontal, one and two pixels wide, at both edges, a third
// of the way in and through the middle.
std::vector<TRect> StripsThrough(const TRect& r)
{
    std::vector<TRect> out;
    for (const int w : {1, 2}) {
        for (const int x : {r.Left, r.Left + 1, r.Left + r.Width() / 3, (r.Left + r.Right) / 2, r.Right - w})
            out.emplace_back(x, r.Top - 3, x + w, r.Bottom + 3);
        for (const int y : {r.Top, r.Top + 1, r.Top + r.Height() / 3, (r.Top + r.Bottom) / 2, r.Bottom - w})
            out.emplace_back(r.Left - 3, y, r.Right + 3, y + w);
    }
    return out;
}

// Turned texts and dimension lines in a row, one pair per angle, and junction dots below.
std::vector<TMyShape*> AddTurnedTextsAndDots(TPaintDrawing& d, const TFontCase& f)
{
    std::vector<TMyShape*> shapes;
    float x = 40;
    for (const double angle : kAngles) {
        auto& text = static_cast<TMyText&>(*d.cad.CreateAddShapeByName(QStringLiteral("TMyText"), nullptr));
        text.ThePoints = {{x, 30}, {x + 70, 30}, {x + 70, 60}, {x, 60}};
        text.CenterPoint = text.ComputeCenterPoint(4);
        text.SetLines({QStringLiteral("Łącznik Q1"), QStringLiteral("wyjście")});
        text.RotateBy(text.CenterPoint, angle);
        shapes.push_back(&text);
        auto& rule = static_cast<TMyRuleLine&>(*d.cad.CreateAddShapeByName(QStringLiteral("TMyRuleLine"), nullptr));
        const TMyPoint c{x + 35, 160};
        rule.ThePoints = {{float(c.X - 45 * std::cos(angle)), float(c.Y - 45 * std::sin(angle))},
                          {float(c.X + 45 * std::cos(angle)), float(c.Y + 45 * std::sin(angle))}};
        rule.CenterPoint = rule.ComputeCenterPoint(2);
        shapes.push_back(&rule);
        for (TMyShape* s : {static_cast<TMyShape*>(&text), static_cast<TMyShape*>(&rule)}) {
            s->Font().SetName(QString::fromLatin1(f.name));
            s->Font().SetSize(f.size);
            s->Font().SetStyle(f.style);
            s->Font().SetColor(clGreen);
        }
        x += 120;
    }
    // Junction dots of several sizes, one on a wire.
    float jx = 40;
    for (const int size : {3, 6, 9, 14}) {
        auto& dot = static_cast<TMyLineLinkLine&>(*d.cad.CreateAddShapeByName(QStringLiteral("TMyLineLinkLine"), nullptr));
        dot.SetSize(uint8_t(size));
        dot.PlaceAt({jx + 0.3f * float(size), 250.6f});
        dot.CenterPoint = dot.ComputeCenterPoint(4);
        dot.Pen().SetColor(clTeal);
        dot.Brush().SetColor(clYellow);
        shapes.push_back(&dot);
        jx += 40;
    }
    return shapes;
}

TEST(PartialRepaintCuts, TurnedTextsAndJunctionDotsEqualTheFullRepaint)
{
    for (const TFontCase& f : kFonts)
        for (const double zoom : kZooms) {
            TPaintDrawing d;
            d.cad.SetZoom(zoom);
            d.cad.SetColorOfBackGround(0xF0E0D0);
            const std::vector<TMyShape*> shapes = AddTurnedTextsAndDots(d, f);
            d.cad.NormalizeShapesBeforePaint();
            const QImage full = d.Render(d.Whole());
            // Bounds first: every render replaces the off-screen canvas.
            std::vector<std::pair<const TMyShape*, TRect>> strips;
            for (const TMyShape* s : shapes)
                for (const TRect& strip : StripsThrough(s->GetPaintedBounds(*d.cad.MytmpBitmap())))
                    strips.emplace_back(s, TRect(std::max(strip.Left, 0), std::max(strip.Top, 0),
                                                 std::min(strip.Right, d.Whole().Right), std::min(strip.Bottom, d.Whole().Bottom)));
            for (const auto& [s, r] : strips) {
                if (r.IsEmpty())
                    continue;
                EXPECT_EQ(FirstDifference(d.Render(r), full.copy(r.ToQRect())), "")
                    << s->ClassName().toStdString() << " " << f.name << " zoom " << zoom << " angle " << s->Angle()
                    << " strip " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
            }
        }
}

// Dirty rectangles of every size and place over scenes of texts and dimension lines turned
// by random angles at random places and zooms: not one pixel may differ from the full paint.
TEST(PartialRepaintCuts, RandomDirtyRectanglesOverTurnedTextsEqualTheFullRepaint)
{
    std::mt19937 random(5557);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    constexpr double kSceneZooms[] = {0.5, 0.75, 1, 1.25, 1.5, 2, 3};
    int differing = 0, total = 0;
    std::string first;
    for (int scene = 0; scene < 40; ++scene) {
        const TFontCase& f = kFonts[scene % std::size(kFonts)];
        const double zoom = kSceneZooms[scene % std::size(kSceneZooms)];
        TPaintDrawing d;
        d.cad.SetZoom(zoom);
        d.cad.SetColorOfBackGround(0xF0E0D0);
        for (int i = 0; i < 8; ++i) {
            const float x = float(uniform(20, 300)), y = float(uniform(20, 200));
            const double angle = uniform(0, 2 * std::numbers::pi);
            TMyShape* s = nullptr;
            if (i % 2 == 0) {
                auto& text = static_cast<TMyText&>(*d.cad.CreateAddShapeByName(QStringLiteral("TMyText"), nullptr));
                text.ThePoints = {{x, y}, {x + 70, y}, {x + 70, y + 30}, {x, y + 30}};
                text.CenterPoint = text.ComputeCenterPoint(4);
                // Long lines too: a cut far from a line's ends must paint as a full paint.
                text.SetLines({QStringLiteral("Łącznik Q%1").arg(i),
                               i % 4 == 0 ? QStringLiteral("Rozdzielnica główna RG-1, obwód oświetlenia awaryjnego nr %1").arg(scene)
                                          : QStringLiteral("wyjście")});
                text.RotateBy(text.CenterPoint, angle);
                s = &text;
            } else {
                auto& rule = static_cast<TMyRuleLine&>(*d.cad.CreateAddShapeByName(QStringLiteral("TMyRuleLine"), nullptr));
                const double length = uniform(30, 90);
                rule.ThePoints = {{x, y}, {float(x + length * std::cos(angle)), float(y + length * std::sin(angle))}};
                rule.CenterPoint = rule.ComputeCenterPoint(2);
                s = &rule;
            }
            s->Font().SetName(QString::fromLatin1(f.name));
            s->Font().SetSize(f.size);
            s->Font().SetStyle(f.style);
            s->Font().SetColor(clGreen);
        }
        d.cad.NormalizeShapesBeforePaint();
        const QImage full = d.Render(d.Whole());
        const int w = std::min(d.Whole().Right, int(400 * zoom)), h = std::min(d.Whole().Bottom, int(300 * zoom));
        for (int i = 0; i < 83; ++i) {
            const int l = int(random() % uint32_t(w)), t = int(random() % uint32_t(h));
            const int side = 1 + int(random() % (i % 2 ? 60u : 400u));
            const TRect r(l, t, std::min(l + 1 + int(random() % uint32_t(side)), d.Whole().Right),
                          std::min(t + 1 + int(random() % uint32_t(side)), d.Whole().Bottom));
            ++total;
            const std::string diff = FirstDifference(d.Render(r), full.copy(r.ToQRect()));
            if (diff.empty())
                continue;
            if (differing++ == 0)
                first = "scene " + std::to_string(scene) + " area " + std::to_string(r.Left) + "," + std::to_string(r.Top)
                        + "," + std::to_string(r.Right) + "," + std::to_string(r.Bottom) + ": " + diff;
        }
    }
    EXPECT_EQ(differing, 0) << "of " << total << "; first: " << first;
}

// The device alone: a text line turned by any angle, drawn at any place onto a window
// of the picture (the device origin moved by whole pixels), paints what drawing it onto
// the whole picture paints there.
TEST(PartialRepaintCuts, TurnedTextOnAnyWindowOfThePictureEqualsTheWholePicture)
{
    std::mt19937 random(4242);
    int differing = 0, total = 0;
    std::string first;
    for (int line = 0; line < 60; ++line) {
        TTextCall c;
        c.At = QPoint(int(random() % 400) + 100, int(random() % 200) + 100);
        c.Text = line % 3 == 0 ? QStringLiteral("Rozdzielnica główna RG-1, obwód oświetlenia awaryjnego")
                               : QStringLiteral("Łącznik Q%1").arg(line);
        c.Style.Measurer = DefaultTextMeasurer();
        c.Style.Font.FaceName = QString::fromLatin1(kFonts[line % 3].name);
        c.Style.Font.Height = -int32_t(line % 2 ? 8 + random() % 30 : 40 + random() % 400);
        c.Style.Font.Escapement = int32_t(random() % 3600);
        c.Style.Font.Quality = ANTIALIASED_QUALITY;
        c.Style.BkMode = TBkMode::Transparent;
        c.Style.Rgb = 0x008000;
        auto paint = [&](QImage& image, QPoint origin) {
            QPainter painter(&image);
            TPainterDevice device(painter, image.rect());
            TTextCall moved = c;
            moved.Transform = QTransform::fromTranslate(origin.x(), origin.y());
            moved.State.BrushOrigin = origin;
            device.Execute(moved);
        };
        QImage full(700, 500, QImage::Format_RGB32);
        full.fill(0xF0E0D0);
        paint(full, QPoint());
        for (int i = 0; i < 40; ++i) {
            const int l = int(random() % 650), t = int(random() % 450);
            const int side = 1 + int(random() % (i % 2 ? 40u : 700u));
            const QRect r = QRect(l, t, 1 + int(random() % uint32_t(side)), 1 + int(random() % uint32_t(side))).intersected(full.rect());
            QImage part(r.size(), QImage::Format_RGB32);
            part.fill(0xF0E0D0);
            paint(part, -r.topLeft());
            ++total;
            const std::string diff = FirstDifference(part, full.copy(r));
            if (!diff.empty() && differing++ == 0)
                first = "line " + std::to_string(line) + " area " + std::to_string(r.left()) + "," + std::to_string(r.top()) + " "
                        + std::to_string(r.width()) + "x" + std::to_string(r.height()) + ": " + diff;
        }
    }
    EXPECT_EQ(differing, 0) << "of " << total << "; first: " << first;
}

// Outline points of curves and turned figures can lie one rounding step below a half pixel.
// Adding a far device origin rounds that step away, so a vertex taken as it comes would move
// by a pixel in a partial repaint: the device takes pixels about the logical origin.
TEST(PartialRepaintCuts, FigurePointsNextToAHalfPixelKeepTheirPixelWhenTheOriginMoves)
{
    const double below = std::nextafter(1.5, 0.0);
    const std::vector<QPointF> shape = {{below, 2}, {61, below + 10}, {30.5, 50}, {2, std::nextafter(40.5, 0.0)}};
    auto paint = [&](QImage& image, QPoint origin) {
        QPainter painter(&image);
        TPainterDevice device(painter, image.rect());
        TFigureCall c;
        c.Kind = TFigureKind::Polygon;
        for (const QPointF& p : shape)
            c.Points.push_back(p + QPointF(origin));
        c.Fill = true;
        c.State.BrushOrigin = origin;
        c.State.Brush.Rgb = 0x00FFFF;
        c.State.Pen.Rgb = 0x808000;
        device.Execute(c);
    };
    QImage full(64, 64, QImage::Format_RGB32);
    full.fill(Qt::white);
    paint(full, QPoint());
    for (const int at : {0, 1, 2, 3, 20, 31, 40, 60, 63}) {
        QImage column(1, 64, QImage::Format_RGB32), row(64, 1, QImage::Format_RGB32);
        column.fill(Qt::white);
        row.fill(Qt::white);
        paint(column, QPoint(-at, 0));
        paint(row, QPoint(0, -at));
        EXPECT_EQ(FirstDifference(column, full.copy(at, 0, 1, 64)), "") << "column " << at;
        EXPECT_EQ(FirstDifference(row, full.copy(0, at, 64, 1)), "") << "row " << at;
    }
}

} // namespace
} // namespace tarvok::painting
