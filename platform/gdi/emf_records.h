// Conversions the metafile writer's files share: canvas pixels to logical units, colours,
// rectangles and device-independent bitmaps as the records carry them, and ownership of
// the memory the record builders hand out.
#pragma once

#include "platform/gdi/emf_writer.h"
#include "platform/gdi/polygon_scan.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <uemf.h>

namespace tarvok::emf {

constexpr int kUnits = TEmfWriter::kUnitsPerPixel;
constexpr double kHundredthsMmPerPixel = 2540.0 / 96.0;

struct TFree {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using TOwned = std::unique_ptr<T, TFree>;

inline int32_t Units(double pixels)
{
    const double v = std::round(pixels * kUnits);
    if (std::isnan(v))
        return 0;
    return int32_t(std::clamp(v, double(-TEmfWriter::kMaxUnits), double(TEmfWriter::kMaxUnits)));
}

inline U_POINTL UnitsPoint(QPointF p) { return point32_set(Units(p.x()), Units(p.y())); }

inline U_COLORREF Colour(uint32_t rgb) { return colorref3_set(uint8_t(rgb), uint8_t(rgb >> 8), uint8_t(rgb >> 16)); }

// Device-pixel rectangles of far-off drawing are cut to the range the canvas keeps, so no
// conversion to int can overflow.
inline QRect ClampedRect(const QRectF& r)
{
    if (!r.isValid() || std::isnan(r.left()) || std::isnan(r.top()) || std::isnan(r.right()) || std::isnan(r.bottom()))
        return QRect();
    const double m = kMaxCoordinate;
    const double l = std::clamp(std::floor(r.left()), -m, m), t = std::clamp(std::floor(r.top()), -m, m);
    const double rr = std::clamp(std::ceil(r.right()), -m, m), b = std::clamp(std::ceil(r.bottom()), -m, m);
    return QRect(QPoint(int(l), int(t)), QPoint(int(rr), int(b)));
}

inline U_RECTL RectL(const QRect& r)
{
    if (r.isEmpty())
        return rectl_set(point32_set(0, 0), point32_set(-1, -1));
    return rectl_set(point32_set(r.left(), r.top()), point32_set(r.right(), r.bottom()));
}

// A bottom-up 24-bit device-independent bitmap of the image, as the bitmap records carry it.
struct TDib {
    TOwned<U_BITMAPINFO> Info;
    QByteArray Bits;
};

inline TDib MakeDib(const QImage& image)
{
    TDib dib;
    const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
    if (bgr.isNull())
        return dib;
    const int w = bgr.width(), h = bgr.height();
    const qsizetype stride = (qsizetype(w) * 3 + 3) & ~qsizetype(3);
    dib.Bits = QByteArray(stride * h, '\0');
    for (int y = 0; y < h; ++y)
        std::memcpy(dib.Bits.data() + stride * (h - 1 - y), bgr.constScanLine(y), size_t(w) * 3);
    constexpr int32_t kPixelsPerMetre = 3780;   // 96 per inch
    const U_BITMAPINFOHEADER head =
        bitmapinfoheader_set(w, h, 1, U_BCBM_COLOR24, U_BI_RGB, uint32_t(dib.Bits.size()), kPixelsPerMetre, kPixelsPerMetre, 0, 0);
    dib.Info.reset(bitmapinfo_set(head, nullptr));
    return dib;
}

} // namespace tarvok::emf
