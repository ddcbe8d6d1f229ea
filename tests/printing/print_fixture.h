// A drawing for the printing tests: filled rectangles in named colours on chosen layers,
// and helpers that find where a colour lies in a printed or previewed page.
#pragma once

#include "common/../control/drawing_fixture.h"
#include "engine/control/invariants.h"
#include "engine/control/mycad.h"
#include "platform/sys/printer_device.h"

#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

namespace tarvok::printing {

struct TPrintDrawing : testing::Drawing {
    TPrintDrawing()
    {
        cad.GridOperation().SetGridType(TGridType::gNone);
        cad.SetPrintABorder(false);
    }
    // A rectangle filled and outlined in the colour, on the layer (-1: the current one).
    TMyShape& Box(TRect r, TColor colour, int layer = -1)
    {
        if (layer >= 0)
            cad.SetCurrentLayerId(layer);
        const float l = float(r.Left), t = float(r.Top), rt = float(r.Right), b = float(r.Bottom);
        TMyShape& s = Add("TMyRectangle", {{l, t}, {rt, t}, {rt, b}, {l, b}});
        s.Pen().SetColor(colour);
        s.Brush().SetStyle(TBrushStyle::bsSolid);
        s.Brush().SetColor(colour);
        return s;
    }
    QImage Preview(double scale, const TMyCAD::TLayerFilter& filter = {})
    {
        QImage out;
        EXPECT_TRUE(cad.PrintPreview(filter, scale, out)) << cad.LastError().toStdString();
        return out;
    }
};

// The pixels of that colour (0xRRGGBB), as their bounding box; empty when none.
inline QRect InkOf(const QImage& image, uint32_t rgb)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == rgb)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

// Everything that is not white, in a part of the image.
inline QRect NotWhite(const QImage& image, QRect part)
{
    QRect box;
    part &= image.rect();
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace tarvok::printing
