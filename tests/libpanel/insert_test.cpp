// Library symbols reaching a drawing in a real main window: drops, double clicks, the size
// factor and caption place, failures, and the shapes the user draws (names, picture frames,
// empty texts).
#include "libpanel_fixture.h"

#include "app/panels/arrange_geometry.h"
#include "app/frame/settings.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/image_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTest>

namespace tarvok::testing {
namespace {

// The library entry's name, which an inserted symbol also receives as its "Opis". Its stem is G.
const QString kSocket = QStringLiteral("Gniazdo pojedyncze");

// Some keys hold Polish letters, hence the conversion from UTF-8. A key the shape does not have
// gives an empty string.
QString Value(const TMyShape& s, const char* key) { return s.UserData().GetValueByKey(QString::fromUtf8(key)); }

using InsertTest = OneLibraryPanelTest;

TEST_F(InsertTest, TwoDropsOfASocketGiveG1AndG2AndSurviveUndoSaveAndReopen)
{
    TMyCAD& cad = Child()->Cad();
    // Starts the undo count at zero, so the two steps expected below come from the drops alone.
    cad.ClearAllUndoStuff();
    Drop(*Panel, kSocket, {200, 200});
    Drop(*Panel, kSocket, {300, 200});
    const auto symbols = Symbols();
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_MODEL_CONSISTENT(cad);
    EXPECT_EQ(Value(*symbols[0], "Symbol"), QStringLiteral("G1"));
    EXPECT_EQ(Value(*symbols[1], "Symbol"), QStringLiteral("G2"));
    EXPECT_EQ(symbols[1]->Caption(), QStringLiteral("G2"));
    EXPECT_EQ(Value(*symbols[1], "Opis"), kSocket);
    EXPECT_EQ(Value(*symbols[1], "Rdzeń Oznaczenia"), QString());
    EXPECT_EQ(symbols[1]->LinkPoints.size(), 1u);
    EXPECT_TRUE(symbols[1]->Name().startsWith(QStringLiteral("Obiekt")));
    // One entry per stem, already advanced to the number the next socket would take.
    EXPECT_EQ(Child()->NextNumbers, QStringList{QStringLiteral("G=3")});
    EXPECT_TRUE(Child()->Modified);
    // Inserting, numbering and placing the caption of a symbol together make one undo step per
    // drop.
    EXPECT_EQ(cad.GetUndoStepsCount(), 2);
    // Centred where it was dropped (control pixels); the caption above it at the offset.
    const TMyPoint lt = symbols[0]->GetLeftTop(), rb = symbols[0]->GetRightBottom();
    // Shape corners are in drawing units, so they are multiplied by the zoom before being compared
    // with the drop point; one pixel is left for rounding.
    EXPECT_NEAR((lt.X + rb.X) / 2 * cad.Zoom(), 200, 1);
    EXPECT_NEAR((lt.Y + rb.Y) / 2 * cad.Zoom(), 200, 1);
    // Nothing in this test sets TextLocation, so the expected place above the symbol depends on
    // the setting the form starts with.
    EXPECT_EQ(symbols[0]->TextOutPoint, (TMyPoint{lt.X + (rb.X - lt.X) / 2, lt.Y - Form->Settings->TextOffset}));
    EXPECT_EQ(symbols[0]->CaptionShow(), Form->Settings->SymbolCaptionShow);
    // The new symbol is the selection.
    EXPECT_EQ(cad.GetSelectedShapes(), std::vector<TMyShape*>{symbols[1]});

    // One undo must take back the whole second drop and leave G1 as it was.
    cad.PopFromUndoRedoShapeList();
    ASSERT_EQ(Symbols().size(), 1u);
    EXPECT_MODEL_CONSISTENT(cad);

    const QString path = Dir.filePath(QStringLiteral("plan.tvd"));
    // Queued before the action runs, because saving asks for the path while the action is being
    // carried out.
    Prompter.FileAnswers = {{true, path, 0}};
    Form->RunAction("FileSave");
    ASSERT_TRUE(Prompter.Errors.isEmpty()) << Prompter.Errors.join('\n').toStdString();
    Form->OpenDrawingChild(path, false);
    // Asked for again because the opened drawing has its own window; the reference cad still
    // belongs to the first one.
    TMDICADChild* reopened = Child();
    ASSERT_EQ(reopened->FileName, path);
    const auto back = Symbols();
    // The drawing was saved after the undo, so only G1 is in the file.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(Value(*back[0], "Symbol"), QStringLiteral("G1"));
    EXPECT_EQ(back[0]->LinkPoints.size(), 1u);
    // A newly opened window numbers from 1 again.
    Drop(*Panel, kSocket, {400, 300});
    // The counters belong to the window and are not derived from the loaded symbols, so the number
    // is 1 although the drawing already holds a G1.
    EXPECT_EQ(Value(*Symbols().back(), "Symbol"), QStringLiteral("G1"));
}

TEST_F(InsertTest, EarthingKeepsItsStemAndIsNotCounted)
{
    Drop(*Panel, QStringLiteral("Uziemienie"), {200, 200});
    ASSERT_EQ(Symbols().size(), 1u);
    EXPECT_EQ(Value(*Symbols()[0], "Symbol"), QStringLiteral("PE"));
    EXPECT_EQ(Value(*Symbols()[0], "Beznumeru"), QString());
    // A symbol without a number must not even create an entry for its stem.
    EXPECT_TRUE(Child()->NextNumbers.isEmpty());
}

TEST_F(InsertTest, SizeFactorAndCaptionPlace)
{
    struct C { const char* size; double factor; int location; };
    // Each row joins a size factor with another caption place, so one drop checks both: left,
    // below and centre.
    const C cases[] = {{"SymbolSize1Action", 1, 0}, {"SymbolSize2Action", 2, 3}, {"SymbolSize3Action", 3, 4}};
    TMyCAD& cad = Child()->Cad();
    // The symbol as the insertion alone places it.
    Form->RunAction("SymbolSize1Action");
    // This call takes the factor directly and gives the unscaled symbol that the drops below are
    // measured against. A negative id would mean the insertion failed.
    const int id1 = Child()->InsertLibSymbolAt(*Panel->LibManager, kSocket, 200, 200, 1.0);
    ASSERT_GE(id1, 0);
    // Points 0 and 2 are opposite corners, top left and bottom right.
    const TMyPoint base0 = cad.GetShapeByID(id1)->GetPointInZoom(0), base2 = cad.GetShapeByID(id1)->GetPointInZoom(2);
    for (const C& c : cases) {
        Form->RunAction(c.size);
        // The settings are in place before the drop, which applies them while it places the
        // caption.
        Form->Settings->TextLocation = c.location;
        Form->Settings->TextOffset = 10;
        Drop(*Panel, kSocket, {200, 200});
        // A drop leaves the new symbol as the selection, which is the simplest way to find it
        // among those of earlier rows.
        TMyShape* s = cad.GetSelectedShapes().front();
        const TMyPoint p0 = s->GetPointInZoom(0), p2 = s->GetPointInZoom(2);
        // Corner 2 must stay where the unscaled insertion put it, whatever the factor; the growth
        // goes entirely to the side of corner 0. With factor 3 both distances between the corners
        // are three times those of the reference.
        EXPECT_NEAR(p2.X, base2.X, 1) << c.size;
        EXPECT_NEAR(p2.Y, base2.Y, 1) << c.size;
        EXPECT_NEAR(p2.X - p0.X, c.factor * (base2.X - base0.X), 1) << c.size;
        EXPECT_NEAR(p2.Y - p0.Y, c.factor * (base2.Y - base0.Y), 1) << c.size;
        const TMyPoint lt = s->GetLeftTop(), rb = s->GetRightBottom();
        // Worked out from the corners after scaling, so a caption placed before the symbol was
        // resized would be found in the wrong spot.
        const TMyPoint expected = c.location == 0   ? TMyPoint{lt.X - 10, lt.Y + (rb.Y - lt.Y) / 2}
                                  : c.location == 3 ? TMyPoint{lt.X + (rb.X - lt.X) / 2, rb.Y + 10}
                                                    : TMyPoint{lt.X + (rb.X - lt.X) / 2, lt.Y + (rb.Y - lt.Y) / 2};
        EXPECT_EQ(s->TextOutPoint, expected) << c.size;
        EXPECT_MODEL_CONSISTENT(cad);
    }
}

TEST_F(InsertTest, DoubleClickInsertsInTheMiddleThenBesideTheSelectedSymbol)
{
    Form->LibCategoryPanelExpand(Panel);
    Panel->ListView->SelectEntry(EntryOf(*Panel->LibManager, kSocket));
    TMyCAD& cad = Child()->Cad();
    // With a symbol selected the new one would go beside it, so the first half of the test needs
    // an empty selection.
    cad.DeSelectedAllShapesByCode();
    Form->mListViewDblClick(Panel->ListView);
    ASSERT_EQ(Symbols().size(), 1u);
    TMyShape* first = Symbols()[0];
    const int W = Child()->TarvokCAD->width(), H = Child()->TarvokCAD->height();
    const auto* hs = Child()->HorizScrollBar;
    const auto* vs = Child()->VertScrollBar;
    // The same calculation as in the double-click rule: half the width, shifted by the scroll
    // bar's distance from the middle of its range. With a width of 800, a maximum of 1000 and a
    // value of 750 it gives 400 + 800 * 250 / 1000 = 600. The product is formed in 64 bits so that
    // it cannot overflow, and a maximum of zero skips the division.
    const int mx = W / 2 + (hs->maximum() ? int(int64_t(W) * (hs->value() - hs->maximum() / 2) / hs->maximum()) : 0);
    const int my = H / 2 + (vs->maximum() ? int(int64_t(H) * (vs->value() - vs->maximum() / 2) / vs->maximum()) : 0);
    const double z = cad.Zoom();
    // Then the grid command puts its first point on the grid, half a step at most away.
    const double tx = cad.GridOperation().GridWidth() / 2 + 1, ty = cad.GridOperation().GridHeight() / 2 + 1;
    // The function returns the shift that would bring a point onto the grid, so zero means the
    // point is already there.
    EXPECT_EQ(SnapPointToGrid(cad, first->ThePoints.front()), (TMyPoint{0, 0}));
    const TMyPoint lt = first->GetLeftTop(), rb = first->GetRightBottom();
    EXPECT_NEAR((lt.X + rb.X) / 2 * z, mx, tx);
    EXPECT_NEAR((lt.Y + rb.Y) / 2 * z, my, ty);

    // With that symbol selected the next lands right of it, at its vertical middle.
    const TMyPoint p0 = first->GetPointInZoom(0), p2 = first->GetPointInZoom(2);
    Form->mListViewDblClick(Panel->ListView);
    ASSERT_EQ(Symbols().size(), 2u);
    const TMyShape* second = Symbols()[1];
    const TMyPoint l2 = second->GetLeftTop(), r2 = second->GetRightBottom();
    // The centre lies half a symbol width beyond the right edge: corners at 100 and 140 would give
    // 160. The casts cut off fractions as the placement rule does.
    EXPECT_NEAR((l2.X + r2.X) / 2 * z, int(p2.X + (p2.X - p0.X) / 2), tx);
    EXPECT_NEAR((l2.Y + r2.Y) / 2 * z, int(p0.Y + (p2.Y - p0.Y) / 2), ty);
    EXPECT_EQ(SnapPointToGrid(cad, second->ThePoints.front()), (TMyPoint{0, 0}));
    EXPECT_EQ(Value(*second, "Symbol"), QStringLiteral("G2"));
}

TEST_F(InsertTest, FailedOrStaleInsertionLeavesTheDrawingAndSelectionAlone)
{
    // G1 stays selected, so a failed insertion that carried on with the current selection would
    // renumber, resize or move this symbol.
    Drop(*Panel, kSocket, {200, 200});
    TMyCAD& cad = Child()->Cad();
    TMyShape* g1 = Symbols().at(0);
    const int count = cad.GetShapesCount();
    const QStringList next = Child()->NextNumbers;

    // An entry that holds nothing cannot be inserted: reported, the old symbol untouched.
    TLibManager& lib = *Panel->LibManager;
    ASSERT_TRUE(lib.AppendNewShape(QStringLiteral("Pusty"), {}, TUserData(), 10, 10));
    // Failure is reported as -1. The factor of 2 matters, because a resize applied to the selected
    // symbol after the failure would change it.
    EXPECT_EQ(Child()->InsertLibSymbolAt(lib, QStringLiteral("Pusty"), 100, 100, 2.0), -1);
    ASSERT_EQ(Prompter.Errors.size(), 1);
    EXPECT_TRUE(Prompter.Errors[0].startsWith(QStringLiteral("Nie można wstawić symbolu \"Pusty\".")));
    EXPECT_EQ(cad.GetShapesCount(), count);
    EXPECT_EQ(Value(*g1, "Symbol"), QStringLiteral("G1"));
    // A failed insertion must not use up a number either.
    EXPECT_EQ(Child()->NextNumbers, next);
    EXPECT_EQ(cad.GetSelectedShapes(), std::vector<TMyShape*>{g1});

    // A drag naming an entry the library no longer holds at that place.
    DropRef({Panel->LibFileName, 0, QStringLiteral("Inny")}, {50, 50});
    ASSERT_FALSE(Prompter.Informed.isEmpty());
    // An outdated reference gives an information message, unlike the empty entry above, which is
    // reported as an error.
    EXPECT_EQ(Prompter.Informed.back(), QStringLiteral("Symbol \"Inny\" nie jest już dostępny w bibliotece."));
    EXPECT_EQ(cad.GetShapesCount(), count);

    // Anything but our symbols is refused by the drawing.
    QMimeData text;
    text.setText(QStringLiteral("G1"));
    // Refusal has to come when the drag enters, before anything can be dropped, so the event is
    // sent straight to the drawing widget.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Child()->TarvokCAD, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(LibPanelTest, FailedDoubleClickInsertionLeavesTheOldSelectionWhereItIs)
{
    // A library with an entry that holds no shapes, as an old or damaged one may.
    QDir().mkpath(LibDir);
    {
        // Start is called by this test itself, after the library is on disk, so the form finds the
        // file with the empty entry in it.
        TLibManager lib;
        QString why;
        ASSERT_TRUE(BuildStarterLibrary(lib, why)) << why.toStdString();
        ASSERT_TRUE(lib.AppendNewShape(QStringLiteral("Pusty"), {}, TUserData(), 10, 10));
        ASSERT_TRUE(lib.SaveToFile(LibPath(QStringLiteral("a.lib")))) << lib.LastError().toStdString();
    }
    Start();
    TLibCategoryPanel* panel = PanelOf(QStringLiteral("a.lib"));
    ASSERT_TRUE(panel);
    ASSERT_TRUE(Child());
    Form->LibCategoryPanelExpand(panel);
    // Lets the expanded list finish its layout; the click position is later taken from the entry's
    // rectangle.
    QApplication::processEvents();

    // The user's own rectangle, off the grid, selected.
    TMyCAD& cad = Child()->Cad();
    TMyShape* rect = cad.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
    ASSERT_TRUE(rect);
    // The corners are set directly, so the centre is recomputed from them on the next line. Values
    // such as 33 and 47 are chosen off the grid so that an unwanted snap would show.
    rect->ThePoints = {{33, 47}, {73, 47}, {73, 77}, {33, 77}};
    rect->CenterPoint = rect->ComputeCenterPoint(4);
    cad.ClearWorkingShapes();
    // The working shapes are what GetSelectedShapes returns, so this makes the rectangle the only
    // selected shape.
    cad.AddWorkingShape(rect);
    const TArrMyPoint before = rect->ThePoints;
    const int shapes = cad.GetShapesCount();
    const int steps = cad.GetUndoStepsCount();

    TLibSymbolList* list = panel->ListView;
    list->SelectEntry(EntryOf(*panel->LibManager, QStringLiteral("Pusty")));
    // The double click acts on the current entry, so a wrong selection would test another symbol.
    ASSERT_EQ(list->SelectedName(), QStringLiteral("Pusty"));
    // A real double click on the viewport runs the whole path from the list to the form, where the
    // other test calls the form's handler directly.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->currentIndex()).center());

    ASSERT_EQ(Prompter.Errors.size(), 1);
    EXPECT_TRUE(Prompter.Errors[0].startsWith(QStringLiteral("Nie można wstawić symbolu \"Pusty\".")));
    EXPECT_EQ(cad.GetShapesCount(), shapes);
    // After a successful insertion the grid command moves the selection, which is then the new
    // symbol. After a failure the selection is still the user's rectangle, so the command must not
    // run at all.
    EXPECT_EQ(rect->ThePoints, before) << "the old selection went onto the grid";
    EXPECT_EQ(cad.GetUndoStepsCount(), steps);
    EXPECT_EQ(cad.GetSelectedShapes(), std::vector<TMyShape*>{rect});
    EXPECT_MODEL_CONSISTENT(cad);
}

TEST_F(InsertTest, SymbolWindowKeepsTheLibraryKeys)
{
    // Opens a window for editing a symbol, in which designations are not assigned.
    Form->OpenDrawingChild(QString(), true);
    ASSERT_TRUE(Child()->SymbolMode);
    const int id = Child()->InsertLibSymbolAt(*Panel->LibManager, kSocket, 200, 200, 1.0);
    ASSERT_GE(id, 0);
    TMyShape* s = Child()->Cad().GetShapeByID(id);
    // The stem key must survive here, since a symbol saved back to a library needs it for
    // numbering later insertions.
    EXPECT_EQ(Value(*s, "Rdzeń Oznaczenia"), QStringLiteral("G"));
    EXPECT_EQ(Value(*s, "Symbol"), QString());
    EXPECT_TRUE(Child()->NextNumbers.isEmpty());
}

// The picture frame drawn with the picture tool, corner by corner, through the window's
// own mouse.
void DrawFrame(TMDICADChild& child)
{
    // Two separate clicks mark opposite corners, and the mouse moves between them with no button
    // held. The events are delivered directly, so the frame exists on return, while the question
    // about its file still waits for the event loop.
    QWidget* w = child.TarvokCAD;
    const auto send = [w](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {100, 100}, Qt::NoButton);
    send(QEvent::MouseMove, {150, 130}, Qt::NoButton);
    send(QEvent::MouseButtonPress, {200, 150}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {200, 150}, Qt::NoButton);
}

int Pictures(const TMyCAD& cad)
{
    int n = 0;
    // The comparison counts as 0 or 1, so the sum is the number of picture shapes.
    for (const auto& s : cad.MyShapes())
        n += s->ClassName() == QLatin1String("TMyImage");
    return n;
}

TEST_F(InsertTest, CancelledPictureQuestionTakesTheFrameAwayWithoutAnUndoStep)
{
    TMyCAD& cad = Child()->Cad();
    cad.ClearAllUndoStuff();
    // Leaves one real undo step on the stack, against which the cancelled frame can be checked.
    Drop(*Panel, kSocket, {300, 300});
    const int steps = cad.GetUndoStepsCount();
    const int shapes = cad.GetShapesCount();
    Form->RunAction("DrawImageAction");
    cad.SetShapeTool(TDrawTool::SpImage);
    DrawFrame(*Child());
    // The frame is already a shape of the drawing before any file has been chosen, so cancelling
    // has something to remove.
    ASSERT_EQ(Pictures(cad), 1);
    // Asked once the gesture is over.
    EXPECT_TRUE(Prompter.FileQuestions.empty());
    QApplication::processEvents();
    // No answer was queued, so the question counts as cancelled.
    ASSERT_EQ(Prompter.FileQuestions.size(), 1u);
    const TFileQuestion& q = Prompter.FileQuestions[0];
    EXPECT_EQ(q.Filters.size(), 4);
    EXPECT_EQ(q.Filters.at(3), QStringLiteral("Wszystkie obsługiwane formaty (*.jpg *.jpeg *.bmp *.png *.pdf)"));
    // The index counts from zero: 3 is the last of the four filters, the one covering all formats.
    EXPECT_EQ(q.FilterIndex, 3);
    EXPECT_EQ(Pictures(cad), 0);
    EXPECT_EQ(cad.GetShapesCount(), shapes);
    // An extra step would make the user's next undo appear to do nothing.
    EXPECT_EQ(cad.GetUndoStepsCount(), steps);
    EXPECT_MODEL_CONSISTENT(cad);
    // The step before it is still the newest: undo takes back the symbol.
    cad.PopFromUndoRedoShapeList();
    EXPECT_TRUE(Symbols().empty());
}

TEST_F(InsertTest, ChosenPictureKeepsTheDrawnWidthAndBadFilesAreReported)
{
    TMyCAD& cad = Child()->Cad();
    // A square picture differs in shape from the 100 by 50 frame, so keeping the width must change
    // the height.
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString bmp = Dir.filePath(QStringLiteral("p.bmp"));
    ASSERT_TRUE(img.save(bmp, "BMP"));
    cad.SetShapeTool(TDrawTool::SpImage);
    // The answer has to be waiting before the event loop runs, because the question is asked
    // there.
    Prompter.FileAnswers = {{true, bmp, 3}};
    DrawFrame(*Child());
    QApplication::processEvents();
    ASSERT_EQ(Pictures(cad), 1);
    TMyShape* frame = nullptr;
    for (const auto& s : cad.MyShapes())
        if (s->ClassName() == QLatin1String("TMyImage"))
            frame = s.get();
    const TMyPoint p0 = frame->GetPointInZoom(0), p2 = frame->GetPointInZoom(2);
    // A square picture in a frame drawn about 100 wide and 50 high (the grid may snap the
    // corner): the drawn width stays, the height follows the picture.
    EXPECT_GT(p2.X - p0.X, 80);
    // The limits leave room for the grid around the drawn 100 and still exclude the picture's own
    // 40.
    EXPECT_LT(p2.X - p0.X, 130);
    EXPECT_NEAR(p2.Y - p0.Y, p2.X - p0.X, 1);
    EXPECT_MODEL_CONSISTENT(cad);

    // An unreadable picture leaves the frame empty with a message; a PDF file that is not
    // there leaves it empty without one.
    const QString junk = Dir.filePath(QStringLiteral("zly.jpg"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The extension promises a JPEG but the content is plain text, so the file is found and
    // reading it fails.
    f.write("not a jpeg");
    f.close();
    for (const QString& path : {junk, Dir.filePath(QStringLiteral("strona.pdf"))}) {
        cad.SetShapeTool(TDrawTool::SpImage);
        Prompter.FileAnswers = {{true, path, 3}};
        const int errors = int(Prompter.Errors.size());
        DrawFrame(*Child());
        QApplication::processEvents();
        const bool pdf = path.endsWith(QStringLiteral(".pdf"));
        // The count is compared with the one taken before this turn, so each file is judged
        // separately: one new error for the picture, none for the PDF.
        EXPECT_EQ(Prompter.Errors.size(), errors + (pdf ? 0 : 1)) << path.toStdString();
        if (!pdf) {
            EXPECT_TRUE(Prompter.Errors.back().startsWith(QStringLiteral("Nie można wczytać obrazu z pliku %1").arg(path)));
        }
    }
    // The good picture and the two empty frames: unlike a cancelled question, a file that cannot
    // be loaded leaves the frame in the drawing.
    EXPECT_EQ(Pictures(cad), 3);
    EXPECT_MODEL_CONSISTENT(cad);
}

TEST_F(InsertTest, PictureFrameTakesTheChosenPageOfAPdf)
{
    // Five pages, one colour each.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    const QString pdf = Dir.filePath(QStringLiteral("plan.pdf"));
    {
        // The painter is destroyed before the writer and both before the file is used, so the PDF
        // is complete when it is read.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A6));
        QPainter p(&writer);
        for (int i = 0; i < 5; ++i) {
            // The first page exists as soon as painting begins; a new page before it would shift
            // all page numbers by one.
            if (i)
                writer.newPage();
            p.fillRect(QRect(QPoint(0, 0), writer.pageLayout().fullRectPixels(writer.resolution()).size()), colours[i]);
        }
    }
    TMyCAD& cad = Child()->Cad();
    cad.SetShapeTool(TDrawTool::SpImage);
    Prompter.FileAnswers = {{true, pdf, 3}};
    // Answers the question for the page. Pages count from 1, so this is the blue one; taken as an
    // index from zero it would be the yellow one.
    Prompter.TextAnswers = {QStringLiteral("3")};
    DrawFrame(*Child());
    QApplication::processEvents();
    ASSERT_TRUE(Prompter.Errors.isEmpty()) << Prompter.Errors.join('\n').toStdString();
    const TMyShape* frame = nullptr;
    for (const auto& s : cad.MyShapes())
        if (s->ClassName() == QLatin1String("TMyImage"))
            frame = s.get();
    ASSERT_TRUE(frame);
    // Renders into a bitmap in memory, so that the pixel can be read without relying on what is on
    // the screen.
    cad.DrawOffscreen(TRect(0, 0, cad.PixelWidth(), cad.PixelHeight()));
    const TMyPoint c = frame->GetPointInZoom(0), d = frame->GetPointInZoom(2);
    // The middle of the frame is far from its outline, so the colour found there is the page's
    // own.
    const QColor seen = cad.MytmpBitmap()->Image().pixelColor(int((c.X + d.X) / 2), int((c.Y + d.Y) / 2));
    // The limits allow for small colour changes in rendering. A neighbouring page would be green
    // or yellow, and both fail the check for green.
    EXPECT_LT(seen.red(), 40);
    EXPECT_LT(seen.green(), 40);
    EXPECT_GT(seen.blue(), 200);
    EXPECT_MODEL_CONSISTENT(cad);
}

TEST_F(InsertTest, PicturesAndTextsMadeInCodeAskNothing)
{
    TMyCAD& cad = Child()->Cad();
    TBitmap24 bitmap(QImage(10, 10, QImage::Format_RGB32));
    // Shapes added by these calls did not come from the user's mouse, so no file may be asked for.
    // A negative id would mean that nothing was added.
    ASSERT_GE(cad.AddImageShapeByCode(QStringLiteral("p"), {10, 10}, bitmap), 0);
    const int textId = cad.AddShapeByCode(TDrawTool::SpText, QStringLiteral("t"), {{10, 10}, {60, 10}, {60, 30}, {10, 30}}, 0, QString());
    ASSERT_GE(textId, 0);
    // A question would be asked only from the event loop, so it must run before the absence of
    // questions means anything.
    QApplication::processEvents();
    EXPECT_TRUE(Prompter.FileQuestions.empty());
    // An empty new text shows the default text.
    const auto* text = dynamic_cast<const TMyText*>(cad.GetShapeByID(textId));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Lines(), QStringList{QStringLiteral("Tekst")});
    EXPECT_TRUE(Child()->Modified);
}

} // namespace
} // namespace tarvok::testing
