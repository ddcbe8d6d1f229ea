// Printing and the print preview of the drawing control: the preview bitmap's size and its
// cap, the page head and foot, which shapes a page shows, the background picture's tiles on
// paper, that printing leaves the drawing as it was, and the printed sheet itself.
#include "print_fixture.h"

#include "engine/shapes/shape_paint.h"
#include "platform/gdi/rounding.h"

#include <cmath>

namespace tarvok::printing {
namespace {

using TLayerFilter = TMyCAD::TLayerFilter;

TEST(PreviewBitmapSize, FollowsThePageAndStaysUnderThePictureCap)
{
    struct Case {
        TPageStyle Style;
        bool Landscape;
        double Scale;
        int W, H;   // 0: capped, checked below
    };
    // Expected sizes come from the paper in millimetres at 96 dots per inch, rounded once after
    // scaling. A4 height at half scale is 297 * 96 / 25.4 * 0.5 = 561.26, so 561; halving the
    // rounded 1123 would give 561.5 and could end at 562.
    const Case cases[] = {
        {TPageStyle::A4, false, 1.0, 794, 1123},
        {TPageStyle::A4, true, 1.0, 1123, 794},
        {TPageStyle::A4, false, 0.5, 397, 561},
        {TPageStyle::A3, false, 5.0, 5613, 7937},
        {TPageStyle::A0, false, 5.0, 0, 0},
        {TPageStyle::A2, false, 5.0, 0, 0},
    };
    for (const Case& c : cases) {
        TMyCAD cad;
        cad.SetPageOrientation(c.Landscape ? TPageOrientation::poLandscape : TPageOrientation::poPortrait);
        cad.SetPageStyle(c.Style);
        const TMyCAD::TPreviewSize size = cad.PreviewBitmapSize(c.Scale);
        if (c.W) {
            EXPECT_EQ(size.Width, c.W) << int(c.Style);
            EXPECT_EQ(size.Height, c.H) << int(c.Style);
            EXPECT_EQ(size.Scale, c.Scale);
        } else {
            // Lowered only as far as the cap needs.
            EXPECT_LE(int64_t(size.Width) * size.Height, TBitmap24::kMaxPixels) << int(c.Style);
            // The lower bound catches a cap that shrinks more than it must. A3 at scale 5 has
            // about 44.6 million pixels and keeps its scale; A2 at the same scale would have about
            // 89.1 million and has to be lowered.
            EXPECT_GT(int64_t(size.Width) * size.Height, TBitmap24::kMaxPixels * 99 / 100) << int(c.Style);
            EXPECT_LT(size.Scale, c.Scale);
        }
    }
}

TEST(PreviewBitmapSize, NoPageOrNoScaleGivesNoBitmapAndAFailure)
{
    TMyCAD cad;
    // NaN compares false with every number, so a plain test for scale <= 0 would let it through;
    // infinity passes such a test too.
    for (double bad : {0.0, -1.0, std::nan(""), double(INFINITY)})
        EXPECT_EQ(cad.PreviewBitmapSize(bad).Width, 0) << bad;
    cad.SetPageWidth(0);
    EXPECT_EQ(cad.PreviewBitmapSize(1.0).Width, 0);
    // The image starts out valid, so finding it null afterwards shows that the failed preview
    // cleared it rather than left old pixels behind.
    QImage out(5, 5, QImage::Format_RGB32);
    EXPECT_FALSE(cad.PrintPreview({}, 1.0, out));
    EXPECT_TRUE(out.isNull());
    EXPECT_FALSE(cad.LastError().isEmpty());
}

TEST(PreviewBitmap, CappedPageStillShowsTheWholeDrawing)
{
    TPrintDrawing d;
    // A0 at scale 5 is over the pixel cap, as the size test above shows, so this page is drawn at
    // a lowered scale.
    d.cad.SetPageStyle(TPageStyle::A0);
    // Bottom right corner of the sheet, in drawing units at zoom 1.
    d.Box(TRect(d.cad.PixelWidth() - 40, d.cad.PixelHeight() - 40, d.cad.PixelWidth() - 10, d.cad.PixelHeight() - 10),
          clRed);
    const QImage page = d.Preview(5.0);
    ASSERT_FALSE(page.isNull());
    const QRect red = InkOf(page, 0xFF0000);
    ASSERT_FALSE(red.isEmpty());
    // The scale really used is read back, since the requested 5.0 was lowered. Checking against
    // 5.0 would look for the box beyond the bitmap's edge. The tolerance of 2 * s is two drawing
    // units.
    const double s = d.cad.PreviewBitmapSize(5.0).Scale;
    EXPECT_NEAR(red.right(), (d.cad.PixelWidth() - 10) * s, 2 * s);
    EXPECT_NEAR(red.bottom(), (d.cad.PixelHeight() - 10) * s, 2 * s);
}

// The ink of the page head or foot "WWWW" at each alignment, in print and in preview.
TEST(PageHeadAndFoot, PlacedByAlignmentBorderAndScale)
{
    struct Case {
        TAlignment Align;
        double Scale;
    };
    const Case cases[] = {{TAlignment::taLeftJustify, 1.0},  {TAlignment::taRightJustify, 1.0},
                          {TAlignment::taCenter, 1.0},       {TAlignment::taLeftJustify, 2.0},
                          {TAlignment::taRightJustify, 2.0}, {TAlignment::taCenter, 2.0}};
    for (const bool paper : {false, true}) {
        for (const Case& c : cases) {
            TPrintDrawing d;
            TFont font;
            font.SetName(QStringLiteral("Arial"));
            font.SetSize(12);
            font.SetColor(clBlack);
            d.cad.SetPageHead(QStringLiteral("WWWW"));
            d.cad.SetPageFoot(QStringLiteral("WWWW"));
            d.cad.SetPageHeadFont(font);
            d.cad.SetPageFootFont(font);
            d.cad.SetPageHeadAlignment(c.Align);
            d.cad.SetPageFootAlignment(c.Align);
            // The two borders differ, so that a left and right mix-up shows in the positions
            // measured below.
            d.cad.SetPrintABordertoLeft(30);
            d.cad.SetPrintABordertoRight(40);
            QImage page;
            double s = c.Scale;
            if (paper) {
                // 96 × scale dots per inch: the print scale is the case's scale.
                TImagePrinterDevice printer(QSize(Round(210 * 96 * s / 25.4), Round(297 * 96 * s / 25.4)),
                                            Round(96 * s), Round(96 * s));
                ASSERT_TRUE(d.cad.Print({}, 1.0, printer));
                page = printer.Page();
            } else {
                page = d.Preview(s);
            }
            const int W = page.width(), H = page.height();
            // Head and foot carry the same text, so each is looked for in its own half of the
            // page.
            const QRect head = NotWhite(page, QRect(0, 0, W, H / 2));
            const QRect foot = NotWhite(page, QRect(0, H / 2, W, H - H / 2));
            ASSERT_FALSE(head.isEmpty());
            ASSERT_FALSE(foot.isEmpty());
            const std::string where = (paper ? "paper " : "preview ") + std::to_string(int(c.Align)) + " at " +
                                      std::to_string(s);
            for (const QRect& ink : {head, foot}) {
                switch (c.Align) {
                case TAlignment::taLeftJustify: EXPECT_NEAR(ink.left(), 30 * s, 2 * s) << where; break;
                // QRect::right() is the last pixel inside, hence the + 1. At scale 2 the page is
                // 1587 wide and the ink should end near 1587 - 80 = 1507, give or take 4.
                case TAlignment::taRightJustify: EXPECT_NEAR(ink.right() + 1, W - 40 * s, 2 * s) << where; break;
                // The text is centred on the sheet, not between the borders. With borders of 30
                // and 40 the middle between them lies 5 * s to the left, which is outside the
                // tolerance.
                case TAlignment::taCenter: EXPECT_NEAR(ink.center().x(), W / 2.0, 2 * s) << where; break;
                }
            }
            // The vertical tolerance is wider than the horizontal one, because the ink of a letter
            // begins and ends somewhere inside the height of its text line.
            EXPECT_NEAR(head.top(), 15 * s, 4 * s) << where;
            EXPECT_NEAR(foot.bottom() + 1, H - 15 * s, 4 * s) << where;
        }
    }
}

TEST(PageHeadAndFoot, LongTextsAndBordersPastThePageDoNotFail)
{
    TPrintDrawing d;
    d.cad.SetPageHead(QString(5000, QLatin1Char('M')));
    d.cad.SetPageFoot(QStringLiteral("x"));
    d.cad.SetPrintABorder(true);
    d.cad.SetPrintABordertoLeft(255);
    d.cad.SetPrintABordertoRight(255);
    d.cad.SetPrintABordertoTop(255);
    d.cad.SetPrintABordertoBottom(255);
    d.cad.SetPageStyle(TPageStyle::A5);
    // The tiny size is set after the page style so that it is the one in force. Left and right
    // borders then add up to 510 on a page 10 wide, leaving no room for text; the test asks for
    // success, not for a layout.
    d.cad.SetPageWidth(10);
    d.cad.SetPageHeight(10);
    EXPECT_FALSE(d.Preview(1.0).isNull());
    TImagePrinterDevice printer(QSize(40, 40), 96, 96);
    EXPECT_TRUE(d.cad.Print({}, 1.0, printer));
}

// Which shapes a page shows: a red box on layer 0, a green one on layer a, a blue one on
// layer b, each seen by its colour on the preview.
TEST(LayerFilter, DecidesWhichLayersThePageShows)
{
    struct Case {
        const char* Name;
        // The filter is made by a function because it needs the ids of layers created later for
        // each case, and because some cases hide layers before they build it.
        std::function<TLayerFilter(TMyCAD&, int a, int b)> Filter;
        bool Red, Green, Blue;
    };
    const Case cases[] = {
        {"empty takes every layer, hidden ones too",
         [](TMyCAD& cad, int, int b) {
             // Hiding the blue layer has no effect on the expected result: an empty filter does
             // not look at visibility.
             cad.InVisibleLayerByID(b);
             return TLayerFilter{};
         },
         true, true, true},
        {"one id", [](TMyCAD&, int a, int) { return TLayerFilter{a}; }, false, true, false},
        {"the visible layers", [](TMyCAD& cad, int a, int) {
             // The layer is hidden before the filter is taken, since the filter is a list of ids
             // as they stand at the call.
             cad.InVisibleLayerByID(a);
             return cad.VisibleLayerFilter();
         },
         true, false, true},
        {"all hidden gives an empty page",
         [](TMyCAD& cad, int a, int b) {
             for (int id : {0, a, b})
                 cad.InVisibleLayerByID(id);
             // With every layer hidden the result cannot be an empty filter, because that would
             // mean all layers and print the whole drawing.
             return cad.VisibleLayerFilter();
         },
         false, false, false},
        {"an id no layer has", [](TMyCAD&, int, int) { return TLayerFilter{-1}; }, false, false, false},
    };
    for (const Case& c : cases) {
        TPrintDrawing d;
        d.Box(TRect(10, 10, 30, 30), clRed, 0);
        const int a = d.cad.NewLayer(QStringLiteral("a"), true);
        d.Box(TRect(40, 10, 60, 30), clLime, a);
        // A layer id beyond 255 prints like any other.
        d.cad.SetNextLayerId(300);
        const int b = d.cad.NewLayer(QStringLiteral("b"), true);
        ASSERT_EQ(b, 300);
        d.Box(TRect(70, 10, 90, 30), clBlue, b);
        // The filter is an argument, so any hiding it does is finished before the preview starts
        // to draw.
        const QImage page = d.Preview(1.0, c.Filter(d.cad, a, b));
        EXPECT_EQ(!InkOf(page, 0xFF0000).isEmpty(), c.Red) << c.Name;
        EXPECT_EQ(!InkOf(page, 0x00FF00).isEmpty(), c.Green) << c.Name;
        EXPECT_EQ(!InkOf(page, 0x0000FF).isEmpty(), c.Blue) << c.Name;
        EXPECT_CONSISTENT(d.cad);
    }
}

TEST(LayerFilter, VisibleLayersInAscendingOrderAndAnIdListedTwiceDrawsTwice)
{
    TPrintDrawing d;
    // The layers are created out of order, 300 first and then from 7 up, so the ascending order
    // expected below cannot come from the order of creation. The layer made with false is hidden
    // and has to be missing from the list.
    d.cad.SetNextLayerId(300);
    const int high = d.cad.NewLayer(QStringLiteral("high"), true);
    d.cad.SetNextLayerId(7);
    const int low = d.cad.NewLayer(QStringLiteral("low"), false);
    const int mid = d.cad.NewLayer(QStringLiteral("mid"), true);
    EXPECT_EQ(d.cad.VisibleLayerFilter(), TLayerFilter({0, mid, high}));
    (void)low;
    const TMyShape& box = d.Box(TRect(10, 10, 30, 30), clRed, mid);
    QImage page;
    ASSERT_TRUE(d.cad.PrintPreview({mid, mid}, 1.0, page));
    // The list of shapes to draw is built by walking the filter, so a repeated layer id puts the
    // same shape number in twice.
    EXPECT_EQ(d.cad.WillDrawShapesNo(), TMyShapeNo({uint32_t(box.ShapeNo), uint32_t(box.ShapeNo)}));
}

TEST(ShapeTrees, HiddenGroupHidesItsChildrenAndAHiddenChildIsLeftOut)
{
    TPrintDrawing d;
    TMyShape& group = d.Add("TMyCombine", {{0, 0}, {100, 100}});
    TMyShape& red = d.Box(TRect(10, 10, 30, 30), clRed);
    TMyShape& green = d.Box(TRect(40, 10, 60, 30), clLime);
    testing::Drawing::Group(group, {&red, &green});
    TMyShape& hiddenGroup = d.Add("TMyCombine", {{0, 100}, {100, 200}});
    TMyShape& blue = d.Box(TRect(10, 110, 30, 130), clBlue);
    testing::Drawing::Group(hiddenGroup, {&blue});
    // Only the group is hidden here; the blue box keeps its own visible flag. That difference is
    // what separates the page preview from the low-memory one further down.
    hiddenGroup.SetVisible(false);
    green.SetVisible(false);
    EXPECT_CONSISTENT(d.cad);

    TImagePrinterDevice printer(QSize(794, 1123), 96, 96);
    ASSERT_TRUE(d.cad.Print({}, 1.0, printer));
    QImage low;
    ASSERT_TRUE(d.cad.PrintPreviewLowMem({}, 1.0, 0, 0, low));
    // Preview and paper are held to the same expectations, so a visibility rule applied in one
    // path and not the other shows up here.
    for (const QImage& page : {d.Preview(1.0), printer.Page()}) {
        EXPECT_FALSE(InkOf(page, 0xFF0000).isEmpty());
        EXPECT_TRUE(InkOf(page, 0x00FF00).isEmpty());
        EXPECT_TRUE(InkOf(page, 0x0000FF).isEmpty());
    }
    // The low-memory preview draws every visible shape by itself, the blue one of the
    // hidden group too.
    EXPECT_FALSE(InkOf(low, 0xFF0000).isEmpty());
    EXPECT_FALSE(InkOf(low, 0x0000FF).isEmpty());
    EXPECT_TRUE(InkOf(low, 0x00FF00).isEmpty());
    ASSERT_TRUE(d.cad.PrintPreviewLowMem({}, 1.0, 300, 200, low));
    // The call passes 300 and then 200 and the image is 200 wide and 300 high, so the height comes
    // before the width in the arguments.
    EXPECT_EQ(low.size(), QSize(200, 300));
}

TEST(SelectedShapes, OnlyTheSelectionIsPrintedAndPreviewed)
{
    TPrintDrawing d;
    d.Box(TRect(10, 10, 30, 30), clRed);
    TMyShape& blue = d.Box(TRect(40, 10, 60, 30), clBlue);
    // The selection is put straight into WorkingShapes. The red box stays in the drawing, visible
    // but not selected, and must be missing from both outputs.
    d.cad.WorkingShapes = {&blue};
    QImage page;
    ASSERT_TRUE(d.cad.PreviewSelectedShapes(page, 1.0));
    TImagePrinterDevice printer(QSize(794, 1123), 96, 96);
    ASSERT_TRUE(d.cad.PrintSelectedShapes(1.0, printer));
    for (const QImage& p : {page, printer.Page()}) {
        EXPECT_TRUE(InkOf(p, 0xFF0000).isEmpty());
        EXPECT_FALSE(InkOf(p, 0x0000FF).isEmpty());
    }
}

TEST(PaperBackground, TilesCoverTheSheetAndEndBeyondIt)
{
    TMyCAD cad;
    EXPECT_EQ(cad.PaperTileGrid(250, 250, 1.0).Columns, 0);   // no picture
    TBitmap24 pic;
    ASSERT_TRUE(pic.SetSize(100, 100));
    // This colour has red in its low byte, while InkOf takes red in the high byte; the same red is
    // therefore looked for below as 0xFF0000.
    pic.Fill(0x0000FF);
    cad.SetBkBitmap(pic);
    cad.SetBkBitmapMode(TBkBitmapMode::Tiled);
    const TMyCAD::TTileGrid g = cad.PaperTileGrid(250, 250, 1.0);
    // Three tiles of 100 already cover 250, and the grid goes one further. At scale 2 the tiles
    // are 200 wide: two cover the sheet and three are expected.
    EXPECT_EQ(g.Columns, 4);
    EXPECT_EQ(g.TileWidth, 100);
    EXPECT_EQ(cad.PaperTileGrid(250, 250, 2.0).Columns, 3);
    // A picture scaled below a pixel has no tiles, and no division by zero.
    EXPECT_EQ(cad.PaperTileGrid(250, 250, 0.001).Columns, 0);

    // On paper the picture is scaled with the print: a 600 dpi sheet shows it 6.25 times larger.
    cad.SetPrintABorder(false);
    cad.SetBkBitmapMode(TBkBitmapMode::LeftTop);
    TImagePrinterDevice printer(QSize(1240, 1754), 150, 150);
    ASSERT_TRUE(cad.Print({}, 1.0, printer));
    // The print scale is 150 / 96 = 1.5625, so the picture of 100 pixels becomes 156.25 and is
    // rounded to 156. In LeftTop mode it is drawn once, from the corner.
    EXPECT_EQ(InkOf(printer.Page(), 0xFF0000), QRect(0, 0, 156, 156));
}

TEST(Printing, LeavesDrawingZoomAndControlSizeAsTheyWere)
{
    TPrintDrawing d;
    // The coordinates have fractions on purpose: scaling them for the print and back, or rounding
    // them to pixels, would leave a difference in the saved bytes.
    d.Box(TRect(10.5, 10.25, 30.75, 30.1), clRed);
    d.Add("TMyText", {{100.3f, 100.7f}, {180.1f, 130.9f}});
    d.Add("TMyLine", {{0.1f, 0.3f}, {33.3f, 66.6f}});
    d.cad.SetZoom(1.5);
    const int sizeChanges = d.host.sizeChanges;
    const QSize size(d.cad.PixelWidth(), d.cad.PixelHeight());
    QByteArray before, after;
    ASSERT_TRUE(d.cad.SaveToStream(before));
    TImagePrinterDevice printer(QSize(1240, 1754), 150, 150, 50, 60);
    ASSERT_TRUE(d.cad.Print(d.cad.VisibleLayerFilter(), 1.0, printer));
    QImage page;
    ASSERT_TRUE(d.cad.PrintPreview({}, 5.0, page));
    ASSERT_TRUE(d.cad.PrintPreviewLowMem({}, 2.0, 100, 100, page));
    ASSERT_TRUE(d.cad.SaveToStream(after));
    // Comparing the whole saved stream covers all that the file stores, without naming single
    // properties. Zoom, control size and the host's notifications are checked separately after it.
    EXPECT_EQ(before, after);
    EXPECT_EQ(d.cad.Zoom(), 1.5);
    EXPECT_EQ(QSize(d.cad.PixelWidth(), d.cad.PixelHeight()), size);
    EXPECT_EQ(d.host.sizeChanges, sizeChanges);
    EXPECT_CONSISTENT(d.cad);
}

TEST(Printing, SheetInPaperCoordinatesMatchesThePreviewBandsIncluded)
{
    // A0 at 96 dpi is painted in two bands; the sheet equals the preview at scale 1, the
    // printer's unprintable margin notwithstanding.
    TPrintDrawing d;
    d.cad.SetPageStyle(TPageStyle::A0);
    d.cad.SetPrintABorder(true);
    d.cad.SetPageFoot(QStringLiteral("Stopka"));
    // The red box runs over nearly the full height of the sheet, so it crosses the joint between
    // the bands, where a gap or a shift would break the match with the preview.
    d.Box(TRect(100, 100, 3000, 4300), clRed);
    d.Box(TRect(200, 2600, 400, 2800), clBlue);
    TImagePrinterDevice printer(QSize(3179, 4494), 96, 96, 25, 25);
    ASSERT_TRUE(d.cad.Print({}, 1.0, printer));
    const QImage preview = d.Preview(1.0);
    ASSERT_EQ(printer.Page().size(), preview.size());
    // The preview is converted first because images in different formats do not compare as equal,
    // even when they show the same colours.
    EXPECT_TRUE(printer.Page() == preview.convertToFormat(printer.Page().format()));
}

TEST(Printing, OrientationMonochromeAndAPrinterThatWillNotStart)
{
    TPrintDrawing d;
    d.Box(TRect(10, 10, 30, 30), clRed);
    d.cad.SetPageOrientation(TPageOrientation::poLandscape);
    // The printer starts with a portrait sheet; the landscape size checked below shows that Print
    // turned it to follow the drawing.
    TImagePrinterDevice printer(QSize(794, 1123), 96, 96);
    printer.SetMonochrome(true);
    ASSERT_TRUE(d.cad.Print({}, 1.0, printer));
    EXPECT_TRUE(printer.Landscape());
    EXPECT_EQ(printer.Page().size(), QSize(1123, 794));
    // Grey is the mean of the three channels: pure red gives (255 + 0 + 0) / 3 = 85 in each.
    const uint32_t grey = 0xFF / 3;
    EXPECT_FALSE(InkOf(printer.Page(), grey << 16 | grey << 8 | grey).isEmpty());
    EXPECT_TRUE(InkOf(printer.Page(), 0xFF0000).isEmpty());
    // The screen paints in colour again once the print is over.
    EXPECT_FALSE(d.cad.IsMonochromePrinter());

    printer.SetFailing(true);
    EXPECT_FALSE(d.cad.Print({}, 1.0, printer));
    EXPECT_FALSE(d.cad.LastError().isEmpty());
    printer.SetFailing(false);
    // The printer works again at this point, so the refusal comes from the zero scale.
    EXPECT_FALSE(d.cad.Print({}, 0.0, printer));
    // Only the first print counts as a document; neither the failed start nor the refused scale
    // opened another.
    EXPECT_EQ(printer.Documents(), 1);
}

} // namespace
} // namespace tarvok::printing
