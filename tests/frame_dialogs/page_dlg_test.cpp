// "Ustawienia strony" through the main window's command on a real drawing window: the
// orientation rule, the paper table, a custom landscape page, and what OK, cancel and
// "Ustaw jako domyślne" leave in the window, its drawing and the settings.
#include "../frame/frame_fixture.h"
#include "modal_step.h"

#include "app/frame/mdi_cad_child.h"
#include "app/frame/page_dlg.h"
#include "app/frame/title_block.h"
#include "engine/control/invariants.h"
#include "engine/control/mycad.h"
#include "engine/shapes/shape.h"
#include "platform/gdi/rounding.h"
#include "platform/ui/prompter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::FrameFixture;
using tarvok::testing::TModalStep;

namespace {

// As the user picks a paper from the list.
void Choose(TPageDlg& dlg, const QString& paper)
{
    // findText gives -1 for an unknown paper. The fatal assertion then leaves only this helper;
    // the calling step goes on and still closes its dialog.
    const int index = dlg.PageSizeComboBox->findText(paper);
    ASSERT_GE(index, 0) << qPrintable(paper);
    dlg.PageSizeComboBox->setCurrentIndex(index);
    // setCurrentIndex does not send activated(), which Qt keeps for a choice made by the user, so
    // the signal is sent by hand.
    emit dlg.PageSizeComboBox->activated(index);
}

// Width first, as the edits show it: 420 x 297 is A3 lying down, 297 x 420 the same paper upright.
QSize Sides(const TPageDlg& dlg) { return {dlg.PageWidthEdit->value(), dlg.PageHeightEdit->value()}; }

// Opens one unmodified drawing window in a shown main window for each test. Child is the window
// that the helpers work on: Cad() and Pixels() read through it at the moment of the call, so a
// test that points Child to another window redirects them and the check in Run() as well.
class PageCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentPrompter(&Prompter);
        Form = Fx.MakeForm();
        FrameFixture::Show(*Form);
        Child = Form->NewDrawingChild(false);
        // Cleared so that a mark found after the dialog comes from the dialog and not from
        // creating the window.
        Child->Modified = false;
        Form->UpdateActions();
    }
    void TearDown() override
    {
        // Goes through the windows that are open now and not through Child: a test may have added
        // windows, or closed the one Child pointed to.
        for (TMDICADChild* c : Form->CADChildren())
            c->Modified = false;
        // As with the options, the form is destroyed while the prompter is still installed, and
        // only then is the global pointer cleared.
        Form.reset();
        SetCurrentPrompter(nullptr);
    }
    void Run(const std::function<void(TPageDlg&)>& step)
    {
        TModalStep<TPageDlg> answer(step);
        Form->Action(QStringLiteral("FilePageSettingsActions"))->trigger();
        EXPECT_TRUE(answer.Seen);
        // Every run of the dialog ends with a consistency check of the drawing, whether it was
        // confirmed or cancelled.
        EXPECT_TRUE(CheckInvariants(Cad()).empty());
    }
    TMyCAD& Cad() { return Child->Cad(); }
    // Millimetres to pixels at the current zoom, with 25.4 mm to the inch: 254 mm at zoom 1 and 96
    // PPI gives 960. The result changes with the zoom, so it has to be worked out when it is
    // compared.
    int Pixels(uint32_t mm) { return Round(double(mm) * Cad().Zoom() * Cad().PPI() / 25.4); }

    FrameFixture Fx;
    TScriptedPrompter Prompter;
    std::unique_ptr<tarvok::testing::TRecordingMainForm> Form;
    TMDICADChild* Child = nullptr;
};

} // namespace

TEST_F(PageCommand, NeedsADrawingWindow)
{
    QAction* action = Form->Action(QStringLiteral("FilePageSettingsActions"));
    EXPECT_TRUE(action->isEnabled());
    Form->MdiArea->closeAllSubWindows();
    // Lets the events left over from closing run before the actions are updated. From here on
    // Child must not be used.
    QApplication::processEvents();
    Form->UpdateActions();
    EXPECT_FALSE(action->isEnabled());
}

TEST_F(PageCommand, OpensLandscapeForAWidePageAndAPaperChoiceKeepsTheOrientation)
{
    // The orientation is set first and the paper second, which gives a lying A4 of 297 x 210; the
    // assertion confirms this starting point before the dialog is opened.
    Cad().SetPageOrientation(TPageOrientation::poLandscape);
    Cad().SetPageStyle(TPageStyle::A4);
    ASSERT_EQ(Cad().PageWidth(), 297u);
    Run([](TPageDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Ustawienia strony");
        EXPECT_EQ(dlg.size(), QSize(526, 469));
        EXPECT_EQ(dlg.PageSizeComboBox->currentText(), "A4");
        EXPECT_TRUE(dlg.LandscapeRadio->isChecked());
        EXPECT_TRUE(dlg.LPanel->isVisible());
        EXPECT_FALSE(dlg.PPanel->isVisible());
        EXPECT_TRUE(dlg.PageWidthEdit->isReadOnly());
        // Only the paper and title block pages can be reached.
        ASSERT_EQ(dlg.PageControl->count(), 2);
        EXPECT_EQ(dlg.PageControl->tabText(1), "Tabelka rysunkowa");
        EXPECT_FALSE(dlg.PrintScaleCSpinEdit->isVisibleTo(&dlg));
        Choose(dlg, "A3");
        EXPECT_EQ(Sides(dlg), QSize(420, 297));
        // click() and not setChecked(), because only a click sends clicked(), as a user's choice
        // would. Turning the page swaps the sides of the chosen A3: 420 x 297 becomes 297 x 420.
        dlg.PortraitRadio->click();
        EXPECT_EQ(Sides(dlg), QSize(297, 420));
        EXPECT_TRUE(dlg.PPanel->isVisible());
        dlg.OKBtn->click();
    });
    EXPECT_EQ(Cad().PageStyle(), TPageStyle::A3);
    EXPECT_EQ(Cad().PageOrientation(), TPageOrientation::poPortrait);
    EXPECT_EQ(Cad().PageWidth(), 297u);
    EXPECT_EQ(Cad().PageHeight(), 420u);
    // The pixel size has to follow the new sides as well; expecting only the millimetres would
    // miss a page that is still drawn at its old size.
    EXPECT_EQ(Cad().PixelWidth(), Pixels(297));
    EXPECT_EQ(Cad().PixelHeight(), Pixels(420));
    EXPECT_TRUE(Child->Modified);
}

TEST_F(PageCommand, TheSidesDecideTheOrientationOnShowWhateverTheDrawingWasMarked)
{
    // 297 wide and 210 high, yet marked upright.
    ASSERT_EQ(Cad().PageOrientation(), TPageOrientation::poPortrait);
    // Setting the sides directly leaves the orientation mark alone, as the second assertion shows,
    // so the drawing now contradicts itself: lying sides with an upright mark.
    Cad().SetPageWidth(297);
    Cad().SetPageHeight(210);
    ASSERT_EQ(Cad().PageOrientation(), TPageOrientation::poPortrait);
    Run([](TPageDlg& dlg) {
        EXPECT_TRUE(dlg.LandscapeRadio->isChecked());
        EXPECT_EQ(Sides(dlg), QSize(297, 210));
        EXPECT_TRUE(dlg.LPanel->isVisible());
        dlg.OKBtn->click();
    });
    // OK stores the orientation worked out from the sides, so confirming without any edit settles
    // the contradiction, and the sides stay 297 x 210.
    EXPECT_EQ(Cad().PageOrientation(), TPageOrientation::poLandscape);
    EXPECT_EQ(Cad().PageWidth(), 297u);
    EXPECT_EQ(Cad().PageHeight(), 210u);
}

// Every edit of both pages can be read and typed into at the dialog's fixed size.
TEST_F(PageCommand, EveryFieldHasRoomAtTheDialogsSize)
{
    Run([](TPageDlg& dlg) {
        for (int page = 0; page < dlg.PageControl->count(); ++page) {
            // Each page is made current and its events are processed before measuring, because a
            // tab page that has never been shown has not been laid out yet.
            dlg.PageControl->setCurrentIndex(page);
            QApplication::processEvents();
            const QString tab = dlg.PageControl->tabText(page);
            QList<QWidget*> fields;
            // The search goes through all levels, so it also returns the line edits that Qt puts
            // inside spin and combo boxes; these are skipped below. Fields hidden on purpose are
            // left out by isVisibleTo.
            for (QWidget* w : dlg.PageControl->widget(page)->findChildren<QWidget*>())
                if (w->isVisibleTo(&dlg) && (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)
                                             || qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)))
                    fields << w;
            // Without this check a page on which no field was found would pass, since the loop
            // below would have nothing to test.
            ASSERT_FALSE(fields.isEmpty()) << qPrintable(tab);
            for (QWidget* w : fields) {
                // A line edit inside a spin box or a combo box is measured with its box.
                QWidget* box = w->parentWidget();
                if (qobject_cast<QLineEdit*>(w) && (qobject_cast<QAbstractSpinBox*>(box) || qobject_cast<QComboBox*>(box)))
                    continue;
                const QString what = tab + QStringLiteral(": ") + w->objectName();
                // A memo can scroll, so it is judged by the text lines it shows and a minimum
                // width, not by its size hint like the one-line fields.
                if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
                    // Two lines of text at least.
                    EXPECT_GE(memo->viewport()->height(), 2 * memo->fontMetrics().lineSpacing()) << qPrintable(what);
                    EXPECT_GE(memo->width(), 150) << qPrintable(what);
                } else {
                    EXPECT_GE(w->height(), w->sizeHint().height()) << qPrintable(what);
                    EXPECT_GE(w->width(), w->sizeHint().width()) << qPrintable(what);
                }
                // Nothing is cut off at the page's edge.
                const QRect inPage(w->mapTo(dlg.PageControl->widget(page), QPoint(0, 0)), w->size());
                EXPECT_TRUE(dlg.PageControl->widget(page)->rect().contains(inPage)) << qPrintable(what);
            }
        }
        dlg.CancelBtn->click();
    });
}

TEST_F(PageCommand, AStandardPaperOverTypedSidesGivesThePaperTableSize)
{
    Run([](TPageDlg& dlg) {
        // The custom entry is the one that unlocks the two side edits; choosing a standard paper
        // locks them again.
        Choose(dlg, QStringLiteral("Użytkownika"));
        EXPECT_FALSE(dlg.PageWidthEdit->isReadOnly());
        dlg.PageWidthEdit->setValue(500);
        dlg.PageHeightEdit->setValue(700);
        Choose(dlg, "A2");
        EXPECT_TRUE(dlg.PageWidthEdit->isReadOnly());
        // The typed 500 x 700 is dropped without being scaled or rounded: A2 comes from the table,
        // upright because the page was upright.
        EXPECT_EQ(Sides(dlg), QSize(420, 594));
        dlg.OKBtn->click();
    });
    EXPECT_EQ(Cad().PageStyle(), TPageStyle::A2);
    EXPECT_EQ(Cad().PageWidth(), 420u);
    EXPECT_EQ(Cad().PageHeight(), 594u);
}

TEST_F(PageCommand, ACustomLandscapePageKeepsItsSidesAndTheControlFollowsThem)
{
    Run([](TPageDlg& dlg) {
        Choose(dlg, QStringLiteral("Użytkownika"));
        // Orientation first, sides second, so that the numbers typed last are the ones OK has to
        // store.
        dlg.LandscapeRadio->click();
        dlg.PageWidthEdit->setValue(400);
        dlg.PageHeightEdit->setValue(300);
        dlg.OKBtn->click();
    });
    EXPECT_EQ(Cad().PageStyle(), TPageStyle::CustomerPage);
    EXPECT_EQ(Cad().PageOrientation(), TPageOrientation::poLandscape);
    EXPECT_EQ(Cad().PageWidth(), 400u);
    EXPECT_EQ(Cad().PageHeight(), 300u);
    EXPECT_EQ(Cad().PixelWidth(), Pixels(400));
    EXPECT_EQ(Cad().PixelHeight(), Pixels(300));
    // The drawing control itself must be resized too, not just the page values inside the drawing.
    EXPECT_EQ(Child->TarvokCAD->size(), QSize(Pixels(400), Pixels(300)));
    // Still the same page after the next zoom.
    Cad().SetZoom(Cad().Zoom() / 2);
    // Zoom changes pixels, never millimetres: the width stays 400, and the page must still be
    // wider than high in pixels.
    EXPECT_EQ(Cad().PageWidth(), 400u);
    EXPECT_GT(Cad().PixelWidth(), Cad().PixelHeight());

    // And the dialog shows it as it is.
    Run([](TPageDlg& dlg) {
        EXPECT_EQ(dlg.PageSizeComboBox->currentText(), QStringLiteral("Użytkownika"));
        EXPECT_FALSE(dlg.PageWidthEdit->isReadOnly());
        EXPECT_TRUE(dlg.LandscapeRadio->isChecked());
        EXPECT_EQ(Sides(dlg), QSize(400, 300));
        dlg.CancelBtn->click();
    });
}

TEST_F(PageCommand, OkCopiesTheWindowsTitleBlockAndSettingsAndRebuildsTheBlock)
{
    Form->Settings->PrintScale = 1.5f; // held at 100 % by the hidden edit
    Form->Settings->PrintScaled = false;
    Run([](TPageDlg& dlg) {
        // The stored 1.5 would be 150 %, but the edit shows 100, and OK writes that back as 1.0.
        EXPECT_EQ(dlg.PrintScaleCSpinEdit->value(), 100);
        dlg.PageControl->setCurrentIndex(1);
        dlg.MarginLeftCSpinEdit->setValue(11);
        dlg.MarginRightCSpinEdit->setValue(12);
        dlg.MarginTopCSpinEdit->setValue(13);
        dlg.MarginBottomCSpinEdit->setValue(14);
        // The snowman has no place in the 8-bit text and becomes a question mark, while the Polish
        // letters in "Jan Łoś" below come through unchanged.
        dlg.TitleMemo->setPlainText(QStringLiteral("Rozdzielnia ☃ RG"));
        dlg.PerformerMemo->setPlainText(QStringLiteral("Jan Łoś"));
        dlg.InspectorMemo->setPlainText(QStringLiteral("Ewa"));
        dlg.NumberMemo->setPlainText(QStringLiteral("E-01"));
        dlg.RatioEdit->setValue(50);
        // The list position maps to a unit: 3 is inches, shown as "cale", and 2, used in a later
        // test, is metres. Reordering the list would change which unit is stored.
        dlg.TheUnitComboBox->setCurrentIndex(3);
        dlg.DrawFrameCheckBox->setChecked(false);
        dlg.TableWidthSpinEdit->setValue(180);
        dlg.TableHeightSpinEdit->setValue(500); // held to what the settings load allows
        dlg.BorderThickSpinEdit->setValue(0.5);
        dlg.OKBtn->click();
    });
    EXPECT_FLOAT_EQ(Form->Settings->PrintScale, 1.0f);
    // The X pair holds left and right, the Y pair top and bottom, in that order.
    EXPECT_EQ(Child->PrinterOffsetX, (std::array<int, 2>{11, 12}));
    EXPECT_EQ(Child->PrinterOffsetY, (std::array<int, 2>{13, 14}));
    EXPECT_EQ(Child->TableTexts.Title, QStringLiteral("Rozdzielnia ? RG")); // 8-bit text
    EXPECT_EQ(Child->TableTexts.Performer, QStringLiteral("Jan Łoś"));
    EXPECT_DOUBLE_EQ(Cad().Ratio(), 50);
    EXPECT_EQ(Cad().TheUNIT(), TUnits::inch);
    EXPECT_TRUE(Child->PageTable);
    EXPECT_FALSE(Child->PageFrame);
    EXPECT_DOUBLE_EQ(Form->Settings->TabWidth, 180);
    // The typed 500 was held at 100, the limit for the table height.
    EXPECT_DOUBLE_EQ(Form->Settings->TabHeight, 100);
    EXPECT_DOUBLE_EQ(Form->Settings->BorderThick, 0.5);
    // Read back from the shapes in the drawing and not from the window's fields, which shows that
    // the block was really rebuilt. Only the beginning is compared, so text that follows is
    // allowed.
    TTitleBlockTexts shown;
    ASSERT_TRUE(TitleBlockReadTexts(Cad(), shown));
    EXPECT_TRUE(shown.Title.startsWith(QStringLiteral("Rozdzielnia ? RG"))) << qPrintable(shown.Title);
    EXPECT_TRUE(shown.Number.startsWith(QStringLiteral("E-01")));
    EXPECT_EQ(Cad().GetShapeByName(QStringLiteral("Ramka_Strony")), nullptr) << "no page frame asked for";

    // The dialog opens on what was stored.
    Run([](TPageDlg& dlg) {
        EXPECT_EQ(dlg.MarginBottomCSpinEdit->value(), 14);
        EXPECT_EQ(dlg.RatioEdit->value(), 50);
        EXPECT_EQ(dlg.TheUnitComboBox->currentText(), "cale");
        EXPECT_EQ(dlg.TableHeightSpinEdit->value(), 100);
        dlg.CancelBtn->click();
    });
}

TEST_F(PageCommand, CancelChangesNothingAndDefaultsAreStoredWithoutClosing)
{
    // Width and texts are copied before the dialog runs, to have something to compare with after
    // the cancel.
    const uint32_t width = Cad().PageWidth();
    const TTitleBlockTexts texts = Child->TableTexts;
    Run([](TPageDlg& dlg) {
        Choose(dlg, "A0");
        dlg.TitleMemo->setPlainText(QStringLiteral("Nowy tytuł"));
        dlg.NumberMemo->setPlainText(QStringLiteral("7"));
        dlg.RatioEdit->setValue(200);
        dlg.TheUnitComboBox->setCurrentIndex(2);
        // Stores the dialog's present values, typed but not confirmed, as defaults in the
        // settings. The cancel that follows does not take them back, and the open window keeps its
        // own texts.
        dlg.SetDefaultTableBtn->click();
        EXPECT_TRUE(dlg.isVisible());
        dlg.CancelBtn->click();
    });
    EXPECT_EQ(Cad().PageWidth(), width);
    EXPECT_EQ(Child->TableTexts.Title, texts.Title);
    // Storing defaults touches only the settings, so the drawing must not count as changed.
    EXPECT_FALSE(Child->Modified);
    EXPECT_EQ(Form->Settings->tableTitle, "Nowy tytuł");
    EXPECT_EQ(Form->Settings->tableNumber, "7");
    EXPECT_EQ(Form->Settings->TheUnit, 2);
    EXPECT_FLOAT_EQ(Form->Settings->Ratio, 200);
    // A new window takes them.
    TMDICADChild* next = Form->NewDrawingChild(false);
    EXPECT_EQ(next->TableTexts.Title, "Nowy tytuł");
    EXPECT_DOUBLE_EQ(next->Cad().Ratio(), 200);
    EXPECT_EQ(next->Cad().TheUNIT(), TUnits::m);
}

TEST_F(PageCommand, ASymbolWindowGetsNoTitleBlock)
{
    // Child now points to the symbol window, so Cad() and the check inside Run() refer to it from
    // here on.
    Child = Form->NewDrawingChild(true);
    ASSERT_TRUE(Child->SymbolMode);
    // A negative id means that there is no such layer. It is checked before the dialog too, so
    // that the same result afterwards shows that OK added no title block.
    ASSERT_LT(Cad().GetLayerIdByName(kTitleBlockLayer), 0);
    Run([](TPageDlg& dlg) {
        Choose(dlg, "A5");
        dlg.OKBtn->click();
    });
    // The paper change itself does apply to a symbol window; only the title block is left out.
    EXPECT_EQ(Cad().PageStyle(), TPageStyle::A5);
    EXPECT_LT(Cad().GetLayerIdByName(kTitleBlockLayer), 0);
}
