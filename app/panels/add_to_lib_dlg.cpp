/*
 * Builds the modal dialog for adding a symbol to a library and guards its OK button. The answers
 * live in the widgets alone: SetLibraries and SetSizeKind fill them, SelectedLibFile and SizeKind
 * read them back. OK runs accept, which closes only when FormCloseQuery agrees, while cancel goes
 * straight to reject. The arrow buttons move the choice in the library list by one line.
 */
#include "app/panels/add_to_lib_dlg.h"

#include "app/frame/app_title.h"
#include "app/frame/help_topics.h"
#include "app/panels/dialog_buttons.h"
#include "app/panels/name_rules.h"
#include "platform/ui/prompter.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvok {

// The constructor does not set this pointer, so the code that creates the dialog has to; the
// destructor clears it.
TAddToLibDlg* AddToLibDlg = nullptr;

// Every widget gets a Qt parent inside the dialog, so the public pointers stay owned by the dialog
// and must not be deleted by hand.
TAddToLibDlg::TAddToLibDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AddToLibDlg"));
    setWindowTitle(QStringLiteral("Dodawanie symbolu do biblioteki"));
    setModal(true);

    auto* nameGroup = new QGroupBox(QStringLiteral("Nazwa symbolu: "), this);
    SymbolNameEdit = new QLineEdit(nameGroup);
    SymbolNameEdit->setObjectName(QStringLiteral("SymbolNameEdit"));
    (new QVBoxLayout(nameGroup))->addWidget(SymbolNameEdit);

    SizeRadioGroup = new QGroupBox(QStringLiteral("Rozmiar symbolu: "), this);
    SizeRadioGroup->setObjectName(QStringLiteral("SizeRadioGroup"));
    SizeButtons = new QButtonGroup(SizeRadioGroup);
    auto* sizeLayout = new QGridLayout(SizeRadioGroup);
    const QString sizeNames[] = {QStringLiteral("Standardowy"), QStringLiteral("Rzeczywisty")};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(sizeNames[i], SizeRadioGroup);
        // The loop index becomes the button's id, which SizeKind and SetSizeKind depend on;
        // reordering sizeNames would swap the meaning of 0 and 1.
        SizeButtons->addButton(radio, i);
        sizeLayout->addWidget(radio, 0, i);
    }
    // One size is checked from the start, and the exclusive group then keeps exactly one checked.
    SizeButtons->button(0)->setChecked(true);

    auto* libGroup = new QGroupBox(QStringLiteral("Dodaj do biblioteki: "), this);
    SelectLibListBox = new QListWidget(libGroup);
    SelectLibListBox->setObjectName(QStringLiteral("SelectLibListBox"));
    SelectLibListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    UpSpeedButton = new QToolButton(libGroup);
    UpSpeedButton->setObjectName(QStringLiteral("UpSpeedButton"));
    UpSpeedButton->setText(QStringLiteral("W górę"));
    UpSpeedButton->setArrowType(Qt::UpArrow);
    // With an arrow type set the button draws the arrow instead of its text, so the tooltip
    // carries the caption.
    UpSpeedButton->setToolTip(UpSpeedButton->text());
    DownSpeedButton = new QToolButton(libGroup);
    DownSpeedButton->setObjectName(QStringLiteral("DownSpeedButton"));
    DownSpeedButton->setText(QStringLiteral("W dół"));
    DownSpeedButton->setArrowType(Qt::DownArrow);
    DownSpeedButton->setToolTip(DownSpeedButton->text());
    auto* arrows = new QVBoxLayout;
    arrows->addWidget(UpSpeedButton);
    arrows->addWidget(DownSpeedButton);
    arrows->addStretch();
    auto* libLayout = new QHBoxLayout(libGroup);
    libLayout->addWidget(SelectLibListBox, 1);
    libLayout->addLayout(arrows);

    const TDialogButtons buttons =
        MakeDialogButtons(this, QStringLiteral("OK"), QStringLiteral("Anuluj"), QStringLiteral("Pomo&c"), kHelpTopic);
    OKBtn = buttons.OK;
    CancelBtn = buttons.Cancel;
    HelpBtn = buttons.Help;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameGroup);
    layout->addWidget(SizeRadioGroup);
    layout->addWidget(libGroup, 1);
    // The row comes without a parent; adding it here hands it over to the dialog's layout.
    layout->addLayout(buttons.Row);
    setFixedSize(520, 400);

    connect(UpSpeedButton, &QToolButton::clicked, this, [this] { UpSpeedButtonClick(); });
    connect(DownSpeedButton, &QToolButton::clicked, this, [this] { DownSpeedButtonClick(); });
    // Connected to the override and not to QDialog::accept, so the checks run before the dialog
    // can close.
    connect(OKBtn, &QPushButton::clicked, this, &TAddToLibDlg::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

TAddToLibDlg::~TAddToLibDlg()
{
    // The test keeps the destruction of another instance from clearing a pointer that refers to a
    // dialog still in use.
    if (AddToLibDlg == this)
        AddToLibDlg = nullptr;
}

// An id other than 1, including the -1 of a group with nothing checked, counts as the standard
// size.
int TAddToLibDlg::SizeKind() const { return SizeButtons->checkedId() == 1 ? 1 : 0; }

// A kind other than 0 selects the actual size, so the lookup by id never misses.
void TAddToLibDlg::SetSizeKind(int kind) { SizeButtons->button(kind == 0 ? 0 : 1)->setChecked(true); }

void TAddToLibDlg::SetLibraries(const QStringList& paths, const QString& selected)
{
    SelectLibListBox->clear();
    SelectLibListBox->addItems(paths);
    SelectLibListBox->clearSelection();
    // A path not in the list has index -1, which leaves no current line. The comparison is exact,
    // with regard to case, and of equal paths the first is taken.
    SelectLibListBox->setCurrentRow(int(paths.indexOf(selected)));
}

QString TAddToLibDlg::SelectedLibFile() const
{
    const QListWidgetItem* item = SelectLibListBox->currentItem();
    // Ctrl+click can deselect the current line while it stays current, so being current is not
    // enough to count as chosen.
    return item && item->isSelected() ? item->text() : QString();
}

void TAddToLibDlg::UpSpeedButtonClick()
{
    const int row = SelectLibListBox->currentRow();
    // Nothing happens on the top line or when no line is chosen.
    if (row > 0 && !SelectedLibFile().isEmpty())
        SelectLibListBox->setCurrentRow(row - 1);
}

void TAddToLibDlg::DownSpeedButtonClick()
{
    const int row = SelectedLibFile().isEmpty() ? -1 : SelectLibListBox->currentRow();
    if (row + 1 < SelectLibListBox->count())
        SelectLibListBox->setCurrentRow(row + 1);
}

// Checks the library first and the name second, and reports just the first problem found. A
// refused name also gets the focus back, ready for correction.
bool TAddToLibDlg::FormCloseQuery()
{
    if (SelectedLibFile().isEmpty()) {
        CurrentPrompter().ShowError(this, ApplicationTitle(), QStringLiteral("Wybierz bibliotekę docelową!"));
        return false;
    }
    if (const QString problem = SymbolNameProblem(SymbolNameEdit->text()); !problem.isEmpty()) {
        CurrentPrompter().ShowError(this, ApplicationTitle(), problem);
        SymbolNameEdit->setFocus();
        return false;
    }
    return true;
}

// A refused check returns without calling the base, so the dialog stays open with its entries
// untouched.
void TAddToLibDlg::accept()
{
    if (FormCloseQuery())
        QDialog::accept();
}

void TAddToLibDlg::HelpBtnClick() { ShowHelpTopic(this, kHelpTopic); }

void TAddToLibDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the screen, wherever the main window stands.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = frameGeometry();
        // The frame with its title bar is centred, not just the client area; move() takes the
        // frame's corner too, so the two agree.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    SymbolNameEdit->setFocus();
    // The whole name is selected at each showing, so typing replaces whatever name is there.
    SymbolNameEdit->selectAll();
}

} // namespace tarvok
