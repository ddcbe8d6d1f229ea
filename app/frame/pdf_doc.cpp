/*
 * Turns one page of a PDF into a JPEG in a temporary folder and returns the file's path.
 * GetPageAsJpeg loads the document, asks for a page if there are several, renders it at the
 * resolution PageDpi allows, then encodes and writes it. An empty path means no result: Error then
 * holds the reason, or stays empty if the file doesn't exist or the user cancelled the question.
 */
#include "app/frame/pdf_doc.h"

#include "app/frame/app_title.h"
#include "platform/gdi/bitmap24.h"
#include "platform/gdi/jpeg_codec.h"
#include "platform/ui/prompter.h"

#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <poppler-qt6.h>

#include <cmath>

namespace tarvok {

namespace {

// Restores the cursor on every way out of a scope, early returns included. The scopes are kept
// short so that the page question appears with the normal cursor.
struct TWaitCursor {
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

QString Unreadable(const QString& why) { return QStringLiteral("Nie można odczytać pliku PDF: ") + why; }

} // namespace

TPdfDoc::TPdfDoc() = default;
// FDir goes with the object, and QTemporaryDir deletes its folder, so a returned path lasts only
// as long as the object or until a later call replaces the folder.
TPdfDoc::~TPdfDoc() = default;

// Lowers kDpi for a page that would exceed the bitmap's pixel limit; 0 means the page has no
// usable size.
double TPdfDoc::PageDpi(QSizeF points)
{
    const double w = points.width() / 72.0, h = points.height() / 72.0; // inches
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return 0;
    double dpi = kDpi;
    const auto pixels = [&](double d) { return std::ceil(w * d) * std::ceil(h * d); };
    if (pixels(dpi) > double(TBitmap24::kMaxPixels)) {
        // The square root ignores rounding up to whole pixels, so the loop trims the rest. With a
        // limit of 100 and a 2 by 3 inch page, 4.08 dpi gives 9 x 13 = 117; just under 4 gives 8 x
        // 12 = 96.
        dpi = std::sqrt(double(TBitmap24::kMaxPixels) / (w * h));
        while (dpi > 0 && pixels(dpi) > double(TBitmap24::kMaxPixels))
            dpi *= 0.999;
    }
    return dpi;
}

// Returns 0 for anything but a page from 1 to pageCount. Nine digits at most keep toInt from
// overflowing, and signs or spaces are refused.
int TPdfDoc::ParsePageAnswer(const QString& answer, int pageCount)
{
    if (answer.isEmpty() || answer.size() > 9)
        return 0;
    for (const QChar c : answer)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    const int page = answer.toInt();
    return page >= 1 && page <= pageCount ? page : 0;
}

QString TPdfDoc::GetPageAsJpeg(const QString& APdfFileName, QWidget* parent)
{
    Error.clear();
    if (!QFileInfo(APdfFileName).isFile())
        return QString();
    std::unique_ptr<Poppler::Document> doc;
    {
        const TWaitCursor wait;
        doc = Poppler::Document::load(APdfFileName, QByteArray(), QByteArray());
    }
    if (!doc) {
        Error = Unreadable(QStringLiteral("plik jest uszkodzony albo nie jest plikiem PDF."));
        return QString();
    }
    if (doc->isLocked()) {
        Error = Unreadable(QStringLiteral("plik jest chroniony hasłem."));
        return QString();
    }
    const int count = doc->numPages();
    if (count <= 0) {
        Error = Unreadable(QStringLiteral("plik nie zawiera żadnej strony."));
        return QString();
    }
    int page = 1;
    if (count >= 2) {
        for (;;) {
            QString answer = QStringLiteral("1");
            if (!CurrentPrompter().AskText(parent, QStringLiteral("Wybierz stronę"),
                                           QStringLiteral("Wybierz jedną stronę z zakresu: (1-%1)").arg(count), answer))
                return QString();
            page = ParsePageAnswer(answer, count);
            if (page > 0)
                break;
            CurrentPrompter().Inform(parent, ApplicationTitle(), QStringLiteral("Wprowadź poprawny nr strony."));
        }
    }
    // The user counts pages from 1, Poppler from 0.
    const std::unique_ptr<Poppler::Page> p(doc->page(page - 1));
    if (!p) {
        Error = Unreadable(QStringLiteral("nie można odczytać strony %1.").arg(page));
        return QString();
    }
    const double dpi = PageDpi(p->pageSizeF());
    if (!(dpi > 0)) {
        Error = Unreadable(QStringLiteral("strona %1 nie ma wymiarów.").arg(page));
        return QString();
    }
    doc->setRenderHint(Poppler::Document::Antialiasing, true);
    doc->setRenderHint(Poppler::Document::TextAntialiasing, true);
    QByteArray jpeg;
    {
        const TWaitCursor wait;
        const QImage image = p->renderToImage(dpi, dpi);
        TBitmap24 bitmap;
        if (image.isNull() || !bitmap.Assign(image) || !EncodeJpeg(bitmap, jpeg)) {
            Error = Unreadable(QStringLiteral("nie można zamienić strony %1 na obraz.").arg(page));
            return QString();
        }
    }
    // A folder of our own: no other program can take the name between choosing and writing.
    FDir = std::make_unique<QTemporaryDir>();
    if (!FDir->isValid()) {
        Error = QStringLiteral("Nie można utworzyć folderu tymczasowego: ") + FDir->errorString();
        return QString();
    }
    const QString path = FDir->filePath(QStringLiteral("pdf_%1.jpeg").arg(page));
    QFile out(path);
    // A full disk may fail only the final flush; the file would then be read back cut short.
    if (!out.open(QIODevice::WriteOnly) || out.write(jpeg) != jpeg.size() || !out.flush()) {
        Error = QStringLiteral("Nie można zapisać pliku tymczasowego: ") + out.errorString();
        return QString();
    }
    return path;
}

} // namespace tarvok
