// Shapes and drawings for the painting tests: a polygon shape that paints the way the
// filled shape classes do (style, PowerDrawShape, information text), a shape host with a
// control canvas and a link-point highlight, and a drawing control with helpers that
// render an area off-screen and compare pictures.
#pragma once

#include "common/fake_shape_host.h"
#include "common/image_difference.h"
#include "engine/control/mycad.h"
#include "engine/shapes/shape_paint.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/recording_canvas.h"
#include "platform/gdi/xor_overlay.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

namespace tarvok::painting {

// Paints its rounded zoomed points as a closed polygon, filled or not, then its text.
class TTestPolygon : public TMyShape {
public:
    using TMyShape::TMyShape;
    QString ClassName() const override { return QStringLiteral("TTestPolygon"); }
    void Draw(TCanvas& c) override
    {
        SetCanvasStyle(c);
        TArrPoint pts;
        for (int i = 0; i < GetPointsCount(); ++i)
            pts.push_back(MyPointToPoint(GetPointInZoom(i)));
        PowerDrawShape(c, pts, int(pts.size()), Fill);
        DrawInfoText(c);
    }
    void DrawHots(TCanvas& c) override
    {
        for (int i = 0; i < GetPointsCount(); ++i)
            DrawHot(c, GetPointInZoom(i));
    }
    void NormalizeBeforePaint() override { ++Normalized; }
    bool Fill = true;
    int Normalized = 0;
};

// The fake drawing with what shape painting asks of a control.
class TPaintHost : public testing::TFakeShapeHost {
public:
    bool hotShow = true;
    bool showHotLink = true;
    bool monochrome = false;
    TMyShape* hotLinkShape = nullptr;
    int hotLinkId = -1;
    TXorOverlay overlay;
    TOverlayCanvas controlCanvas{overlay, QRect(0, 0, 400, 300)};

    bool HotShow() const override { return hotShow; }
    bool ShowHotLink() const override { return showHotLink; }
    bool IsMonochromePrinter() const override { return monochrome; }
    TCanvas* ControlCanvas() override { return &controlCanvas; }
    TMyShape* HotLinkShape() const override { return hotLinkShape; }
    int HotLinkId() const override { return hotLinkId; }
    void SetHotLink(TMyShape* s, int id) override
    {
        hotLinkShape = s;
        hotLinkId = id;
    }
};

// A drawing control without a window, an A5 page at zoom 1, text in the installed fonts.
struct TPaintDrawing {
    TMyCAD cad;
    TPaintDrawing()
    {
        cad.SetPageStyle(TPageStyle::A5);
        cad.GridOperation().SetGridType(TGridType::gNone);
    }
    TTestPolygon& Add(TArrMyPoint points, TColor pen = clBlack)
    {
        auto owned = std::make_unique<TTestPolygon>(&cad);
        TTestPolygon& s = *owned;
        s.ThePoints = std::move(points);
        s.CenterPoint = s.ComputeCenterPoint(4);
        s.Pen().SetColor(pen);
        s.ShapeId = cad.NextShapeId;
        EXPECT_TRUE(cad.AddShape(std::move(owned), false, false));
        return s;
    }
    TRect Whole() const { return TRect(0, 0, cad.PixelWidth(), cad.PixelHeight()); }
    // The off-screen picture of an area.
    QImage Render(const TRect& r)
    {
        cad.DrawOffscreen(r);
        return cad.MytmpBitmap()->Image().copy();
    }
    // What the window shows of the area after a screen paint of it.
    QImage Screen(const TRect& r)
    {
        QImage shown(cad.PixelWidth(), cad.PixelHeight(), QImage::Format_RGB32);
        shown.fill(Qt::black);
        QPainter p(&shown);
        EXPECT_TRUE(cad.Paint(p, r));
        p.end();
        return shown.copy(r.ToQRect());
    }
    // A paint of the area that keeps nothing from earlier paints.
    QImage Fresh(const TRect& r)
    {
        cad.NormalizeShapesBeforePaint();
        return Render(r);
    }
};

using tarvok::testing::FirstDifference;

inline uint32_t Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// QImage colours (0xRRGGBB) of platform colours (0x00BBGGRR).
inline uint32_t QtRgb(TColor c)
{
    const uint32_t v = ColorToRGB(c);
    return (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF);
}

} // namespace tarvok::painting

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join(", ").toStdString() << '}'; }
