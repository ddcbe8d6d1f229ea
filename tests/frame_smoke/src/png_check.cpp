// Checks that a screenshot shows a window and not a blank area: a sensible size, several
// colours, and no single colour covering nearly all of it.
#include <QHash>
#include <QImage>

#include <cstdio>

// Exits 0 for a usable picture, 1 for one that is unreadable, too small or blank, and 2 for wrong
// arguments.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <png>\n", argv[0]);
        return 2;
    }
    QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "not a readable picture: %s\n", argv[1]);
        return 1;
    }
    // Whatever the file stored, each pixel is now one 32-bit QRgb, which the cast of each row
    // below depends on.
    image = image.convertToFormat(QImage::Format_RGB32);
    if (image.width() < 400 || image.height() < 300) {
        std::fprintf(stderr, "picture too small: %dx%d\n", image.width(), image.height());
        return 1;
    }
    QHash<QRgb, qint64> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[row[x]];
    }
    qint64 largest = 0;
    for (qint64 n : counts)
        largest = std::max(largest, n);
    const qint64 total = qint64(image.width()) * image.height();
    std::printf("%dx%d, %lld colours, largest share %.1f%%\n", image.width(), image.height(),
                static_cast<long long>(counts.size()), 100.0 * double(largest) / double(total));
    // At 400x300 there are 120000 pixels, so one colour may cover 116400 of them (97%) and pass,
    // while 116401 fails; whole numbers keep that edge exact.
    if (counts.size() < 8 || largest * 100 > total * 97) {
        std::fprintf(stderr, "the picture is blank\n");
        return 1;
    }
    return 0;
}
