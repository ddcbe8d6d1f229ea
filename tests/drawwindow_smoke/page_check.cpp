// Checks a screenshot of the editor with a drawing window: not blank, a white page covering
// a good part of it, and dark lines (the title block and the page frame) on the page.
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <png>\n", argv[0]);
        return 2;
    }
    QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull() || image.width() < 400 || image.height() < 300) {
        std::fprintf(stderr, "no usable picture: %s\n", argv[1]);
        return 1;
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    qint64 white = 0, dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int g = qGray(row[x]);
            white += g >= 250;
            dark += g <= 40;
        }
    }
    const qint64 total = qint64(image.width()) * image.height();
    std::printf("%dx%d, white %.1f%%, dark %.2f%%\n", image.width(), image.height(), 100.0 * double(white) / double(total),
                100.0 * double(dark) / double(total));
    if (white * 100 < total * 5) {
        std::fprintf(stderr, "no page in the picture\n");
        return 1;
    }
    if (white * 100 > total * 97 || dark * 1000 < total) {
        std::fprintf(stderr, "the page shows no lines\n");
        return 1;
    }
    return 0;
}
