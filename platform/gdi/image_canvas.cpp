/*
 * Paints device calls into an RGB32 image and wraps such a surface, or a borrowed painter, as a
 * canvas. The first Execute opens the painter and builds a painter device on it; reading or
 * replacing the image goes through End, which closes both, and the next Execute opens them again.
 * Every image is brought to RGB32 on entry, and on a null image calls are dropped.
 */
#include "platform/gdi/image_canvas.h"

#include "platform/gdi/large_image.h"

namespace tarvok {

namespace detail {

TImageDevice::TImageDevice(QImage image)
    : m_image(image.format() == QImage::Format_RGB32 ? std::move(image) : image.convertToFormat(QImage::Format_RGB32))
{
}

TImageDevice::~TImageDevice() { End(); }

void TImageDevice::Execute(const TDeviceCall& call)
{
    if (m_image.isNull())
        return;
    if (!m_painter.isActive()) {
        m_painter.begin(&m_image);
        m_device.emplace(m_painter, m_image.rect());
    }
    m_device->Execute(call);
}

void TImageDevice::End()
{
    // The device was built on m_painter, so it goes before the painter ends.
    m_device.reset();
    if (m_painter.isActive())
        m_painter.end();
}

const QImage& TImageDevice::Image()
{
    End();
    return m_image;
}

void TImageDevice::SetImage(QImage image)
{
    End();
    m_image = image.format() == QImage::Format_RGB32 ? std::move(image) : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace detail

namespace {
QImage Filled(int w, int h, TColor fill)
{
    QImage image = NewLargeImage(w, h);
    if (!image.isNull())
        image.fill(ToQColor(fill));
    return image;
}
} // namespace

// TImageSurface is the first base, so Surface is built before TCanvas receives it.
TImageCanvas::TImageCanvas(int width, int height, TColor fill)
    : detail::TImageSurface(Filled(width, height, fill)), TCanvas(Surface)
{
}

TImageCanvas::TImageCanvas(QImage image) : detail::TImageSurface(std::move(image)), TCanvas(Surface) {}

int TImageCanvas::Width() const { return Surface.Bounds().width(); }
int TImageCanvas::Height() const { return Surface.Bounds().height(); }

void TImageCanvas::SetSize(int width, int height, TColor fill) { Surface.SetImage(Filled(width, height, fill)); }

TPainterCanvas::TPainterCanvas(QPainter& painter, const QRect& bounds)
    : detail::TPainterSurface(painter, bounds), TCanvas(Surface)
{
}

} // namespace tarvok
