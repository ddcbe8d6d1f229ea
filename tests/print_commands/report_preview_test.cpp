// The print preview window shows the page far smaller than the printer's pixels; the thin
// lines of the drawing's picture must stay in view at every zoom of the window.
#include "app/frame/report_form.h"
#include "app/frame/report_preview.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <gtest/gtest.h>

using namespace tarvok;

namespace {

constexpr int kLines = 30;

// Runs of darker pixels between the white edges of the page on the middle row of the view
// (its scroll bars left out).
int LinesSeen(QPrintPreviewWidget& preview)
{
    auto* view = preview.findChild<QGraphicsView*>();
    if (!view)
        return -1;
    const QImage shot = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int y = shot.height() / 2;
    int left = -1, right = -1;
    for (int x = 0; x < shot.width(); ++x)
        if (qGray(shot.pixel(x, y)) >= 250) {
            if (left < 0)
                left = x;
            right = x;
        }
    int runs = 0;
    bool inRun = false;
    for (int x = left + 1; x < right; ++x) {
        const bool dark = qGray(shot.pixel(x, y)) < 245;
        runs += dark && !inRun;
        inRun = dark;
    }
    return runs;
}

void Trigger(QDialog& dialog, const char* name)
{
    QAction* a = dialog.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
    QApplication::processEvents();
}

} // namespace

TEST(ReportPreview, ThinLinesStayInViewAtEveryZoom)
{
    TReportForm report;
    report.PageView.PaperWidth = 210;
    report.PageView.PaperHeight = 297;
    report.PageView.Landscape = false;
    // An A4 drawing at five times its screen size: two-pixel lines, 97 pixels apart, the
    // whole height of the page.
    report.Picture = QImage(3970, 5613, QImage::Format_RGB32);
    report.Picture.fill(Qt::white);
    {
        QPainter p(&report.Picture);
        for (int i = 0; i < kLines; ++i)
            p.fillRect(500 + 97 * i, 0, 2, report.Picture.height(), Qt::black);
    }
    QPrinter printer(QPrinter::HighResolution);
    TReportPreviewDlg dialog(report, printer, {}, {});
    dialog.resize(900, 700);
    dialog.show();
    QApplication::processEvents();

    EXPECT_EQ(LinesSeen(*dialog.Preview), kLines) << "at the opening zoom";
    for (const char* button : {"FitPageButton", "FitWidthButton", "ZoomOutButton", "ZoomInButton"}) {
        Trigger(dialog, button);
        EXPECT_EQ(LinesSeen(*dialog.Preview), kLines) << button;
    }
    // A window made smaller fits the page again, smaller still.
    Trigger(dialog, "FitPageButton");
    dialog.resize(600, 450);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(LinesSeen(*dialog.Preview), kLines) << "after a resize";
}
