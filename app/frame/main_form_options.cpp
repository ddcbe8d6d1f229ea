// The options, page and about commands: each fills its dialog, shows it modally and, on OK,
// copies the values back into the settings or the active drawing window. Nothing here
// writes the settings file; the settings are stored when the main window closes.
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"

#include "app/database/database_module.h"
#include "app/database/tarvok_data.h"
#include "app/frame/about_box.h"
#include "app/frame/mdi_cad_child.h"
#include "app/frame/options_dlg.h"
#include "app/frame/page_dlg.h"
#include "engine/control/mycad.h"
#include "platform/gdi/cp1250.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <array>
#include <cmath>

#include <QStatusBar>
#include <QToolBar>

namespace tarvok {

// The lambdas hold a bare this, so the bindings must not be called after the main window is gone.
void TMainForm::BindOptionsActions()
{
    BindAction(cmd::FileOptions, [this] { FileOptionsExecute(); });
    BindAction(cmd::FilePageSettingsActions, [this] { FilePageSettingsActionsExecute(); });
    BindAction(cmd::HelpAbout1, [this] { HelpAbout1Execute(); });
}

// Builds the dialog at the first call and hands out the same object afterwards. The main window is
// its Qt parent and deletes it.
TOptionsDlg& TMainForm::OptionsDlg()
{
    if (!FOptionsDlg) {
        FOptionsDlg = new TOptionsDlg(this);
        // The dialog gets a question to ask, not a value: the state is looked up at each call.
        // Database and its Data may both be null, and either one missing counts as not connected.
        FOptionsDlg->DatabaseConnected = [this] { return Database && Database->Data && Database->Data->Connected(); };
    }
    return *FOptionsDlg;
}

void TMainForm::FileOptionsExecute()
{
    TOptionsDlg& dlg = OptionsDlg();
    // The dialog lives on between commands, so it is refilled each time; otherwise edits from a
    // cancelled run would show up again.
    dlg.FillFromSettings(*Settings);
    const int result = dlg.exec();
    if (result == QDialog::Accepted) {
        dlg.CopyToSettings(*Settings);
        // File questions such as the PDF export's start in LastFolder, so a new drawings folder
        // takes effect at once.
        LastFolder = Settings->DrawFilesDir;
        ApplyBarVisibility();
    } else if (result == TOptionsDlg::kDatabaseResult && Database) {
        // This third way out of the dialog skips CopyToSettings, so values edited before it was
        // chosen are not taken over.
        Database->DBConnectActionExecute();
    }
}

namespace {

// The paper list's items in order; the last is the user's own size.
constexpr std::array<TPageStyle, 7> kPaperStyles = {TPageStyle::A5, TPageStyle::A4, TPageStyle::A3, TPageStyle::A2,
                                                     TPageStyle::A1, TPageStyle::A0, TPageStyle::CustomerPage};

int PaperIndexOfStyle(TPageStyle style)
{
    // The bound stops one short of the end: indexes 0 to 5 are compared, so A3 gives 2. The custom
    // entry is left to the fallback, which also takes a style the list does not hold.
    for (size_t i = 0; i + 1 < kPaperStyles.size(); ++i)
        if (kPaperStyles[i] == style)
            return int(i);
    return TPageDlg::kCustomPaper;
}

// The title block keeps its texts as 8-bit text: what code page 1250 cannot hold becomes "?".
QString EightBit(const QPlainTextEdit* memo) { return FromCp1250(ToCp1250(memo->toPlainText())); }

} // namespace

TAboutBox& TMainForm::AboutBox()
{
    if (!FAboutBox)
        FAboutBox = new TAboutBox(this);
    return *FAboutBox;
}

void TMainForm::HelpAbout1Execute() { AboutBox().exec(); }

TPageDlg& TMainForm::PageDlg()
{
    if (!FPageDlg) {
        FPageDlg = new TPageDlg(this);
        // The dialog gets a bare pointer, once, when it is built. It does not own the settings,
        // and replacing the Settings object later would leave it with the old one.
        FPageDlg->Settings = Settings.get();
    }
    return *FPageDlg;
}

// Works in two halves around the modal dialog: fill every control, then on OK write back to three
// owners, the drawing control, its window and the program settings. Without an active drawing
// window it does nothing.
void TMainForm::FilePageSettingsActionsExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    TMyCAD& cad = child->Cad();
    TPageDlg& dlg = PageDlg();

    dlg.SetPaper(PaperIndexOfStyle(cad.PageStyle()));
    dlg.TheUnitComboBox->setCurrentIndex(TSettings::UnitsToUnitIndex(cad.TheUNIT()));
    dlg.PageWidthEdit->setValue(int(cad.PageWidth()));
    dlg.PageHeightEdit->setValue(int(cad.PageHeight()));
    dlg.TitleMemo->setPlainText(child->TableTexts.Title);
    dlg.PerformerMemo->setPlainText(child->TableTexts.Performer);
    dlg.InspectorMemo->setPlainText(child->TableTexts.Inspector);
    dlg.NumberMemo->setPlainText(child->TableTexts.Number);
    dlg.SetOrientation(cad.PageOrientation() == TPageOrientation::poLandscape ? TPageDlg::kLandscape
                                                                              : TPageDlg::kPortrait);
    dlg.MarginLeftCSpinEdit->setValue(child->PrinterOffsetX[0]);
    dlg.MarginRightCSpinEdit->setValue(child->PrinterOffsetX[1]);
    dlg.MarginTopCSpinEdit->setValue(child->PrinterOffsetY[0]);
    dlg.MarginBottomCSpinEdit->setValue(child->PrinterOffsetY[1]);
    dlg.RatioEdit->setValue(int(std::trunc(cad.Ratio())));
    dlg.DrawTableCheckBox->setChecked(child->PageTable);
    dlg.DrawFrameCheckBox->setChecked(child->PageFrame);
    dlg.PrintScaledCheckBox->setChecked(Settings->PrintScaled);
    dlg.PrintScaleCSpinEdit->setValue(int(std::ceil(double(Settings->PrintScale) * 100)));
    dlg.TableWidthSpinEdit->setValue(int(std::trunc(Settings->TabWidth)));
    dlg.TableHeightSpinEdit->setValue(int(std::trunc(Settings->TabHeight)));
    dlg.BorderThickSpinEdit->setValue(Settings->BorderThick);

    // Events run while the dialog is open, so the drawing window can be closed meanwhile. The
    // guard is tested before cad or child is used again, since both would then dangle.
    const QPointer<TMDICADChild> guarded(child);
    if (dlg.exec() != QDialog::Accepted || !guarded)
        return;

    child->Modified = true;
    cad.SetPageOrientation(dlg.Orientation() == TPageDlg::kLandscape ? TPageOrientation::poLandscape
                                                                     : TPageOrientation::poPortrait);
    const int paper = dlg.PageSizeComboBox->currentIndex();
    // An empty choice, index -1, is clamped to 0 and gives A5. The upper bound needs kCustomPaper
    // to be the index of the last entry of kPaperStyles.
    const TPageStyle style = kPaperStyles[size_t(std::clamp(paper, 0, TPageDlg::kCustomPaper))];
    // A custom page takes its style before its sides: the style's setter turns the sides of
    // a landscape page round, and would give a typed 400 x 300 page as 300 x 400.
    if (style == TPageStyle::CustomerPage)
        cad.SetPageStyle(style);
    cad.SetPageWidth(uint32_t(dlg.PageWidthEdit->value()));
    cad.SetPageHeight(uint32_t(dlg.PageHeightEdit->value()));
    child->TableTexts = {EightBit(dlg.TitleMemo), EightBit(dlg.PerformerMemo), EightBit(dlg.InspectorMemo),
                         EightBit(dlg.NumberMemo)};
    // A listed format takes its style after the sides and the orientation, so its setter has the
    // last word on them.
    if (style != TPageStyle::CustomerPage)
        cad.SetPageStyle(style);
    // The control follows the page, a custom one too.
    cad.SizeToPage();
    // Index 0 is left and 1 right; in PrinterOffsetY 0 is top and 1 bottom. The filling above
    // reads them in the same order.
    child->PrinterOffsetX = {dlg.MarginLeftCSpinEdit->value(), dlg.MarginRightCSpinEdit->value()};
    child->PrinterOffsetY = {dlg.MarginTopCSpinEdit->value(), dlg.MarginBottomCSpinEdit->value()};
    cad.SetRatio(dlg.RatioEdit->value());
    child->PageTable = dlg.DrawTableCheckBox->isChecked();
    child->PageFrame = dlg.DrawFrameCheckBox->isChecked();
    Settings->PrintScaled = dlg.PrintScaledCheckBox->isChecked();
    // The dialog works in percent, the settings in a factor: 75 is stored as 0.75.
    Settings->PrintScale = float(dlg.PrintScaleCSpinEdit->value()) / 100.0f;
    cad.SetTheUNIT(TSettings::UnitIndexToUnits<TUnits>(dlg.TheUnitComboBox->currentIndex()));
    Settings->TabWidth = dlg.TableWidthSpinEdit->value();
    Settings->TabHeight = dlg.TableHeightSpinEdit->value();
    Settings->BorderThick = dlg.BorderThickSpinEdit->value();
    // Comes after every value is stored, so whatever the title block reads is already new. A
    // symbol drawing gets no title block; its scroll bars and the panels are brought up to date
    // instead.
    if (!child->SymbolMode) {
        child->BuildTitleBlock();
    } else {
        child->AdjustScrollBars(true);
        RefreshPropPanels();
    }
    cad.Repaint();
}

} // namespace tarvok
