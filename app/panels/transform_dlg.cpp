/*
 * Builds the transform form in code, feeds what the user enters into a TTransformModel and shows
 * the model's answer in the four number boxes. Prepare loads the current size before a showing;
 * after that an edit goes through SpinEditChange to the model and comes back through ShowModel
 * with the boxes' signals blocked. OK turns the model's percentages into FScale and closes the
 * dialog only if they are accepted. ScaleX, ScaleY and ReferenceItem then give the result.
 */
#include "app/panels/transform_dlg.h"

#include "app/frame/help_topics.h"
#include "app/panels/dialog_buttons.h"
#include "platform/ui/prompter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvok {

namespace {

constexpr int kTransformHelpTopic = 4040;

QDoubleSpinBox* SpinEdit(QWidget* parent, const char* name, double maximum)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The lower bound of 0 keeps negative sizes out. The single decimal set below stays for the
    // percentage boxes, while ShowModel changes it for the size boxes.
    box->setRange(0, maximum);
    box->setSingleStep(1);
    box->setDecimals(1);
    return box;
}

} // namespace

TTransformDlg::TTransformDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TransformDlg"));
    setWindowTitle(QStringLiteral("Transformacja"));

    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    page->setObjectName(QStringLiteral("SizeTabSheet"));
    tabs->addTab(page, QStringLiteral("Rozmiar"));

    auto* current = new QGroupBox(QStringLiteral("Aktualny rozmiar: "), page);
    CurrentSizeLabel = new QLabel(current);
    CurrentSizeLabel->setObjectName(QStringLiteral("CurrentSizeLabel"));
    // Shows the drawing scale; the sizes are always given at that scale.
    UseRatioCheckBox = new QCheckBox(current);
    UseRatioCheckBox->setObjectName(QStringLiteral("UseRatioCheckBox"));
    auto* currentLayout = new QVBoxLayout(current);
    currentLayout->addWidget(CurrentSizeLabel);
    currentLayout->addWidget(UseRatioCheckBox);

    SizeRadioBtn = new QRadioButton(QStringLiteral("&Nowy rozmiar:"), page);
    SizeRadioBtn->setObjectName(QStringLiteral("SizeRadioBtn"));
    // The unit buttons get a parent of their own. Radio buttons exclude each other within one
    // parent, so mm and m form one pair, and the size and percentage buttons, both children of the
    // page, form another.
    UnitsRadioGroup = new QGroupBox(page);
    UnitsRadioGroup->setObjectName(QStringLiteral("UnitsRadioGroup"));
    UnitMmRadio = new QRadioButton(QStringLiteral("mm"), UnitsRadioGroup);
    UnitMRadio = new QRadioButton(QStringLiteral("m"), UnitsRadioGroup);
    // The initial states are set before any signal is connected, so no handler runs for them. They
    // match the model's own defaults: millimetres and proportional.
    UnitMmRadio->setChecked(true);
    auto* unitsLayout = new QHBoxLayout(UnitsRadioGroup);
    unitsLayout->addWidget(UnitMmRadio);
    unitsLayout->addWidget(UnitMRadio);
    NewSizeWSpinEdit = SpinEdit(page, "NewSizeWSpinEdit", 1000000);
    NewSizeHSpinEdit = SpinEdit(page, "NewSizeHSpinEdit", 1000000);

    PercentRadioBtn = new QRadioButton(QStringLiteral("Nowy &rozmiar jak procent oryginału:"), page);
    PercentRadioBtn->setObjectName(QStringLiteral("PercentRadioBtn"));
    PercentRadioBtn->setChecked(true);
    PercentWSpinEdit = SpinEdit(page, "PercentWSpinEdit", 1000);
    PercentHSpinEdit = SpinEdit(page, "PercentHSpinEdit", 1000);

    AspectRatioCheckBox = new QCheckBox(QStringLiteral("&Proporcjonalnie"), page);
    AspectRatioCheckBox->setObjectName(QStringLiteral("AspectRatioCheckBox"));
    AspectRatioCheckBox->setChecked(true);

    RelPointRadioGroup = new QGroupBox(QStringLiteral("Punkt &odniesienia: "), page);
    RelPointRadioGroup->setObjectName(QStringLiteral("RelPointRadioGroup"));
    RelPointButtons = new QButtonGroup(this);
    auto* pointsLayout = new QGridLayout(RelPointRadioGroup);
    for (int item = 0; item < kReferencePointCount; ++item) {
        auto* button = new QRadioButton(RelPointRadioGroup);
        button->setObjectName(QStringLiteral("RelPoint%1").arg(item));
        // The id is the item number TransformReferencePoint takes, so both must use the same
        // order. Item 5 lands in row 2, column 1, which is the bottom-centre point.
        RelPointButtons->addButton(button, item);
        // Three columns, filled top to bottom.
        pointsLayout->addWidget(button, item % 3, item / 3);
    }
    RelPointButtons->button(0)->setChecked(true);

    auto* grid = new QGridLayout(page);
    grid->addWidget(current, 0, 0, 1, 4);
    grid->addWidget(SizeRadioBtn, 1, 0, 1, 2);
    grid->addWidget(UnitsRadioGroup, 1, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Szerokość:"), page), 2, 0);
    grid->addWidget(NewSizeWSpinEdit, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Wysokość:"), page), 2, 2);
    grid->addWidget(NewSizeHSpinEdit, 2, 3);
    grid->addWidget(PercentRadioBtn, 3, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Szerokość:"), page), 4, 0);
    auto* pw = new QHBoxLayout;
    pw->addWidget(PercentWSpinEdit);
    pw->addWidget(new QLabel(QStringLiteral("%"), page));
    grid->addLayout(pw, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Wysokość:"), page), 4, 2);
    auto* ph = new QHBoxLayout;
    ph->addWidget(PercentHSpinEdit);
    ph->addWidget(new QLabel(QStringLiteral("%"), page));
    grid->addLayout(ph, 4, 3);
    grid->addWidget(AspectRatioCheckBox, 5, 0, 1, 2);
    grid->addWidget(RelPointRadioGroup, 6, 0, 1, 4);

    const TDialogButtons buttons =
        MakeDialogButtons(this, QStringLiteral("Ok"), QStringLiteral("Zamknij"), QStringLiteral("Pomo&c"), kTransformHelpTopic);
    OKBtn = buttons.OK;
    CancelBtn = buttons.Cancel;
    HelpBtn = buttons.Help;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons.Row);

    // Connecting one button of each exclusive pair is enough, since choosing either button toggles
    // both.
    connect(SizeRadioBtn, &QRadioButton::toggled, this, [this] { SizeRadioBtnClick(); });
    connect(UnitMmRadio, &QRadioButton::toggled, this, [this] { UnitsRadioGroupClick(); });
    connect(AspectRatioCheckBox, &QCheckBox::toggled, this, [this](bool on) { FModel.SetProportional(on); });
    // valueChanged also fires while the user types, so the other boxes follow each keystroke that
    // changes the value.
    for (QDoubleSpinBox* box : {NewSizeWSpinEdit, NewSizeHSpinEdit, PercentWSpinEdit, PercentHSpinEdit}) {
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, box] { SpinEditChange(box); });
        box->installEventFilter(this);
    }
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    // No toggled signal has fired yet, so the first enabling is done by hand: percentages open,
    // sizes and units disabled.
    SizeRadioBtnClick();
}

void TTransformDlg::Prepare(float currentWidth, float currentHeight, double ratio)
{
    // Drops the factors of the last accepted showing, so a cancelled dialog reports 1 and 1.
    FScale = {};
    FModel.SetProportional(AspectRatioCheckBox->isChecked());
    // The unit must be set before Reset, which divides by its factor: 2500 mm with metres chosen
    // starts the width box at 2.5.
    FModel.SetUnit(UnitMRadio->isChecked() ? TTransformUnit::Metres : TTransformUnit::Millimetres);
    FModel.Reset(currentWidth, currentHeight);
    UseRatioCheckBox->setText(QString::asprintf("Uwzględnij podziałke rysunku 1:%.0f", ratio));
    CurrentSizeLabel->setText(FModel.SizeText());
    ShowModel();
    SizeRadioBtnClick();
}

int TTransformDlg::ReferenceItem() const { return RelPointButtons->checkedId(); }

void TTransformDlg::SizeRadioBtnClick()
{
    const bool bySize = SizeRadioBtn->isChecked();
    NewSizeWSpinEdit->setEnabled(bySize);
    NewSizeHSpinEdit->setEnabled(bySize);
    UnitsRadioGroup->setEnabled(bySize);
    PercentWSpinEdit->setEnabled(!bySize);
    PercentHSpinEdit->setEnabled(!bySize);
    QDoubleSpinBox* first = bySize ? NewSizeWSpinEdit : PercentWSpinEdit;
    // During construction and before the dialog is shown the box is not visible, and the focus is
    // left as it is.
    if (first->isVisible())
        first->setFocus();
}

void TTransformDlg::SpinEditChange(QDoubleSpinBox* box)
{
    // The model takes the value as the box holds it, rounded to the box's decimals, and works out
    // the other fields from it.
    const double v = box->value();
    if (box == PercentWSpinEdit)
        FModel.SetPercentWidth(v);
    else if (box == PercentHSpinEdit)
        FModel.SetPercentHeight(v);
    else if (box == NewSizeWSpinEdit)
        FModel.SetWidth(v);
    else
        FModel.SetHeight(v);
    ShowModel();
}

void TTransformDlg::UnitsRadioGroupClick()
{
    // Switching units keeps the percentages and only restates the sizes, so the wanted scale does
    // not change.
    FModel.SetUnit(UnitMRadio->isChecked() ? TTransformUnit::Metres : TTransformUnit::Millimetres);
    CurrentSizeLabel->setText(FModel.SizeText());
    ShowModel();
}

void TTransformDlg::ShowModel()
{
    // The boxes show the model; writing them must not feed back into it.
    const QSignalBlocker b1(NewSizeWSpinEdit), b2(NewSizeHSpinEdit), b3(PercentWSpinEdit), b4(PercentHSpinEdit);
    // The decimals go first because a spin box rounds a value to its current decimals: 2.512 m set
    // while one decimal is in force would be kept as 2.5.
    NewSizeWSpinEdit->setDecimals(FModel.Decimals());
    NewSizeHSpinEdit->setDecimals(FModel.Decimals());
    NewSizeWSpinEdit->setValue(FModel.Width());
    NewSizeHSpinEdit->setValue(FModel.Height());
    // A box rounds and clamps what it shows, but the model keeps the full value. A width of 100 mm
    // out of 300 mm shows as 33.3 while the model holds 33.333...
    PercentWSpinEdit->setValue(FModel.PercentWidth());
    PercentHSpinEdit->setValue(FModel.PercentHeight());
}

void TTransformDlg::OKBtnClick()
{
    // The percentages hold the wanted size whichever way it was entered.
    FScale = CheckTransformScale(FModel.PercentWidth(), FModel.PercentHeight(), FModel.CurrentWidth(),
                                 FModel.CurrentHeight());
    // On refusal both factors are 1 and the dialog stays open with the entered values, so the user
    // can correct them.
    if (!FScale.Ok()) {
        CurrentPrompter().ShowError(this, windowTitle(), FScale.Error);
        return;
    }
    accept();
}

void TTransformDlg::HelpBtnClick()
{
    ShowHelpTopic(this, kTransformHelpTopic);
}

bool TTransformDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a box selects its whole text, so typing replaces the value.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QDoubleSpinBox*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    // The event is only watched here, so the box still receives it and handles its focus as usual.
    return QDialog::eventFilter(watched, event);
}

} // namespace tarvok
