/*
 * Builds the page setup dialog's two tabs in code and keeps the paper's sides in step with the
 * checked orientation. The constructor creates the widgets, so the caller can fill them through
 * the public pointers before showing the dialog and read them after OK. On show, FormShow takes
 * the orientation from the sides; after that a radio click, a paper choice and OK go the other
 * way, and OrientationRadioGroupClick turns the sides to the checked button. The title block tab
 * stands apart: its button writes straight into Settings.
 */
#include "app/frame/page_dlg.h"

#include "app/frame/help_topics.h"
#include "app/frame/settings.h"
#include "app/panels/dialog_buttons.h"
#include "app/panels/dialog_parts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace tarvok {

namespace {

constexpr int kPageHelpTopic = 3100;

struct TPaper {
    const char* Name;
    int Width, Height; // portrait, millimetres; 0 for the user's own size
};
// An entry's place is also its index in PageSizeComboBox, by which PageSizeComboBoxChange looks up
// the sides. The user's own size must stay last, at 6, to match kCustomPaper.
constexpr std::array<TPaper, 7> kPapers = {{
    {"A5", 148, 210}, {"A4", 210, 297}, {"A3", 297, 420}, {"A2", 420, 594},
    {"A1", 594, 841}, {"A0", 841, 1189}, {"Użytkownika", 0, 0},
}};

// The range also binds values set from code, because setValue moves a value outside it to the
// nearer end: 120 put into a 0 to 100 margin becomes 100.
QSpinBox* Spin(QWidget* parent, const char* name, int low, int high)
{
    auto* spin = Named(new QSpinBox(parent), name);
    spin->setRange(low, high);
    return spin;
}

// A small sheet with a folded corner, upright or on its side.
QPixmap SheetPicture(bool landscape)
{
    const QSize sheet = landscape ? QSize(42, 30) : QSize(30, 42);
    QPixmap pm(46, 46);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // Centres the sheet in the 46 pixel square; on its side it starts at x 2, y 8. QRect's right()
    // is left plus width less one, here 43.
    const QRect r(QPoint((46 - sheet.width()) / 2, (46 - sheet.height()) / 2), sheet);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    const int f = 8;
    // Five points, because the top right corner is cut off: for the sheet on its side the cut runs
    // from (35, 8) to (43, 16). The polyline after it draws the folded flap.
    const QPoint corner[] = {r.topLeft(), QPoint(r.right() - f, r.top()), QPoint(r.right(), r.top() + f),
                             r.bottomRight(), r.bottomLeft()};
    p.drawPolygon(corner, 5);
    p.drawPolyline(std::array<QPoint, 3>{QPoint(r.right() - f, r.top()), QPoint(r.right() - f, r.top() + f),
                                         QPoint(r.right(), r.top() + f)}
                       .data(),
                   3);
    return pm;
}

// The height at which a memo shows two lines of its text.
int TwoLinesHigh(const QPlainTextEdit& memo)
{
    // Rounded up so that a fractional margin can't clip the second line. With line spacing 15,
    // document margin 4 and frame 1 the height is 30 + 8 + 2 = 40.
    const int margins = int(std::ceil(2 * memo.document()->documentMargin()));
    return 2 * memo.fontMetrics().lineSpacing() + margins + 2 * memo.frameWidth();
}

// Tab moves on to the next field instead of entering a tab character; Return still starts a new
// line.
QPlainTextEdit* Memo(QWidget* parent, const char* name)
{
    auto* memo = Named(new QPlainTextEdit(parent), name);
    memo->setTabChangesFocus(true);
    return memo;
}

} // namespace

TPageDlg::TPageDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PageDlg"));
    setWindowTitle(QStringLiteral("Ustawienia strony"));

    PageControl = Named(new QTabWidget(this), "PageControl");
    // The margins and the header and footer have no pages of their own: the margins sit on
    // the paper page. (A hidden tab still takes Ctrl+Tab, so an empty page is no tab at all.)
    PageControl->addTab(MakePaperPage(), QStringLiteral("Rozmiar papieru"));
    PageControl->addTab(MakeTablePage(), QStringLiteral("Tabelka rysunkowa"));

    const TDialogButtons buttons =
        MakeDialogButtons(this, QStringLiteral("OK"), QStringLiteral("Anuluj"), QStringLiteral("Pomoc"), kPageHelpTopic);
    OKBtn = buttons.OK;
    CancelBtn = buttons.Cancel;
    HelpBtn = buttons.Help;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons.Row);
    setFixedSize(526, 469);

    // OK goes through OKBtnClick, not straight to accept, so that the sides are turned before the
    // dialog closes.
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

// The page needs no parent, since addTab hands it to the tab widget. The sides start at 1, not at
// the size of the list's first paper, until they are filled in or a paper is chosen.
QWidget* TPageDlg::MakePaperPage()
{
    auto* page = new QWidget;

    auto* paper = new QGroupBox(QStringLiteral("Papier "), page);
    PageSizeComboBox = Named(new QComboBox(paper), "PageSizeComboBox");
    for (const TPaper& p : kPapers)
        PageSizeComboBox->addItem(QString::fromUtf8(p.Name));
    // Either edit can receive a paper's longer side, so both ranges must hold the largest one: A0
    // on its side puts 1189 into the width.
    PageWidthEdit = Spin(paper, "PageWidthEdit", 1, 1200);
    PageHeightEdit = Spin(paper, "PageHeightEdit", 1, 1299);
    PageWidthEdit->setSuffix(QStringLiteral(" mm"));
    PageHeightEdit->setSuffix(QStringLiteral(" mm"));
    auto* paperForm = new QFormLayout(paper);
    paperForm->addRow(QStringLiteral("Rozmiar:"), PageSizeComboBox);
    paperForm->addRow(QStringLiteral("Szerokość:"), PageWidthEdit);
    paperForm->addRow(QStringLiteral("Wysokość:"), PageHeightEdit);

    auto* orientation = Named(new QGroupBox(QStringLiteral("Orientacja"), page), "OrientationRadioGroup");
    LandscapeRadio = new QRadioButton(QStringLiteral("Pozioma"), orientation);
    PortraitRadio = new QRadioButton(QStringLiteral("Pionowa"), orientation);
    // The group makes the two buttons exclusive. Neither is checked yet, which Orientation reports
    // as landscape.
    OrientationRadioGroup = new QButtonGroup(this);
    OrientationRadioGroup->addButton(LandscapeRadio, kLandscape);
    OrientationRadioGroup->addButton(PortraitRadio, kPortrait);
    PPanel = Named(new QLabel(orientation), "PPanel");
    PPanel->setPixmap(SheetPicture(false));
    LPanel = Named(new QLabel(orientation), "LPanel");
    LPanel->setPixmap(SheetPicture(true));
    auto* orientationLayout = new QHBoxLayout(orientation);
    auto* radios = new QVBoxLayout;
    radios->addWidget(LandscapeRadio);
    radios->addWidget(PortraitRadio);
    orientationLayout->addLayout(radios);
    orientationLayout->addWidget(PPanel);
    orientationLayout->addWidget(LPanel);
    orientationLayout->addStretch();

    auto* margins = new QGroupBox(QStringLiteral("Marginesy (milimetry) "), page);
    // A margin never takes the whole sheet; printing gives margins without room the
    // whole sheet anyway.
    MarginLeftCSpinEdit = Spin(margins, "MarginLeftCSpinEdit", 0, 100);
    MarginTopCSpinEdit = Spin(margins, "MarginTopCSpinEdit", 0, 100);
    MarginRightCSpinEdit = Spin(margins, "MarginRightCSpinEdit", 0, 100);
    MarginBottomCSpinEdit = Spin(margins, "MarginBottomCSpinEdit", 0, 100);
    auto* marginGrid = new QGridLayout(margins);
    marginGrid->addWidget(new QLabel(QStringLiteral("Lewy:"), margins), 0, 0);
    marginGrid->addWidget(MarginLeftCSpinEdit, 0, 1);
    marginGrid->addWidget(new QLabel(QStringLiteral("Górny:"), margins), 0, 2);
    marginGrid->addWidget(MarginTopCSpinEdit, 0, 3);
    marginGrid->addWidget(new QLabel(QStringLiteral("Prawy:"), margins), 1, 0);
    marginGrid->addWidget(MarginRightCSpinEdit, 1, 1);
    marginGrid->addWidget(new QLabel(QStringLiteral("Dolny:"), margins), 1, 2);
    marginGrid->addWidget(MarginBottomCSpinEdit, 1, 3);

    // Created but hidden and left out of the layout, so the pointers are valid although the user
    // sees neither widget.
    PrintScaledCheckBox = Named(new QCheckBox(QStringLiteral("Skaluj wydruk"), page), "PrintScaledCheckBox");
    PrintScaleCSpinEdit = Spin(page, "PrintScaleCSpinEdit", 1, 100);
    PrintScaleCSpinEdit->setSuffix(QStringLiteral("%"));
    PrintScaledCheckBox->hide();
    PrintScaleCSpinEdit->hide();

    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(paper, 1);
    top->addWidget(orientation);
    layout->addLayout(top);
    layout->addWidget(margins);
    layout->addStretch();

    // Both signals come from the user's action, not from setChecked or setCurrentIndex.
    // SetOrientation and SetPaper can therefore be called while filling the dialog without turning
    // the sides or replacing them with the table's.
    connect(OrientationRadioGroup, &QButtonGroup::idClicked, this, [this] { OrientationRadioGroupClick(); });
    connect(PageSizeComboBox, &QComboBox::activated, this, [this] { PageSizeComboBoxChange(); });
    return page;
}

QWidget* TPageDlg::MakeTablePage()
{
    auto* page = new QWidget;
    DrawTableCheckBox = Named(new QCheckBox(QStringLiteral("Drukuj tabelkę rysunkową"), page), "DrawTableCheckBox");
    DrawFrameCheckBox = Named(new QCheckBox(QStringLiteral("Drukuj obramowanie strony"), page), "DrawFrameCheckBox");
    TableWidthSpinEdit = Spin(page, "TableWidthSpinEdit", 100, 210);
    // What the settings load holds the height to.
    TableHeightSpinEdit = Spin(page, "TableHeightSpinEdit", 25, 100);
    BorderThickSpinEdit = Named(new QDoubleSpinBox(page), "BorderThickSpinEdit");
    BorderThickSpinEdit->setRange(0.1, 10);
    BorderThickSpinEdit->setSingleStep(0.1);
    BorderThickSpinEdit->setDecimals(1);

    TitleMemo = Memo(page, "TitleMemo");
    PerformerMemo = Memo(page, "PerformerMemo");
    InspectorMemo = Memo(page, "InspectorMemo");
    NumberMemo = Memo(page, "NumberMemo");

    auto* scale = new QGroupBox(QStringLiteral("Podziałka:"), page);
    auto* one = new QLabel(QStringLiteral("1"), scale);
    // The right side of the scale, so 50 means 1:50; starting at 1 keeps zero out.
    RatioEdit = Spin(scale, "RatioEdit", 1, 10000);
    auto* scaleRow = new QHBoxLayout(scale);
    scaleRow->addWidget(one);
    scaleRow->addWidget(new QLabel(QStringLiteral(":"), scale));
    scaleRow->addWidget(RatioEdit);
    scaleRow->addStretch();

    TheUnitComboBox = Named(new QComboBox(page), "TheUnitComboBox");
    // SetDefaultTableBtnClick stores the item's index, from 0 for mm to 3 for cale, so reordering
    // the items would change what a stored number means.
    TheUnitComboBox->addItems({QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("m"), QStringLiteral("cale")});
    SetDefaultTableBtn = DialogButton(page, QStringLiteral("Ustaw jako domyślne"), "SetDefaultTableBtn");

    // The switches and the scale on the left, the table's sizes and the unit on the right;
    // below them the four texts, each at least two lines high, which take what room is left.
    auto* left = new QVBoxLayout;
    left->addWidget(DrawTableCheckBox);
    left->addWidget(DrawFrameCheckBox);
    left->addWidget(scale);
    left->addStretch();
    auto* sizes = new QFormLayout;
    sizes->addRow(QStringLiteral("Szrokość tabeli [mm]"), TableWidthSpinEdit);
    sizes->addRow(QStringLiteral("Wysokość tabeli [mm]"), TableHeightSpinEdit);
    sizes->addRow(QStringLiteral("Grubość linii [mm]"), BorderThickSpinEdit);
    sizes->addRow(QStringLiteral("Jednostka wymiarów"), TheUnitComboBox);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(sizes, 1);

    auto* texts = new QGridLayout;
    int row = 0;
    // std::pair turns each caption into a const char*, which gives the four pairs the single type
    // a braced list needs despite the captions' different lengths.
    for (auto [caption, memo] : {std::pair{"Tytuł rysunku: ", TitleMemo}, std::pair{"Wykonał: ", PerformerMemo},
                                 std::pair{"Sprawdził: ", InspectorMemo}, std::pair{"Nr rysunku: ", NumberMemo}}) {
        memo->setMinimumHeight(TwoLinesHigh(*memo));
        texts->addWidget(new QLabel(QString::fromUtf8(caption), page), row, 0, Qt::AlignTop);
        texts->addWidget(memo, row, 1);
        texts->setRowStretch(row, 1);
        ++row;
    }

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addLayout(texts, 1);
    layout->addWidget(SetDefaultTableBtn, 0, Qt::AlignRight);

    connect(SetDefaultTableBtn, &QPushButton::clicked, this, [this] { SetDefaultTableBtnClick(); });
    return page;
}

int TPageDlg::Orientation() const { return PortraitRadio->isChecked() ? kPortrait : kLandscape; }

// Checking one button unchecks the other through the group. Any item other than kPortrait selects
// landscape.
void TPageDlg::SetOrientation(int item)
{
    (item == kPortrait ? PortraitRadio : LandscapeRadio)->setChecked(true);
}

// Puts the longer side into the width for landscape and into the height for portrait: 210 by 297
// with landscape checked becomes 297 by 210. It works on locked edits too, since read-only stops
// typing but not setValue.
void TPageDlg::OrientationRadioGroupClick()
{
    // Both sides are read before either is written; otherwise the new width would be compared in
    // place of the old one.
    const int a = PageWidthEdit->value();
    const int b = PageHeightEdit->value();
    const bool landscape = Orientation() == kLandscape;
    // Each edit's range holds the side it takes.
    PageWidthEdit->setValue(landscape ? std::max(a, b) : std::min(a, b));
    PageHeightEdit->setValue(landscape ? std::min(a, b) : std::max(a, b));
    PPanel->setVisible(!landscape);
    LPanel->setVisible(landscape);
}

// Selects the item and locks or unlocks the sides without changing them. A caller passing a
// standard paper sets its sides separately, as PageSizeComboBoxChange does.
void TPageDlg::SetPaper(int index)
{
    PageSizeComboBox->setCurrentIndex(index);
    const bool own = index == kCustomPaper;
    PageWidthEdit->setReadOnly(!own);
    PageHeightEdit->setReadOnly(!own);
}

// The table holds upright sides, so the last step turns them: A3 with landscape checked is first
// 297 by 420, then 420 by 297. The user's own size keeps the current sides as a starting point and
// opens them for typing.
void TPageDlg::PageSizeComboBoxChange()
{
    const int index = PageSizeComboBox->currentIndex();
    // Skips the lookup for -1, which means no selection, and for the last item, whose sides are 0.
    if (index >= 0 && index < kCustomPaper) {
        PageWidthEdit->setValue(kPapers[size_t(index)].Width);
        PageHeightEdit->setValue(kPapers[size_t(index)].Height);
    }
    SetPaper(index);
    OrientationRadioGroupClick();
}

void TPageDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// A square page counts as landscape. As the button has just been chosen from the sides, the final
// call leaves them in place and serves to show the matching picture.
void TPageDlg::FormShow()
{
    // The sides decide, whatever orientation the drawing was marked with.
    SetOrientation(PageWidthEdit->value() < PageHeightEdit->value() ? kPortrait : kLandscape);
    OrientationRadioGroupClick();
}

// Typing alone doesn't turn the sides, so an own size typed as 300 by 200 with portrait checked
// becomes 200 by 300 here, before the caller reads it.
void TPageDlg::OKBtnClick()
{
    OrientationRadioGroupClick();
    accept();
}

// Takes effect at once, so a later Cancel doesn't undo it. The table's width, height, line
// thickness and print switches are not among the stored defaults.
void TPageDlg::SetDefaultTableBtnClick()
{
    if (!Settings)
        return;
    Settings->tableTitle = TitleMemo->toPlainText();
    Settings->tablePerformer = PerformerMemo->toPlainText();
    Settings->tableInspector = InspectorMemo->toPlainText();
    Settings->tableNumber = NumberMemo->toPlainText();
    Settings->TheUnit = TheUnitComboBox->currentIndex();
    Settings->Ratio = float(RatioEdit->value());
}

void TPageDlg::HelpBtnClick() { ShowHelpTopic(this, kPageHelpTopic); }

} // namespace tarvok
