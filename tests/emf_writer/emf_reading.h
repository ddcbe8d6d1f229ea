// Reading back what the metafile writer wrote: the records one by one, the picture played
// by our own player, and a comparison of two pictures that forgives the one-pixel
// differences between our raster rules and a painter's (last pixels, curve rounding).
#pragma once

#include "platform/gdi/metafile_picture.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <uemf.h>

namespace tarvok::test {

struct TRecordView {
    uint32_t Type = 0;
    QByteArray Bytes;   // the whole record, 4-byte aligned copy
    template <typename T>
    T As() const
    {
        T v{};
        std::memcpy(&v, Bytes.constData(), std::min<size_t>(sizeof v, size_t(Bytes.size())));
        return v;
    }
};

// Every record in order; empty when a record is damaged or the data ends without the end record.
inline std::vector<TRecordView> Records(const QByteArray& emf)
{
    std::vector<TRecordView> out;
    qsizetype off = 0;
    while (off + 8 <= emf.size()) {
        uint32_t type, size;
        std::memcpy(&type, emf.constData() + off, 4);
        std::memcpy(&size, emf.constData() + off + 4, 4);
        if (size < 8 || size % 4 || off + qsizetype(size) > emf.size())
            return {};
        out.push_back({type, emf.mid(off, size)});
        off += size;
        if (type == U_EMR_EOF)
            return off == emf.size() ? out : std::vector<TRecordView>{};
    }
    return {};
}

inline size_t CountOf(const std::vector<TRecordView>& recs, uint32_t type)
{
    size_t n = 0;
    for (const auto& r : recs)
        n += r.Type == type;
    return n;
}

inline QImage Played(const QByteArray& emf, QString* error = nullptr)
{
    TBitmap24 bmp;
    if (!RenderMetafile(emf, true, bmp, error))
        return {};
    return bmp.Image().convertToFormat(QImage::Format_RGB32);
}

inline bool Near(QRgb a, QRgb b, int tolerance = 64)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Pixels of `a` that are not white and have no pixel of a near colour within `reach` in `b`.
inline int Unmatched(const QImage& a, const QImage& b, int reach = 1)
{
    int bad = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            if ((p & 0xFFFFFF) == 0xFFFFFF)
                continue;
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    found = xx >= 0 && yy >= 0 && xx < b.width() && yy < b.height() && Near(p, b.pixel(xx, yy));
                }
            bad += !found;
        }
    return bad;
}

inline int Ink(const QImage& a)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += (a.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

// Rectangle of the pixels that are not white.
inline QRect InkBounds(const QImage& a)
{
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

} // namespace tarvok::test
