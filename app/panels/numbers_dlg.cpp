/*
 * Lets the user choose how the selected symbols are numbered, and numbers them on OK. SetOptions
 * loads the choices, changes to the format refresh a sample text, and Options reads the choices
 * back. Symbols is the shared working list: its size is shown when the dialog appears, and OK
 * sorts it, assigns the designations and writes them to the drawing. The two pick buttons only end
 * the dialog with their own result codes, leaving the picking to the caller.
 */
#include "app/panels/numbers_dlg.h"

#include "app/frame/app_title.h"
#include "app/frame/help_topics.h"
#include "app/panels/dialog_buttons.h"
#include "app/panels/dialog_parts.h"
#include "app/panels/numbers_format.h"
#include "app/panels/numbers_order.h"
#include "platform/ui/prompter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvok {

namespace {

constexpr int kNumbersHelpTopic = 4020;

// setRange also pulls the starting value into the range, so a box for 1 to 20 starts at 1 instead
// of 0.
QSpinBox* SpinEdit(QWidget* parent, const char* name, int lo, int hi)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(lo, hi);
    return box;
}

// The pick buttons close the dialog: Enter in an edit must not press one of them.
QPushButton* Button(QWidget* parent, const QString& caption, const char* name)
{
    QPushButton* button = DialogButton(parent, caption, name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TNumbersDlg::TNumbersDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NumbersDlg"));
    setWindowTitle(QStringLiteral("Numerowanie"));

    auto* selected = new QGroupBox(QStringLiteral("Symbole wybrane do numerowania"), this);
    SelectedLabel = new QLabel(selected);
    SelectedLabel->setObjectName(QStringLiteral("SelectedLabel"));
    (new QVBoxLayout(selected))->addWidget(SelectedLabel);

    MethodRadioGroup = new QGroupBox(QStringLiteral("Sposób numerowania"), this);
    MethodRadioGroup->setObjectName(QStringLiteral("MethodRadioGroup"));
    MethodButtons = new QButtonGroup(this);
    auto* methodLayout = new QVBoxLayout(MethodRadioGroup);
    // The position in this array is the button's id, which Options returns as Method and
    // SortForNumbering receives. Reordering the captions would change the meaning of stored
    // options.
    const QString methods[] = {QStringLiteral("Wierszami"), QStringLiteral("Kolumnami"),
                               QStringLiteral("Według kolejności zaznaczania"), QStringLiteral("Dookoła")};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(methods[i], MethodRadioGroup);
        MethodButtons->addButton(radio, i);
        methodLayout->addWidget(radio);
    }

    MethodDirectionRadioGroup = new QGroupBox(QStringLiteral("Kierunek"), this);
    MethodDirectionRadioGroup->setObjectName(QStringLiteral("MethodDirectionRadioGroup"));
    DirectionButtons = new QButtonGroup(this);
    auto* directionLayout = new QVBoxLayout(MethodDirectionRadioGroup);
    // The buttons get no caption here, because the wording of the two directions depends on the
    // method; MethodRadioGroupChange fills it in.
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(MethodDirectionRadioGroup);
        DirectionButtons->addButton(radio, i);
        directionLayout->addWidget(radio);
    }

    // Shown only while the fourth method, id 3, is chosen.
    ClockPointsGroupBox = new QGroupBox(QStringLiteral("Parametry obrotu"), this);
    ClockPointsGroupBox->setObjectName(QStringLiteral("ClockPointsGroupBox"));
    ClockCenterButton = Button(ClockPointsGroupBox, QStringLiteral("Punkt środkowy"), "ClockCenterButton");
    ClockFirstButton = Button(ClockPointsGroupBox, QStringLiteral("Pierwszy symbol"), "ClockFirstButton");
    auto* clockLayout = new QVBoxLayout(ClockPointsGroupBox);
    clockLayout->addWidget(ClockCenterButton);
    clockLayout->addWidget(ClockFirstButton);

    auto* format = new QGroupBox(QStringLiteral("Format"), this);
    FormatPrefixEdit = new QLineEdit(format);
    FormatPrefixEdit->setObjectName(QStringLiteral("FormatPrefixEdit"));
    FormatSufixEdit = new QLineEdit(format);
    FormatSufixEdit->setObjectName(QStringLiteral("FormatSufixEdit"));
    FormatStartSpinEdit = SpinEdit(format, "FormatStartSpinEdit", 0, 10000);
    // A negative step counts down: start 10 with step -2 gives 10, 8, 6.
    FormatStepSpinEdit = SpinEdit(format, "FormatStepSpinEdit", -10000, 10000);
    SampleEdit = new QLineEdit(format);
    SampleEdit->setObjectName(QStringLiteral("SampleEdit"));
    SampleEdit->setReadOnly(true);
    auto* formatLayout = new QGridLayout(format);
    formatLayout->addWidget(new QLabel(QStringLiteral("Prefiks"), format), 0, 0);
    formatLayout->addWidget(FormatPrefixEdit, 0, 1);
    formatLayout->addWidget(new QLabel(QStringLiteral("Zacznij od"), format), 0, 2);
    formatLayout->addWidget(FormatStartSpinEdit, 0, 3);
    formatLayout->addWidget(new QLabel(QStringLiteral("Sufiks"), format), 1, 0);
    formatLayout->addWidget(FormatSufixEdit, 1, 1);
    formatLayout->addWidget(new QLabel(QStringLiteral("Krok"), format), 1, 2);
    formatLayout->addWidget(FormatStepSpinEdit, 1, 3);
    formatLayout->addWidget(new QLabel(QStringLiteral("Przykład"), format), 2, 0);
    formatLayout->addWidget(SampleEdit, 2, 1, 1, 3);

    auto* zeros = new QGroupBox(QStringLiteral("Zera wiodące"), this);
    LeadingZerosCheckBox = new QCheckBox(QStringLiteral("Ilość miejsc"), zeros);
    LeadingZerosCheckBox->setObjectName(QStringLiteral("LeadingZerosCheckBox"));
    LeadingZerosSpinEdit = SpinEdit(zeros, "LeadingZerosSpinEdit", 1, 20);
    auto* zerosLayout = new QHBoxLayout(zeros);
    zerosLayout->addWidget(LeadingZerosCheckBox);
    zerosLayout->addWidget(LeadingZerosSpinEdit);
    zerosLayout->addStretch();

    NumbersEmptyCheckBox = new QCheckBox(QStringLiteral("Numeruj obiekty bez opisu"), this);
    NumbersEmptyCheckBox->setObjectName(QStringLiteral("NumbersEmptyCheckBox"));

    const TDialogButtons buttons =
        MakeDialogButtons(this, QStringLiteral("Ok"), QStringLiteral("Anuluj"), QStringLiteral("Pomo&c"), kNumbersHelpTopic);
    OKBtn = buttons.OK;
    CancelBtn = buttons.Cancel;
    HelpBtn = buttons.Help;

    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(MethodRadioGroup);
    auto* directionColumn = new QVBoxLayout;
    directionColumn->addWidget(MethodDirectionRadioGroup);
    directionColumn->addWidget(ClockPointsGroupBox);
    directionColumn->addStretch();
    methodRow->addLayout(directionColumn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(selected);
    layout->addLayout(methodRow);
    layout->addWidget(format);
    layout->addWidget(zeros);
    layout->addWidget(NumbersEmptyCheckBox);
    layout->addLayout(buttons.Row);

    // Changing the method toggles two buttons, the old one off and the new one on. Reacting only
    // to the one switched on updates the dialog once per change.
    connect(MethodButtons, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            MethodRadioGroupChange();
    });
    for (QLineEdit* edit : {FormatPrefixEdit, FormatSufixEdit}) {
        connect(edit, &QLineEdit::textChanged, this, [this] { FormatChange(); });
        SelectAllOnEntry(edit);
    }
    // These signals also fire when SetOptions changes a value, so the sample may be rebuilt
    // several times during loading; that costs only a text.
    for (QSpinBox* box : {FormatStartSpinEdit, FormatStepSpinEdit, LeadingZerosSpinEdit})
        connect(box, &QSpinBox::valueChanged, this, [this] { FormatChange(); });
    connect(LeadingZerosCheckBox, &QCheckBox::toggled, this, [this] { FormatChange(); });
    // Each pick button closes the dialog with its own code and leaves Symbols and the drawing
    // untouched.
    connect(ClockCenterButton, &QPushButton::clicked, this, [this] { done(kPickCentre); });
    connect(ClockFirstButton, &QPushButton::clicked, this, [this] { done(kPickFirstSymbol); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    // Cancel ends with 2, not with QDialog::Rejected, which is 0. A caller that tests for the
    // latter would miss it.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, kNumbersHelpTopic); });
    // Nothing has been toggled yet, so the direction captions, the first checked direction and the
    // sample have to be set up by hand.
    MethodRadioGroupChange();
    FormatChange();
}

// Method 7 comes in as 3 and -1 as 0. The spin boxes clamp in the same way: a start of 12000 shows
// as 10000 and 0 places as 1. Options then returns these adjusted values, not the stored ones.
void TNumbersDlg::SetOptions(const TNumbersOptions& o)
{
    // Stored values outside the controls' ranges come in at the nearest they can show.
    if (QAbstractButton* method = MethodButtons->button(std::clamp(o.Method, 0, 3)))
        method->setChecked(true);
    if (QAbstractButton* direction = DirectionButtons->button(std::clamp(o.Direction, 0, 1)))
        direction->setChecked(true);
    FormatPrefixEdit->setText(o.Prefix);
    FormatSufixEdit->setText(o.Sufix);
    FormatStartSpinEdit->setValue(o.Start);
    FormatStepSpinEdit->setValue(o.Step);
    LeadingZerosCheckBox->setChecked(o.LeadingZeros);
    LeadingZerosSpinEdit->setValue(o.Places);
    NumbersEmptyCheckBox->setChecked(o.Empty);
    // The signals fire only on a change, so options equal to what is already shown would refresh
    // nothing without these two calls.
    MethodRadioGroupChange();
    FormatChange();
}

// checkedId is -1 while no button is checked, as before SetOptions has chosen a method; that is
// returned as 0, the first choice.
TNumbersOptions TNumbersDlg::Options() const
{
    TNumbersOptions o;
    o.Method = std::max(MethodButtons->checkedId(), 0);
    o.Direction = std::max(DirectionButtons->checkedId(), 0);
    o.Prefix = FormatPrefixEdit->text();
    o.Sufix = FormatSufixEdit->text();
    o.Start = FormatStartSpinEdit->value();
    o.Step = FormatStepSpinEdit->value();
    // The raw box value is returned even when leading zeros are off, so the user's number of
    // places is kept for the next time. Places() is the one that turns it into 0.
    o.Places = LeadingZerosSpinEdit->value();
    o.LeadingZeros = LeadingZerosCheckBox->isChecked();
    o.Empty = NumbersEmptyCheckBox->isChecked();
    return o;
}

// The refresh runs at each show, so a dialog shown again after a pick displays the present state.
void TNumbersDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// The count is read from Symbols only here, so the list has to be filled before the dialog is
// shown.
void TNumbersDlg::FormShow()
{
    SelectedLabel->setText(QStringLiteral("Liczba wybranych symboli: %1").arg(Symbols.size()));
    MethodRadioGroupChange();
    FormatChange();
}

// Adapts the direction captions and the rotation group to the chosen method. The direction is kept
// by position: with the second button checked, the second stays checked under its new caption.
void TNumbersDlg::MethodRadioGroupChange()
{
    const int direction = DirectionButtons->checkedId();
    const int method = MethodButtons->checkedId();
    const std::array<QString, 2> items = NumbersDirectionItems(method);
    for (int i = 0; i < 2; ++i)
        DirectionButtons->button(i)->setText(items[size_t(i)]);
    ClockPointsGroupBox->setVisible(method == 3);
    // With no direction chosen yet the first is checked, so one of the two is checked from here
    // on.
    if (QAbstractButton* b = DirectionButtons->button(direction < 0 ? 0 : direction))
        b->setChecked(true);
}

// 0 stands for no leading zeros; the box itself cannot give 0, as its range starts at 1.
int TNumbersDlg::Places() const
{
    return LeadingZerosCheckBox->isChecked() ? LeadingZerosSpinEdit->value() : 0;
}

// Builds the sample from the controls with the same Places() value that OK uses, so both follow
// the same leading-zero setting.
void TNumbersDlg::FormatChange()
{
    SampleEdit->setText(NumbersSample(FormatPrefixEdit->text(), FormatStartSpinEdit->value(),
                                      FormatStepSpinEdit->value(), FormatSufixEdit->text(), Places()));
}

// Checks the range first, then sorts, assigns and writes. A refused range leaves the dialog open
// with the list and the drawing unchanged.
void TNumbersDlg::OKBtnClick()
{
    // Drawing is a callback asked at the moment of OK. When it is unset or gives null, the dialog
    // still closes with 1 but nothing is numbered.
    TMyCAD* cad = Drawing ? Drawing() : nullptr;
    if (!cad) {
        done(1);
        return;
    }
    const TNumbersOptions o = Options();
    // The controls' limits alone do not keep the numbers in an int: from 10000 in steps of 10000
    // the nth number is 10000 * n, which passes 2147483647 at the 214749th symbol.
    if (!NumbersFitRange(o.Start, o.Step, int64_t(Symbols.size()))) {
        CurrentPrompter().ShowError(this, ApplicationTitle(),
                                    QStringLiteral("Numery %1 symboli, od %2 co %3, wychodzą poza zakres liczb całkowitych.\n"
                                                   "Zmień początek lub krok.")
                                        .arg(Symbols.size())
                                        .arg(o.Start)
                                        .arg(o.Step));
        return;
    }
    // Sorting comes before assigning because the numbers have to follow the chosen method and
    // direction, not the order in which the list arrived.
    SortForNumbering(Symbols, o.Method, o.Direction);
    AssignDesignations(Symbols, o.Prefix, o.Start, o.Step, o.Sufix, Places());
    // Up to here only the working list has changed; this call takes the designations to the
    // drawing.
    WriteDesignations(*cad, Symbols);
    done(1);
}

} // namespace tarvok
