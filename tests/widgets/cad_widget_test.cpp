/*
 * Checks that the widget follows the pixel size of its drawing control and paints the empty page
 * in the control's background colour.
 */
#include "engine/control/mycad.h"
#include "engine/control/widgets/cad_widget.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace tarvok;

TEST(CadWidget, TakesTheControlsPixelSizeAndShowsTheEmptyPage)
{
    TCadWidget widget;
    EXPECT_EQ(widget.size(), QSize(0, 0));
    widget.Cad().SetPageStyle(TPageStyle::A5);
    // Nothing resizes the widget here: the change made through Cad() must already have done it.
    EXPECT_EQ(widget.size(), QSize(widget.Cad().PixelWidth(), widget.Cad().PixelHeight()));
    widget.Cad().SetZoom(0.5);
    EXPECT_EQ(widget.size(), QSize(widget.Cad().PixelWidth(), widget.Cad().PixelHeight()));

    const QImage page = widget.grab().toImage();
    ASSERT_FALSE(page.isNull());
    // Between the lines of the default 20-pixel grid.
    EXPECT_EQ(page.pixelColor(10, 10), QColor(Qt::white));
    widget.Cad().SetColorOfBackGround(clYellow);
    EXPECT_EQ(widget.grab().toImage().pixelColor(1, 1), QColor(Qt::yellow));
}
