// One page of a PDF file as a JPEG picture, for a picture frame: the document is opened
// (empty password), the user picks the page when there are several, and the page is
// rendered at 300 dots per inch (less for a page too large for the picture cap) into a
// JPEG in a temporary folder of this object's own, gone with the object.
#pragma once

#include <QSizeF>
#include <QString>

#include <memory>

class QTemporaryDir;
class QWidget;

namespace tarvok {

class TPdfDoc {
public:
    TPdfDoc();
    ~TPdfDoc();
    TPdfDoc(const TPdfDoc&) = delete;
    TPdfDoc& operator=(const TPdfDoc&) = delete;

    static constexpr int kDpi = 300;

    // The JPEG of the chosen page, named base + "_" + page + ".jpeg"; empty when no page was
    // made: the file is missing or the choice was cancelled (Error empty), or the document
    // cannot be read (Error says why, in Polish).
    QString GetPageAsJpeg(const QString& APdfFileName, QWidget* parent = nullptr);
    QString Error;

    // The resolution for a page of that size in points: kDpi, lowered until the picture
    // keeps within the bitmap pixel cap; 0 for a page without an area.
    static double PageDpi(QSizeF points);
    // The page number an answer names: digits only, from 1 to the page count; 0 otherwise.
    static int ParsePageAnswer(const QString& answer, int pageCount);

private:
    std::unique_ptr<QTemporaryDir> FDir;
};

} // namespace tarvok
