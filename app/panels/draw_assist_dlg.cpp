/*
 * Runs a wizard that collects drawing options and hands them to a drawing function. The first page
 * sets Mode, from which nextId() picks the room or the workstation page, and that page is the
 * last. Showing the wizard runs FormShow(), which reads TargetWindow and steps straight to the
 * page of Mode, so both have to be set before the wizard is shown. Finishing goes through accept()
 * to DrawAssistCompleted(), which packs the controls into an options struct, draws, and keeps the
 * wizard open on an error. The symbol choices in Gniazdo and Lampa are shared by the picker, the
 * button pictures and the room options.
 */
#include "app/panels/draw_assist_dlg.h"

#include "app/frame/app_title.h"
#include "app/frame/busy_cursor.h"
#include "app/frame/mdi_cad_child.h"
#include "app/panels/dialog_parts.h"
#include "app/panels/draw_assist_layout.h"
#include "app/panels/lib_files.h"
#include "app/panels/lib_icons.h"
#include "app/panels/select_symbol_dlg.h"
#include "engine/control/library/symbol_library.h"
#include "engine/control/mycad.h"
#include "platform/sys/paths.h"
#include "platform/ui/prompter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWizardPage>

namespace tarvok {

TDrawAssistDlg* DrawAssistDlg = nullptr;

namespace {

constexpr int kCategoryButtonHeight = 96;
// Taken off the first page's width to size the category buttons, see FormShow().
constexpr int kCategoryButtonMargin = 30;
// The limit applies to the number as typed, whichever unit is checked: 200000 in mm is 200 m,
// while in metres the same number is allowed as metres.
constexpr double kRoomMax = 200000;
constexpr double kZoneMax = 10000;
constexpr double kSpinStep = 10;
// Key of the dynamic property in which a panel keeps its TColor, apart from the palette colour it
// is painted with.
const char* const kColorProperty = "AssistColor";

QLabel* Title(const QString& text, QWidget* parent)
{
    QLabel* label = BoldLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// The value is set after the range because a spin box clamps to the range it has at that moment,
// and a new one ends at 99.99. Two decimals also mean that values written later are rounded to
// hundredths.
QDoubleSpinBox* DecimalSpin(const char* name, double max, double value, QWidget* parent)
{
    auto* spin = new QDoubleSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setDecimals(2);
    spin->setRange(0, max);
    // Page up and down step ten single steps: the large step of 100.
    spin->setSingleStep(kSpinStep);
    spin->setValue(value);
    spin->setAccelerated(true);
    return spin;
}

QSpinBox* CountSpin(const char* name, int value, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(0, kDrawAssistMaxCount);
    spin->setValue(value);
    return spin;
}

// Picture and caption sit side by side. The height leaves 8 pixels around the picture, so 32 gives
// a button at least 40 high, and the width follows the group box.
QToolButton* SymbolButton(const char* name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(TDrawAssistDlg::kSymbolPictureSize, TDrawAssistDlg::kSymbolPictureSize));
    button->setMinimumHeight(TDrawAssistDlg::kSymbolPictureSize + 8);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

QToolButton* DirectionButton(const char* name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(Qt::RightArrow);
    button->setToolTip(QStringLiteral("Kierunek numeracji"));
    // The order of placing is fixed; the button only shows where numbering runs.
    button->setEnabled(false);
    return button;
}

// The id is what checkedId() returns later, so callers pass values that they can test or cast
// back: 0 and 1 for the units, the TWallStyle values for the walls.
QRadioButton* Radio(const QString& text, QButtonGroup* group, int id, QWidget* parent)
{
    auto* radio = new QRadioButton(text, parent);
    group->addButton(radio, id);
    return radio;
}

} // namespace

// Libraries starts as the OpenLibraries function and may be replaced by the owner. The page
// pointers are null until the Build methods have run, so those come before setPage().
TDrawAssistDlg::TDrawAssistDlg(const QString& libFilesDir, QWidget* parent)
    : QWizard(parent), Libraries(OpenLibraries)
{
    setObjectName(QStringLiteral("DrawAssistDlg"));
    setWindowTitle(QStringLiteral("Kreator rysunków"));
    setModal(true);
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    setButtonText(QWizard::BackButton, QStringLiteral("<< Wstecz <<"));
    setButtonText(QWizard::NextButton, QStringLiteral(">> Dalej >>"));
    setButtonText(QWizard::CancelButton, QStringLiteral("Anuluj"));
    setButtonText(QWizard::FinishButton, QStringLiteral("Zakończ"));
    setButtonText(QWizard::HelpButton, QStringLiteral("Pomoc"));
    setButtonText(QWizard::CustomButton1, QStringLiteral("Użytkownika"));

    // Start choices, given as a path under libFilesDir and a symbol name. Nothing is opened here:
    // RefreshSymbolButton() later compares the path with the libraries that are open.
    Gniazdo = {JoinPath(libFilesDir, QStringLiteral("Gniazda.lib")), QStringLiteral("Wtykowe")};
    Lampa = {JoinPath(libFilesDir, QStringLiteral("Oswietlenie - rzuty.lib")), QStringLiteral("Punkt pomiarowy")};

    BuildCategoryPage();
    BuildRoomPage();
    BuildWorkstationPage();
    setPage(kCategoryPage, AssistPage1);
    setPage(kRoomPage, AssistPage2);
    setPage(kWorkstationPage, AssistPage3);
    // restart() comes back to this page, which FormShow() relies on before it steps to the page of
    // Mode.
    setStartId(kCategoryPage);

    connect(this, &QWizard::currentIdChanged, this, &TDrawAssistDlg::DrawAssistChange);
}

TDrawAssistDlg::~TDrawAssistDlg()
{
    // The global is cleared only if it points at this wizard, so destroying another instance
    // leaves it alone.
    if (DrawAssistDlg == this)
        DrawAssistDlg = nullptr;
}

// The two large buttons do the work of the Next button: each sets Mode and then moves on, so one
// click both chooses and leaves the page.
void TDrawAssistDlg::BuildCategoryPage()
{
    AssistPage1 = new QWizardPage(this);
    AssistPage1->setObjectName(QStringLiteral("AssistPage1"));
    auto* layout = new QVBoxLayout(AssistPage1);
    NoteLabel = new QLabel(
        QStringLiteral("<p>Kreator pozwala na przyspierzenie kreślenia typowych elementów rysunkowych.</p>"), AssistPage1);
    NoteLabel->setObjectName(QStringLiteral("NoteLabel"));
    NoteLabel->setTextFormat(Qt::RichText);
    NoteLabel->setWordWrap(true);
    layout->addWidget(NoteLabel);

    auto* category = new QGroupBox(QStringLiteral("Kreator"), AssistPage1);
    category->setObjectName(QStringLiteral("CategoryButtonsAssist"));
    auto* buttons = new QVBoxLayout(category);
    // Both buttons become children of the group box through the captured pointer, which also
    // deletes them with the page.
    const auto button = [category](const char* name, const QString& text) {
        auto* b = new QPushButton(text, category);
        b->setObjectName(QLatin1String(name));
        b->setFixedHeight(kCategoryButtonHeight);
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: white; }"));
        return b;
    };
    RoomCategoryButton = button("RoomCategoryButton",
                                QStringLiteral("POMIESZCZENIE - rysowanie siatki pomiaru oświetlenia lub symboli na obwodzie"));
    WorkstationCategoryButton =
        button("WorkstationCategoryButton", QStringLiteral("STANOWISKO PRACY - rysowanie stref oświetlenia stanowiska pracy"));
    buttons->addWidget(RoomCategoryButton);
    buttons->addWidget(WorkstationCategoryButton);
    layout->addWidget(category);
    layout->addStretch(1);
    connect(RoomCategoryButton, &QPushButton::clicked, this, [this] { CategoryButtonsAssistCategories0Items0Click(); });
    connect(WorkstationCategoryButton, &QPushButton::clicked, this,
            [this] { CategoryButtonsAssistCategories0Items1Click(); });
}

// Sets the start state of the room controls. As the wizard is kept between showings, these values
// hold for the first one, and later showings start from what the user left, apart from the unit
// and a size taken from the page.
void TDrawAssistDlg::BuildRoomPage()
{
    AssistPage2 = new QWizardPage(this);
    AssistPage2->setObjectName(QStringLiteral("AssistPage2"));
    auto* layout = new QVBoxLayout(AssistPage2);
    layout->addWidget(Title(QStringLiteral("Zaprojektuj pomieszczenie oraz dodaj elementy z biblioteki"), AssistPage2));

    auto* options = new QGroupBox(QStringLiteral("Opcje"), AssistPage2);
    auto* optionsLayout = new QVBoxLayout(options);
    // Made without a caption because the text carries the drawing's scale, which FormShow() fills
    // in from the target window.
    UseRatioCheckBox = new QCheckBox(options);
    UseRatioCheckBox->setObjectName(QStringLiteral("UseRatioCheckBox"));
    UseRatioCheckBox->setChecked(true);
    GroupCheckBox = new QCheckBox(QStringLiteral("Grupuj wynik rysowania"), options);
    GroupCheckBox->setObjectName(QStringLiteral("GroupCheckBox"));
    GroupCheckBox->setChecked(true);
    AlighGridCheckBox = new QCheckBox(QStringLiteral("Ustaw obrys w siatce"), options);
    AlighGridCheckBox->setObjectName(QStringLiteral("AlighGridCheckBox"));
    AlighGridCheckBox->setChecked(true);
    for (QCheckBox* c : {UseRatioCheckBox, GroupCheckBox, AlighGridCheckBox})
        optionsLayout->addWidget(c);

    auto* sizes = new QGroupBox(QStringLiteral("Wymiary pomieszczenia "), AssistPage2);
    auto* sizesLayout = new QGridLayout(sizes);
    CheckBoxContour = new QCheckBox(QStringLiteral("Rysuj obrys pomieszczenia"), sizes);
    CheckBoxContour->setObjectName(QStringLiteral("CheckBoxContour"));
    CheckBoxContour->setChecked(true);
    RoomWSpinEdit = DecimalSpin("RoomWSpinEdit", kRoomMax, 6, sizes);
    RoomHSpinEdit = DecimalSpin("RoomHSpinEdit", kRoomMax, 8, sizes);
    // Entering a size selects its whole text, so a new value is typed over it.
    SelectAllOnEntry(RoomWSpinEdit);
    SelectAllOnEntry(RoomHSpinEdit);
    UnitsRadioGroup = new QButtonGroup(sizes);
    auto* units = new QWidget(sizes);
    auto* unitsLayout = new QHBoxLayout(units);
    unitsLayout->setContentsMargins(0, 0, 0, 0);
    unitsLayout->addWidget(Radio(QStringLiteral("mm"), UnitsRadioGroup, 0, units));
    unitsLayout->addWidget(Radio(QStringLiteral("m"), UnitsRadioGroup, 1, units));
    // Holds until FormShow() finds a target drawing in metres. One unit is checked from the start,
    // so checkedId() has an answer for the size conversion.
    UnitsRadioGroup->button(0)->setChecked(true);
    auto* walls = new QGroupBox(QStringLiteral("Opcje rysowania ścian "), sizes);
    walls->setObjectName(QStringLiteral("WallsRadioGroup"));
    WallsRadioGroup = new QButtonGroup(walls);
    auto* wallsLayout = new QVBoxLayout(walls);
    // The enum values serve as button ids, so RoomOptions() can turn the checked id back into a
    // TWallStyle without a table.
    wallsLayout->addWidget(Radio(QStringLiteral("Linia łamana"), WallsRadioGroup, int(TWallStyle::Polyline), walls));
    wallsLayout->addWidget(Radio(QStringLiteral("Pojedyncze linie"), WallsRadioGroup, int(TWallStyle::Lines), walls));
    wallsLayout->addWidget(Radio(QStringLiteral("Prostokąt"), WallsRadioGroup, int(TWallStyle::Rectangle), walls));
    WallsRadioGroup->button(int(TWallStyle::Lines))->setChecked(true);
    sizesLayout->addWidget(CheckBoxContour, 0, 0, 1, 2);
    sizesLayout->addWidget(new QLabel(QStringLiteral("Szerokość"), sizes), 1, 0);
    sizesLayout->addWidget(RoomWSpinEdit, 1, 1);
    sizesLayout->addWidget(new QLabel(QStringLiteral("Długość"), sizes), 2, 0);
    sizesLayout->addWidget(RoomHSpinEdit, 2, 1);
    sizesLayout->addWidget(units, 3, 0, 1, 2);
    sizesLayout->addWidget(walls, 0, 2, 4, 1);

    auto* sockets = new QGroupBox(QStringLiteral("Symbole na obwodzie obrysu"), AssistPage2);
    auto* socketsLayout = new QGridLayout(sockets);
    CheckBoxGniazda = new QCheckBox(QStringLiteral("Rysuj symoble na obwodzie"), sockets);
    CheckBoxGniazda->setObjectName(QStringLiteral("CheckBoxGniazda"));
    SpinEditGniazda = CountSpin("SpinEditGniazda", 6, sockets);
    GniazdoSelectSymbolBtn = SymbolButton("GniazdoSelectSymbolBtn", sockets);
    GniazdoDirectionBtn = DirectionButton("GniazdoDirectionBtn", sockets);
    socketsLayout->addWidget(CheckBoxGniazda, 0, 0);
    socketsLayout->addWidget(SpinEditGniazda, 0, 1);
    socketsLayout->addWidget(GniazdoSelectSymbolBtn, 1, 0, 1, 2);
    socketsLayout->addWidget(GniazdoDirectionBtn, 1, 2);

    auto* grid = new QGroupBox(QStringLiteral("Siatka symboli wewnątrz obrysu"), AssistPage2);
    auto* gridLayout = new QGridLayout(grid);
    CheckBoxLamps = new QCheckBox(QStringLiteral("Rysuj siatkę symboli"), grid);
    CheckBoxLamps->setObjectName(QStringLiteral("CheckBoxLamps"));
    SpinHCountLamp = CountSpin("SpinHCountLamp", 3, grid);
    SpinVCountLamp = CountSpin("SpinVCountLamp", 3, grid);
    LampaSelectSymbolBtn = SymbolButton("LampaSelectSymbolBtn", grid);
    LampaDirectionBtn = DirectionButton("LampaDirectionBtn", grid);
    gridLayout->addWidget(CheckBoxLamps, 0, 0);
    gridLayout->addWidget(SpinHCountLamp, 0, 1);
    gridLayout->addWidget(new QLabel(QStringLiteral("x"), grid), 0, 2);
    gridLayout->addWidget(SpinVCountLamp, 0, 3);
    gridLayout->addWidget(LampaSelectSymbolBtn, 1, 0, 1, 4);
    gridLayout->addWidget(LampaDirectionBtn, 1, 4);

    auto* top = new QHBoxLayout;
    top->addWidget(options);
    top->addWidget(sizes, 1);
    layout->addLayout(top);
    layout->addWidget(sockets);
    layout->addWidget(grid);

    // CountSpin() has already set the start counts of 6, 3 and 3, so those do not fire the
    // handlers below and both symbol boxes begin unticked. A later change of a count, or a symbol
    // picked, ticks the box it belongs to.
    connect(GniazdoSelectSymbolBtn, &QToolButton::clicked, this, [this] { GniazdoSelectSymbolBtnClick(); });
    connect(LampaSelectSymbolBtn, &QToolButton::clicked, this, [this] { LampaSelectSymbolBtnClick(); });
    connect(SpinEditGniazda, &QSpinBox::valueChanged, this, [this] { SpinEditGniazdaChange(); });
    connect(SpinHCountLamp, &QSpinBox::valueChanged, this, [this] { SpinHCountLampChange(); });
    connect(SpinVCountLamp, &QSpinBox::valueChanged, this, [this] { SpinVCountLampChange(); });
}

// The panels are nested the way the areas surround each other: PanelTlo holds PanelOtoczenie,
// which holds PanelZadanie. Each one is made as a child of the panel around it and then placed in
// that panel's layout, so the outer panel and its layout must exist first.
void TDrawAssistDlg::BuildWorkstationPage()
{
    AssistPage3 = new QWizardPage(this);
    AssistPage3->setObjectName(QStringLiteral("AssistPage3"));
    auto* layout = new QVBoxLayout(AssistPage3);
    layout->addWidget(Title(QStringLiteral("Oświetlenie stanowiska pracy"), AssistPage3));

    auto* group = new QGroupBox(QStringLiteral("Obrys obszarów "), AssistPage3);
    auto* groupLayout = new QVBoxLayout(group);
    CheckBoxTaskArea = new QCheckBox(QStringLiteral("Rysuj stanowisko pracy"), group);
    CheckBoxTaskArea->setObjectName(QStringLiteral("CheckBoxTaskArea"));
    CheckBoxTaskArea->setChecked(true);
    groupLayout->addWidget(CheckBoxTaskArea);

    // Makes a coloured frame whose double clicks come to eventFilter() of the wizard. Without the
    // automatic background fill the frame would not paint its own Window colour, and the area
    // colours would not show.
    const auto panel = [this](const char* name, QWidget* parent, TColor color) {
        auto* frame = new QFrame(parent);
        frame->setObjectName(QLatin1String(name));
        frame->setFrameShape(QFrame::Box);
        frame->setAutoFillBackground(true);
        frame->setToolTip(QStringLiteral("Dwukrotne kliknięcie zmienia kolor obszaru"));
        frame->installEventFilter(this);
        SetPanelColor(frame, color);
        return frame;
    };
    PanelTlo = panel("PanelTlo", group, clAqua);
    auto* tloLayout = new QGridLayout(PanelTlo);
    TloSpinEdit = DecimalSpin("TloSpinEdit", kZoneMax, 30, PanelTlo);
    tloLayout->addWidget(BoldLabel(QStringLiteral("Obszar tła"), PanelTlo), 0, 0, 1, 2);
    tloLayout->addWidget(new QLabel(QStringLiteral("Szerokość pasa obszaru tła [mm]"), PanelTlo), 1, 0);
    tloLayout->addWidget(TloSpinEdit, 1, 1);

    PanelOtoczenie = panel("PanelOtoczenie", PanelTlo, clInfoBk);
    tloLayout->addWidget(PanelOtoczenie, 2, 0, 1, 2);
    auto* otoczenieLayout = new QGridLayout(PanelOtoczenie);
    OtoczenieSpinEdit = DecimalSpin("OtoczenieSpinEdit", kZoneMax, 5, PanelOtoczenie);
    otoczenieLayout->addWidget(BoldLabel(QStringLiteral("Obszar bezpośredniego otoczenia"), PanelOtoczenie), 0, 0, 1, 2);
    otoczenieLayout->addWidget(
        new QLabel(QStringLiteral("Szerokość pasa obszaru bezpośredniego otoczenia [mm]"), PanelOtoczenie), 1, 0);
    otoczenieLayout->addWidget(OtoczenieSpinEdit, 1, 1);

    PanelZadanie = panel("PanelZadanie", PanelOtoczenie, clWindow);
    otoczenieLayout->addWidget(PanelZadanie, 2, 0, 1, 2);
    auto* zadanieLayout = new QGridLayout(PanelZadanie);
    ZadanieWSpinEdit = DecimalSpin("ZadanieWSpinEdit", kZoneMax, 15, PanelZadanie);
    ZadanieHSpinEdit = DecimalSpin("ZadanieHSpinEdit", kZoneMax, 10, PanelZadanie);
    auto* task = BoldLabel(QStringLiteral("Obszar zadania"), PanelZadanie);
    task->setAlignment(Qt::AlignCenter);
    task->setMinimumHeight(60);
    zadanieLayout->addWidget(task, 0, 0);
    auto* right = new QHBoxLayout;
    right->addWidget(ZadanieHSpinEdit);
    right->addWidget(new QLabel(QStringLiteral("[mm]"), PanelZadanie));
    zadanieLayout->addLayout(right, 0, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ZadanieWSpinEdit);
    bottom->addWidget(new QLabel(QStringLiteral("[mm]"), PanelZadanie));
    bottom->addStretch(1);
    zadanieLayout->addLayout(bottom, 1, 0);

    groupLayout->addWidget(PanelTlo);
    layout->addWidget(group);
}

// Only stores the size, because the unit to show it in is not settled until FormShow() has read
// the drawing. The flag makes the size count for one showing, after which the user's own values
// stay.
void TDrawAssistDlg::SetRoomFromPage(double widthMm, double heightMm)
{
    FRoomWidthMm = widthMm;
    FRoomHeightMm = heightMm;
    FRoomFromPage = true;
}

// The controls and the current page are brought up to date before the base class handles the
// event.
void TDrawAssistDlg::showEvent(QShowEvent* event)
{
    FormShow();
    QWizard::showEvent(event);
    // A fixed border: the wizard takes the size its pages need (its layout stands once shown).
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Prepares one showing in a fixed order: the unit from the drawing, then the size in that unit,
// then the page, then the symbol pictures. Without a target window the unit and the scale caption
// stay as they were.
void TDrawAssistDlg::FormShow()
{
    if (TargetWindow) {
        const TMyCAD& cad = TargetWindow->Cad();
        UseRatioCheckBox->setText(QStringLiteral("Uwzględnij podziałke rysunku 1:%1").arg(cad.Ratio(), 0, 'f', 0));
        // A drawing in some other unit matches neither test and leaves the radio buttons at their
        // last choice.
        if (cad.TheUNIT() == TUnits::mm)
            UnitsRadioGroup->button(0)->setChecked(true);
        else if (cad.TheUNIT() == TUnits::m)
            UnitsRadioGroup->button(1)->setChecked(true);
    }
    // The page's size goes in the unit the wizard shows, so the room starts as big as the page.
    if (FRoomFromPage) {
        // Millimetres in one shown unit. A page of 21000 by 29700 mm goes in as 21 and 29.7 when
        // metres are checked, and unchanged when millimetres are. Reading the unit before this
        // point would be too early, as the block above may switch it.
        const double u = UnitsRadioGroup->checkedId() == 1 ? 1000 : 1;
        RoomWSpinEdit->setValue(FRoomWidthMm / u);
        RoomHSpinEdit->setValue(FRoomHeightMm / u);
        FRoomFromPage = false;
    }
    // The page may still be narrow before its first layout, so 500 is the least width counted: a
    // page 300 wide gives buttons of 470, one 800 wide gives 770.
    const int width = std::max(AssistPage1->width(), 500) - kCategoryButtonMargin;
    RoomCategoryButton->setFixedWidth(width);
    WorkstationCategoryButton->setFixedWidth(width);
    // The wizard opens on the page of its mode, with the first page behind it.
    restart();
    // next() asks nextId(), which reads Mode. Restarting resets registered wizard fields, and no
    // control here is registered as one, so the choices from the last showing survive.
    next();
    // Done on each showing, since libraries may have been opened or closed since the last one.
    RefreshSymbolButtons();
}

// Replaces QWizard's order by id, which would lead from the room page (1) on to the workstation
// page (2). Returning -1 makes either of them a final page, so the wizard offers Finish there
// instead of Next.
int TDrawAssistDlg::nextId() const
{
    if (currentId() == kCategoryPage)
        return Mode == 0 ? kRoomPage : kWorkstationPage;
    return -1;
}

// QWizard reports -1 while it has no current page, as it does during restart(), and that is
// treated like the first page.
void TDrawAssistDlg::DrawAssistChange(int pageId)
{
    // Once the page of the mode is reached the wizard is complete: what closes it then is
    // "Zamknij", beside "Zakończ", which draws.
    setButtonText(QWizard::CancelButton, pageId == kCategoryPage || pageId < 0 ? QStringLiteral("Anuluj")
                                                                               : QStringLiteral("Zamknij"));
}

void TDrawAssistDlg::CategoryButtonsAssistCategories0Items0Click()
{
    // Mode has to change before next(), because next() calls nextId() and that branches on it.
    Mode = 0;
    next();
}

void TDrawAssistDlg::CategoryButtonsAssistCategories0Items1Click()
{
    Mode = 1;
    next();
}

// Reached from the Finish button. Leaving out the base call is what keeps the wizard open with its
// settings after a failed drawing.
void TDrawAssistDlg::accept()
{
    if (DrawAssistCompleted())
        QWizard::accept();
}

bool TDrawAssistDlg::DrawAssistCompleted()
{
    // TargetWindow is a QPointer and turns null when the window is destroyed. With no window there
    // is nothing to draw on, and true lets the wizard close without a message.
    TMDICADChild* child = TargetWindow;
    if (!child)
        return true;
    TDrawAssistResult result;
    {
        // The inner block ends the life of the busy object before a message is shown, which is why
        // result is declared outside it.
        const TBusyCursor busy;
        // Calling an empty std::function throws, so an unset Libraries is passed on as an empty
        // list.
        result = Mode == 0 ? DrawAssistRoom(*child, Libraries ? Libraries() : std::vector<TLibManager*>(), RoomOptions())
                           : DrawAssistWorkstation(*child, WorkstationOptions());
    }
    // An error and missing symbols are handled differently: the error returns false and the wizard
    // stays open, while missing names are only listed, because the rest has been drawn and the
    // wizard may close.
    if (!result.Error.isEmpty()) {
        CurrentPrompter().ShowError(this, ApplicationTitle(), result.Error);
        return false;
    }
    if (!result.Missing.isEmpty())
        CurrentPrompter().Inform(this, ApplicationTitle(),
                                 QStringLiteral("Narysowano bez części symboli:\n") + result.Missing.join(QLatin1Char('\n')));
    return true;
}

// The sizes are passed as typed, with Metres telling their unit, so 6 with Metres set means 6 m
// and without it 6 mm. Whoever uses the struct has to look at both.
TRoomOptions TDrawAssistDlg::RoomOptions() const
{
    TRoomOptions o;
    o.RoomW = RoomWSpinEdit->value();
    o.RoomH = RoomHSpinEdit->value();
    o.Metres = UnitsRadioGroup->checkedId() == 1;
    o.AlignToGrid = AlighGridCheckBox->isChecked();
    o.Contour = CheckBoxContour->isChecked();
    // checkedId() gives -1 when no button is checked. Just the two ids tested below are cast, so a
    // stray number never becomes a TWallStyle.
    const int walls = WallsRadioGroup->checkedId();
    // No choice draws as the rectangle does.
    o.Walls = walls == int(TWallStyle::Polyline) || walls == int(TWallStyle::Lines) ? TWallStyle(walls)
                                                                                     : TWallStyle::Rectangle;
    o.Group = GroupCheckBox->isChecked();
    o.Sockets = CheckBoxGniazda->isChecked();
    o.SocketCount = SpinEditGniazda->value();
    o.Socket = Gniazdo;
    o.Lamps = CheckBoxLamps->isChecked();
    o.LampsX = SpinHCountLamp->value();
    o.LampsY = SpinVCountLamp->value();
    o.Lamp = Lampa;
    return o;
}

TWorkstationOptions TDrawAssistDlg::WorkstationOptions() const
{
    TWorkstationOptions o;
    o.Draw = CheckBoxTaskArea->isChecked();
    o.Background = TloSpinEdit->value();
    o.Surroundings = OtoczenieSpinEdit->value();
    o.TaskW = ZadanieWSpinEdit->value();
    o.TaskH = ZadanieHSpinEdit->value();
    // The order is outermost first: background, surroundings, task. The colours come from the
    // stored property and not from the palette, so a system colour is passed on as such.
    o.Colors = {PanelColor(PanelTlo), PanelColor(PanelOtoczenie), PanelColor(PanelZadanie)};
    return o;
}

TColor TDrawAssistDlg::PanelColor(const QFrame* panel) const
{
    // The property is written when the panel is made. On a frame without it, toInt() would give 0.
    return TColor(panel->property(kColorProperty).toInt());
}

// Keeps two colours for a panel: the TColor that PanelColor() returns for the drawing, and the one
// painted on screen. For clInfoBk the property holds clInfoBk itself while the palette gets the
// tool-tip base of this desktop.
void TDrawAssistDlg::SetPanelColor(QFrame* panel, TColor color)
{
    panel->setProperty(kColorProperty, int(color));
    // The system colours as this desktop shows them: the window's tool-tip and base colours.
    QColor shown;
    if (color == clInfoBk)
        shown = palette().color(QPalette::ToolTipBase);
    else if (color == clWindow)
        shown = palette().color(QPalette::Base);
    else
        shown = ToQColor(color);
    // Works on a copy of the panel's palette and changes the Window role alone. As each panel sets
    // that role itself, recolouring an outer panel does not spread into the ones nested in it.
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, shown);
    panel->setPalette(pal);
}

// The question starts from the colour on screen. After a pick the panel stores the TColor made
// from it, so a panel that stood for a system colour no longer does, even if the same shade was
// confirmed. Cancelling changes nothing and keeps the system colour.
void TDrawAssistDlg::PanelDblClick(QFrame* panel)
{
    if (!panel)
        return;
    const QColor current = panel->palette().color(QPalette::Window);
    std::optional<QColor> chosen;
    if (AskColor) {
        chosen = AskColor(this, current);
    } else {
        // The colour dialog returns an invalid colour when cancelled, which leaves chosen empty.
        const QColor c = QColorDialog::getColor(current, this, QStringLiteral("Kolor obszaru"));
        if (c.isValid())
            chosen = c;
    }
    // The second test covers an AskColor that returns a value holding an invalid colour.
    if (chosen && chosen->isValid())
        SetPanelColor(panel, FromQColor(*chosen));
}

// Receives the events of the three panels, since the wizard was installed as their filter in
// BuildWorkstationPage().
bool TDrawAssistDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        for (QFrame* panel : {PanelTlo, PanelOtoczenie, PanelZadanie})
            if (watched == panel) {
                PanelDblClick(panel);
                // True ends the event here. Passed on, an unhandled double click would climb to
                // the enclosing panel and ask for a second colour.
                return true;
            }
    return QWizard::eventFilter(watched, event);
}

// AskSymbol replaces the picker entirely when set. Otherwise the picker opens on the present
// choice, and choice is written only after OK, so a cancel or a missing picker leaves it as it was
// and returns false.
bool TDrawAssistDlg::PickSymbol(TAssistSymbol& choice)
{
    if (AskSymbol)
        return AskSymbol(choice);
    if (!SelectSymbolDlg)
        return false;
    SelectSymbolDlg->SelectedLibFile = choice.LibFile;
    SelectSymbolDlg->SelectedSymbol = choice.Name;
    if (SelectSymbolDlg->exec() != QDialog::Accepted)
        return false;
    choice = {SelectSymbolDlg->SelectedLibFile, SelectSymbolDlg->SelectedSymbol};
    return true;
}

// A picked symbol also switches its drawing on. The buttons are refreshed after a cancel too.
void TDrawAssistDlg::GniazdoSelectSymbolBtnClick()
{
    if (PickSymbol(Gniazdo))
        CheckBoxGniazda->setChecked(true);
    RefreshSymbolButtons();
}

void TDrawAssistDlg::LampaSelectSymbolBtnClick()
{
    if (PickSymbol(Lampa))
        CheckBoxLamps->setChecked(true);
    RefreshSymbolButtons();
}

// Any change of a count ticks its box, a change to 0 included, so a box the user cleared comes
// back with the next change.
void TDrawAssistDlg::SpinEditGniazdaChange() { CheckBoxGniazda->setChecked(true); }
void TDrawAssistDlg::SpinHCountLampChange() { CheckBoxLamps->setChecked(true); }
void TDrawAssistDlg::SpinVCountLampChange() { CheckBoxLamps->setChecked(true); }

void TDrawAssistDlg::RefreshSymbolButtons()
{
    RefreshSymbolButton(GniazdoSelectSymbolBtn, Gniazdo, GniazdoImageList);
    RefreshSymbolButton(LampaSelectSymbolBtn, Lampa, LampaImageList);
}

// The caption is written whether or not the library is open. The old icon and picture are cleared
// first, so a choice that cannot be drawn does not keep the picture of the one before it.
void TDrawAssistDlg::RefreshSymbolButton(QToolButton* button, const TAssistSymbol& choice, QPixmap& picture)
{
    button->setText(LibDisplayName(choice.LibFile) + QStringLiteral(" / ") + choice.Name);
    button->setIcon(QIcon());
    picture = QPixmap();
    const QColor blank = palette().color(QPalette::Base);
    // Null entries are passed over. The loop does not stop at a match, so if several open
    // libraries compare equal to the path, the last one that draws the symbol supplies the
    // picture.
    for (TLibManager* lib : Libraries ? Libraries() : std::vector<TLibManager*>()) {
        if (!lib || QString::localeAwareCompare(lib->LibFileName(), choice.LibFile) != 0)
            continue;
        bool drawn = false;
        // drawn reports whether the symbol was rendered, and the returned pixmap is used on no
        // other sign.
        QPixmap p = RenderLibEntryIcon(*lib, choice.Name, kSymbolPictureSize, clWindow, blank, drawn);
        // A symbol the library no longer holds shows its name alone.
        if (drawn)
            picture = p;
    }
    if (!picture.isNull())
        button->setIcon(QIcon(picture));
}

} // namespace tarvok
