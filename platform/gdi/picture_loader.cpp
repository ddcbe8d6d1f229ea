/*
 * Takes a file name through existence, ending and size checks in turn, then passes the contents to
 * ReadPicture. A missing file counts as success and gives the red cross, with Error left empty.
 * Failures after the ending check meet in one place, where the message is built with the file
 * name.
 */
#include "platform/gdi/picture_loader.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace tarvok {

TBitmap24 MissingPictureBitmap()
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The inner block destroys the painter, which finishes its work on img before the bitmap
        // is made from it.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::red, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(2, 2, 29, 29);
        p.drawLine(2, 29, 29, 2);
    }
    return TBitmap24(img);
}

TPictureResult LoadPictureAsBitmap(const QString& fileName)
{
    TPictureResult r;
    const QFileInfo fi(fileName);
    if (!fi.exists()) {
        r.Ok = true;
        r.Bitmap = MissingPictureBitmap();
        return r;
    }
    const QString ending = fileName.right(3).toUpper();
    static const QStringList kEndings = { "BMP", "ICO", "JPG", "PEG", "WMF", "EMF" };
    if (!kEndings.contains(ending)) {
        r.Fault = TPictureError(TPictureErrorCode::UnsupportedType);
        r.Fault.FileName = fi.fileName();
        r.Error = r.Fault.Text();
        return r;
    }
    const bool icon = ending == QLatin1String("ICO");
    QFile file(fileName);
    if (fi.size() > kMaxPictureFileBytes) {
        r.Fault = TPictureError(TPictureErrorCode::FileTooLarge);
    } else if (!file.open(QIODevice::ReadOnly)) {
        r.Fault = TPictureError::WithDetail(TPictureErrorCode::CannotOpen, file.errorString());
    } else {
        r = ReadPicture(file.read(kMaxPictureFileBytes + 1));
    }
    if (!r.Ok) {
        // ReadPicture sees only bytes, so the name is added here and the sentence built again with
        // it.
        r.Fault.FileName = fi.fileName();
        r.Error = r.Fault.Text();
    }
    if (!r.Ok && icon) {
        r.Ok = true;
        r.Bitmap.Clear();
    }
    return r;
}

} // namespace tarvok
