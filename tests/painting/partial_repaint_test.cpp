// A partial repaint equals the same area of a full repaint, pixel for pixel, for the shapes
// whose painting is most sensitive to where the dirty rectangle cuts them: turned texts
// (a text box and a dimension line's label) and junction dots, cut by strips one and two
// pixels wide through their middle and across their edges, at several zooms.
#include "painting_fixture.h"

#include "engine/shapes/link_points.h"
#include "engine/shapes/rule_line.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/painter_device.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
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

TEST(PartialRepaintCuts, TurnedTextsAndJunctionDotsEqualTheFullRepaint)
{
    for (const TFontCase& f : kFonts)
        for (const double zoom : kZooms) {
            TPaintDrawing d;
            d.cad.SetZoom(zoom);
            d.cad.SetColorOfBackGround(0xF0E0D0);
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
