// Commands of the window that change a few shapes, or the view alone, in a real main window:
// each tells the control what it changed, so the shapes it did not touch are neither tidied
// nor measured again, the routes' symbols stay measured, and the window's picture after
// the command equals a fresh paint of the whole drawing, pixel for pixel.
#include "libpanel_fixture.h"
#include "tests/common/image_difference.h"

#include "app/frame/command_names.h"
#include "engine/control/paint/paint_cache.h"
#include "engine/control/widgets/cad_widget.h"
#include "engine/shapes/rectangles.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/image_canvas.h"

#include <QAction>
#include <QPainter>

#include <functional>

namespace tarvok::testing {
namespace {

// A rectangle that counts how often it is tidied before a paint.
class TCountedBox : public TMyRectangle {
public:
    using TMyRectangle::TMyRectangle;
    void NormalizeBeforePaint() override
    {
        ++Normalized;
        TMyRectangle::NormalizeBeforePaint();
    }
    int Normalized = 0;
};

class NamedRepaintTest : public OneLibraryPanelTest {
protected:
    TMyCAD& Cad() { return Child()->Cad(); }
    TCountedBox& AddBox(float x, float y)
    {
        auto owned = std::make_unique<TCountedBox>(&Cad());
        TCountedBox& box = *owned;
        box.ThePoints = {{x, y}, {x + 40, y}, {x + 40, y + 30}, {x, y + 30}};
        box.CenterPoint = box.ComputeCenterPoint(4);
        box.ShapeId = Cad().NextShapeId;
        EXPECT_TRUE(Cad().AddShape(std::move(owned), false, false));
        return box;
    }
    // The window paints what was asked for, and what it waits to do when idle is done.
    void Settle()
    {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        Child()->TarvokCAD->repaint();
        QApplication::processEvents();
    }
    // What the window shows of the whole control, through its kept bounds and picture,
    // against a paint that keeps nothing.
    void ExpectScreenEqualsFresh(const char* AWhen)
    {
        TMyCAD& cad = Cad();
        cad.DeSelectedAllShapesByCode();   // the handles are drawn over the picture only
        Settle();
        const TRect whole(0, 0, cad.PixelWidth(), cad.PixelHeight());
        QImage shown(whole.Width(), whole.Height(), QImage::Format_RGB32);
        {
            QPainter p(&shown);
            ASSERT_TRUE(cad.Paint(p, whole)) << AWhen;
        }
        cad.DrawOffscreen(whole);
        const QImage fresh = cad.MytmpBitmap()->Image().copy();
        EXPECT_EQ(FirstDifference(shown, fresh), "") << AWhen;
    }
};

const QString kPlacedSocket = QStringLiteral("Gniazdo pojedyncze");

TEST_F(NamedRepaintTest, ACommandOnAFewShapesOrOnTheViewKeepsWhatIsTrueOfTheRest)
{
    TMyCAD& cad = Cad();
    std::vector<TCountedBox*> boxes;
    for (int i = 0; i < 4; ++i)
        boxes.push_back(&AddBox(40.0f + 60.0f * float(i), 420));
    Drop(*Panel, kPlacedSocket, {150, 150});
    const int textId = cad.AddShapeByCode(TDrawTool::SpText, QStringLiteral("T"), {{300, 300}, {420, 300}, {420, 340}, {300, 340}},
                                          0, QString());
    ASSERT_GE(textId, 0);
    auto* text = dynamic_cast<TMyText*>(cad.GetShapeByID(textId));
    ASSERT_TRUE(text);
    text->SetLines({QStringLiteral("Opis")});
    cad.RepaintShapes({text});
    const auto selectText = [&] {
        cad.DeSelectedAllShapesByCode();
        ASSERT_TRUE(cad.SelectShapeByCode(textId, true));
        Form->RefreshPropPanels();
    };
    struct TStep {
        const char* What;
        std::function<void()> Run;
    };
    const std::vector<TStep> steps{
        {"a symbol dropped from the library", [&] { Drop(*Panel, kPlacedSocket, {250, 150}); }},
        {"a symbol inserted by double click", [&] { Child()->InsertLibSymbolAt(*Panel->LibManager, kPlacedSocket, 350, 150, 1.0); }},
        {"bold on the selected text", [&] { selectText(); Form->TextBoldActionExecute(); }},
        {"the text centred", [&] { selectText(); Form->Action(QString::fromLatin1(cmd::TextHACenterAction))->trigger(); }},
        {"the grid switched", [&] { Form->GridOnOffExecute(); }},
        {"the grid switched back", [&] { Form->GridOnOffExecute(); }},
        {"the grid of lines", [&] { Form->GridTypeExecute(TGridType::gLine); }},
        {"the background colour", [&] { cad.SetColorOfBackGround(clYellow); }},
        {"the drawing tool", [&] { cad.SetShapeTool(TDrawTool::SpRectangle); cad.SetShapeTool(TDrawTool::SpSelecting); }},
    };
    ExpectScreenEqualsFresh("before the commands");
    ASSERT_FALSE(cad.MeasureRouteSymbols());
    for (const TStep& step : steps) {
        Settle();
        for (TCountedBox* b : boxes)
            b->Normalized = 0;
        const size_t symbols = Symbols().size();
        step.Run();
        // Told what changed, the control tidies only that, and the symbols routes walk round
        // followed without being measured again.
        for (size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i]->Normalized, 0) << step.What << ", box " << i;
        EXPECT_FALSE(cad.MeasureRouteSymbols()) << step.What;
        Settle();
        EXPECT_TRUE(cad.PaintCache().IsValid()) << step.What;
        EXPECT_EQ(cad.PaintCache().Count(), size_t(cad.GetShapesCount())) << step.What;
        EXPECT_MODEL_CONSISTENT(cad) << step.What;
        EXPECT_GE(Symbols().size(), symbols) << step.What;
        ExpectScreenEqualsFresh(step.What);
    }
    EXPECT_EQ(Symbols().size(), 3u);
    EXPECT_TRUE(text->Font().Style() & fsBold);
}

// A drawing opened leaves its symbols unmeasured for the first paint's sake; once that
// frame is out, the window measures them while idle, so the first drop does not.
TEST_F(NamedRepaintTest, AnOpenedDrawingHasItsSymbolsMeasuredOnceTheWindowIsIdle)
{
    Drop(*Panel, kPlacedSocket, {150, 150});
    Drop(*Panel, kPlacedSocket, {250, 150});
    const QString first = Dir.filePath(QStringLiteral("a.tvd")), second = Dir.filePath(QStringLiteral("b.tvd"));
    ASSERT_TRUE(Cad().SaveToFile(first));
    ASSERT_TRUE(Cad().SaveToFile(second));
    Child()->Modified = false;
    // Read, not yet painted: the symbols wait.
    Form->OpenDrawingChild(first, false);
    ASSERT_EQ(Symbols().size(), 2u);
    EXPECT_TRUE(Cad().MeasureRouteSymbols());
    Form->OpenDrawingChild(second, false);
    ASSERT_EQ(Symbols().size(), 2u);
    Settle();
    EXPECT_FALSE(Cad().MeasureRouteSymbols());
    EXPECT_MODEL_CONSISTENT(Cad());
}

// A change of the whole drawing's look (the unit every measured text shows) still tidies
// and measures everything; the same value again changes nothing.
TEST_F(NamedRepaintTest, TheUnitRepaintsTheWholeDrawingOnlyWhenItChanges)
{
    TMyCAD& cad = Cad();
    TCountedBox& box = AddBox(40, 420);
    Settle();
    box.Normalized = 0;
    cad.SetTheUNIT(cad.TheUNIT());
    EXPECT_EQ(box.Normalized, 0);
    cad.SetTheUNIT(cad.TheUNIT() == TUnits::mm ? TUnits::cm : TUnits::mm);
    EXPECT_EQ(box.Normalized, 1);
    EXPECT_TRUE(cad.MeasureRouteSymbols());
    EXPECT_MODEL_CONSISTENT(cad);
    ExpectScreenEqualsFresh("the unit changed");
}

} // namespace
} // namespace tarvok::testing
