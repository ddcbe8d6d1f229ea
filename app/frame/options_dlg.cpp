/*
 * Builds the program options dialog and carries values between its controls and a TSettings. The
 * constructor makes the pages and then the buttons; FillFromSettings loads the controls, and
 * CopyToSettings writes them back, so a caller fills, runs the dialog and copies if it was
 * accepted. No control writes to the settings itself, which is why cancelling changes nothing in
 * them. The zoom is stored as a number but chosen from a list, and two free functions translate
 * between the two. The database page is built but kept hidden, and neither the filling nor the
 * copying touches its fields.
 */
#include "app/frame/options_dlg.h"

#include "app/frame/folder_edit.h"
#include "app/frame/help_topics.h"
#include "app/frame/settings.h"
#include "app/panels/dialog_buttons.h"
#include "app/panels/dialog_parts.h"
#include "platform/sys/paths.h"
#include "platform/ui/prompter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <cstdlib>

namespace tarvok {

namespace {

// Given to the button row and to HelpBtnClick alike, so both ask for the same topic.
constexpr int kOptionsHelpTopic = 6010;

struct TZoomItem {
    const char* Text;
    float Zoom; // the item also takes every zoom above the item before it
};
// Must stay in ascending order, because InitialZoomItemIndex takes the first item that is large
// enough. The combo box is filled from this table in the same order, so its index is also the
// index here.
constexpr std::array<TZoomItem, 7> kZoomItems = {{
    {"25%", 0.25f}, {"50%", 0.5f}, {"100%", 1.0f}, {"150%", 1.5f}, {"200%", 2.0f}, {"400%", 4.0f}, {"800%", 8.0f},
}};

// The float spin edit's large step (Page Up / Page Down) is one whole unit, two small steps.
class TPreviewScaleSpin : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    // Qt passes 10 steps for Page Up and Page Down. They are cut to 2, which at the single step of
    // 0.5 set in MakeMainPage makes 1.0; the arrows pass 1 step and still move by 0.5.
    void stepBy(int steps) override
    {
        if (std::abs(steps) == 10)
            steps = steps > 0 ? 2 : -2;
        QDoubleSpinBox::stepBy(steps);
    }
};

QGroupBox* Group(const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    return box;
}

} // namespace

int InitialZoomItemIndex(double zoom)
{
    for (size_t i = 0; i < kZoomItems.size(); ++i)
        if (zoom <= kZoomItems[i].Zoom)
            return int(i);
    return -1;
}

// An index outside the table, such as the -1 of a combo box with nothing chosen, gives 1.0, that
// is 100%.
float InitialZoomOfItem(int index)
{
    if (index < 0 || index >= int(kZoomItems.size()))
        return 1.0f;
    return kZoomItems[size_t(index)].Zoom;
}

TOptionsDlg::TOptionsDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OptionsDlg"));
    setWindowTitle(QStringLiteral("Opcje programu"));

    PageControl = Named(new QTabWidget(this), "PageControl");
    // The page makers return widgets without a parent; addTab hands each one to the tab widget,
    // which then owns it.
    PageControl->addTab(MakeMainPage(), QStringLiteral("Opcje programu"));
    PageControl->addTab(MakeFilesPage(), QStringLiteral("Położenie plików"));
    PageControl->addTab(MakeSymbolsPage(), QStringLiteral("Wstawianie symboli"));
    // Kept out of the tabs: a hidden tab would still be reached with Ctrl+Tab.
    ProtocolsPage = MakeProtocolsPage();
    // No tab widget owns this page, so the dialog has to. It must also be hidden explicitly: a
    // child that is not would appear on top of the others when the dialog is shown.
    ProtocolsPage->setParent(this);
    ProtocolsPage->hide();

    const TDialogButtons buttons =
        MakeDialogButtons(this, QStringLiteral("OK"), QStringLiteral("Anuluj"), QStringLiteral("Pomo&c"), kOptionsHelpTopic,
                          QStringLiteral("Baza danych"), "DatabaseBtn");
    OKBtn = buttons.OK;
    CancelBtn = buttons.Cancel;
    HelpBtn = buttons.Help;
    DatabaseBtn = buttons.Leading;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons.Row);
    // The dialog cannot grow, so controls added to any page have to fit into this size.
    setFixedSize(634, 384);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    // Closes the dialog with a result code that tells the caller which button was used; nothing is
    // copied to the settings here.
    connect(DatabaseBtn, &QPushButton::clicked, this, [this] { done(kDatabaseResult); });
}

QWidget* TOptionsDlg::MakeMainPage()
{
    auto* page = new QWidget;
    auto* bars = Group(QStringLiteral("Elementy programu: "), page);
    ToolBarCheckBox = Named(new QCheckBox(QStringLiteral("Pokaż pasek narzędzi"), bars), "ToolBarCheckBox");
    StatusBarCheckBox = Named(new QCheckBox(QStringLiteral("Pokaż pasek stanu"), bars), "StatusBarCheckBox");
    auto* barsLayout = new QVBoxLayout(bars);
    barsLayout->addWidget(ToolBarCheckBox);
    barsLayout->addWidget(StatusBarCheckBox);

    auto* drawings = Group(QStringLiteral("Opcje dla nowych rysunków"), page);
    InitialZoomCmbBox = Named(new QComboBox(drawings), "InitialZoomCmbBox");
    // Added in table order, as the two zoom functions expect.
    for (const TZoomItem& item : kZoomItems)
        InitialZoomCmbBox->addItem(QString::fromLatin1(item.Text));
    DrawPageTableCheckBox =
        Named(new QCheckBox(QStringLiteral("Drukuj tabelkę rysunkową"), drawings), "DrawPageTableCheckBox");
    DrawPageFrameCheckBox =
        Named(new QCheckBox(QStringLiteral("Drukuj obramowanie strony"), drawings), "DrawPageFrameCheckBox");
    PreviewScaleEdit = Named(new TPreviewScaleSpin(drawings), "PreviewScaleEdit");
    // The box limits and rounds what FillFromSettings puts in: 9 becomes 7, and with one decimal
    // 1.26 becomes 1.3. CopyToSettings then stores the changed value.
    PreviewScaleEdit->setRange(0.5, 7);
    PreviewScaleEdit->setSingleStep(0.5);
    PreviewScaleEdit->setDecimals(1);
    auto* form = new QFormLayout(drawings);
    form->addRow(QStringLiteral("Powiększenie dla nowych rysunków:"), InitialZoomCmbBox);
    form->addRow(DrawPageTableCheckBox);
    form->addRow(DrawPageFrameCheckBox);
    form->addRow(QStringLiteral("Współczynnik wydruku:"), PreviewScaleEdit);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(bars);
    layout->addWidget(drawings);
    layout->addStretch();
    return page;
}

QWidget* TOptionsDlg::MakeFilesPage()
{
    auto* page = new QWidget;
    auto* group = Group(QStringLiteral("Położenie plików programu:"), page);
    DrawFilesEdit = Named(new TFolderEdit(group), "DrawFilesEdit");
    LibsFilesEdit = Named(new TFolderEdit(group), "LibsFilesEdit");
    BlocksFilesEdit = Named(new TFolderEdit(group), "BlocksFilesEdit");
    auto* form = new QVBoxLayout(group);
    form->addWidget(new QLabel(QStringLiteral("Pliki rysunków:"), group));
    form->addWidget(DrawFilesEdit);
    form->addWidget(new QLabel(QStringLiteral("Położenie bibliotek:"), group));
    form->addWidget(LibsFilesEdit);
    form->addWidget(new QLabel(QStringLiteral("Położenie bloków rysunkowych:"), group));
    form->addWidget(BlocksFilesEdit);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

QWidget* TOptionsDlg::MakeSymbolsPage()
{
    auto* page = new QWidget;
    auto* size = Group(QStringLiteral("Rozmiar oraz grubość linii"), page);
    InitialLineWidthEdit = Named(new QSpinBox(size), "InitialLineWidthEdit");
    InitialLineWidthEdit->setRange(0, 99);
    // A button group is exclusive by default, so checking one size releases the others;
    // FillFromSettings relies on this and only ever checks a button. The group belongs to the
    // dialog, while the buttons belong to the page.
    auto* sizeButtons = new QButtonGroup(this);
    auto* sizeRow = new QHBoxLayout;
    // Holds the addresses of the member pointers, so the loop can set the members themselves.
    // Their order matters: the first is labelled x1 and stands for size 1 in FillFromSettings and
    // CopyToSettings, and so on up to 3.
    std::array<QToolButton**, 3> sizeBtns = {&InitialSymbolSizeBtn1, &InitialSymbolSizeBtn2, &InitialSymbolSizeBtn3};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QToolButton(size);
        b->setObjectName(QStringLiteral("InitialSymbolSizeBtn%1").arg(i + 1));
        b->setText(QStringLiteral("x%1").arg(i + 1));
        b->setToolTip(b->text());
        b->setCheckable(true);
        sizeButtons->addButton(b);
        sizeRow->addWidget(b);
        *sizeBtns[size_t(i)] = b;
    }
    sizeRow->addStretch();
    auto* sizeForm = new QFormLayout(size);
    sizeForm->addRow(QStringLiteral("Grubość linii wstawianych symboli:"), InitialLineWidthEdit);
    sizeForm->addRow(QStringLiteral("Powiększenie wstawianych symboli:"), sizeRow);

    auto* caption = Group(QStringLiteral("Opis symbolu"), page);
    // The five radio buttons exclude one another because they share one parent; moving one to
    // another parent would take it out of that choice.
    TextLocTopBtn = Named(new QRadioButton(QStringLiteral("Na górze"), caption), "TextLocTopBtn");
    TextLocRightBtn = Named(new QRadioButton(QStringLiteral("Z prawej"), caption), "TextLocRightBtn");
    TextLocBottomBtn = Named(new QRadioButton(QStringLiteral("Na dole"), caption), "TextLocBottomBtn");
    TextLocLeftBtn = Named(new QRadioButton(QStringLiteral("Z lewej"), caption), "TextLocLeftBtn");
    TextLocCenterBtn = Named(new QRadioButton(QStringLiteral("Na środku"), caption), "TextLocCenterBtn");
    auto* places = new QHBoxLayout;
    for (QRadioButton* b : {TextLocTopBtn, TextLocRightBtn, TextLocBottomBtn, TextLocLeftBtn, TextLocCenterBtn})
        places->addWidget(b);
    places->addStretch();
    TextOffsetEdit = Named(new QSpinBox(caption), "TextOffsetEdit");
    // Negative offsets are allowed; values beyond either end are limited when the box is filled.
    TextOffsetEdit->setRange(-1000, 1000);
    auto* captionLayout = new QVBoxLayout(caption);
    captionLayout->addWidget(new QLabel(QStringLiteral("Początkowe położenie opisu:"), caption));
    captionLayout->addLayout(places);
    auto* offsetForm = new QFormLayout;
    offsetForm->addRow(QStringLiteral("Odstęp opisu od symbolu:"), TextOffsetEdit);
    captionLayout->addLayout(offsetForm);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(size);
    layout->addWidget(caption);
    layout->addStretch();
    return page;
}

// Makes the page that the constructor keeps hidden. Like the others it is returned without a
// parent, but here the constructor has to give it one.
QWidget* TOptionsDlg::MakeProtocolsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ProtocolsPage"));
    page->setWindowTitle(QStringLiteral("Protokoły"));
    ProtCheckBox = Named(new QCheckBox(QStringLiteral("Korzystaj z funkcji połączenia z protokołami"), page), "ProtCheckBox");
    ProtGroupBox = Named(Group(QStringLiteral("Położenie bazy danych: "), page), "ProtGroupBox");
    DataFileEdit = Named(new QLineEdit(ProtGroupBox), "DataFileEdit");
    // The path can be changed only through DataFileBtnClick, not by typing.
    DataFileEdit->setReadOnly(true);
    DataFileBtn = DialogButton(ProtGroupBox, QStringLiteral("..."), "DataFileBtn");
    auto* row = new QHBoxLayout(ProtGroupBox);
    row->addWidget(new QLabel(QStringLiteral("Plik bazy danych:"), ProtGroupBox));
    row->addWidget(DataFileEdit, 1);
    row->addWidget(DataFileBtn);
    // Matches the unchecked box above. The toggled signal comes only when the state changes, so
    // the starting state has to be set by hand.
    ProtGroupBox->setEnabled(false);
    ConnectedLabel = Named(new QLabel(page), "ConnectedLabel");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(ProtCheckBox);
    layout->addWidget(ProtGroupBox);
    layout->addWidget(ConnectedLabel);
    layout->addStretch();
    connect(ProtCheckBox, &QCheckBox::toggled, ProtGroupBox, &QWidget::setEnabled);
    connect(DataFileBtn, &QPushButton::clicked, this, [this] { DataFileBtnClick(); });
    return page;
}

// The connection is looked up when the dialog is shown, not when it is built, so DatabaseConnected
// may be set after construction and the label is renewed on a later showing.
void TOptionsDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TOptionsDlg::FormShow()
{
    // DatabaseConnected is optional; when it is not set, the label says the connection is
    // inactive.
    const bool connected = DatabaseConnected && DatabaseConnected();
    ConnectedLabel->setText(connected ? QStringLiteral("Połączenie jest aktywne.")
                                      : QStringLiteral("Połączenie jest nieaktywne."));
}

void TOptionsDlg::HelpBtnClick() { ShowHelpTopic(this, kOptionsHelpTopic); }

void TOptionsDlg::DataFileBtnClick()
{
    TFileQuestion question;
    question.Title = QStringLiteral("Modyfikuj położenie");
    question.Folder = DataFileEdit->text();
    question.Filters = {QStringLiteral("Bazy danych (*.mdb)")};
    const TFileAnswer answer = CurrentPrompter().AskFileName(this, question);
    // A cancelled question leaves the old path in place.
    if (answer.Accepted)
        DataFileEdit->setText(answer.Path);
}

// Loads the controls shown on the three tabs. Call it before the dialog is shown, since it
// overwrites whatever the user has entered.
void TOptionsDlg::FillFromSettings(const TSettings& s)
{
    ToolBarCheckBox->setChecked(s.ToolBarVisible);
    StatusBarCheckBox->setChecked(s.StatusBarVisible);
    DrawFilesEdit->setText(s.DrawFilesDir);
    LibsFilesEdit->setText(s.LibFilesDir);
    BlocksFilesEdit->setText(s.BlocksFilesDir);
    InitialZoomCmbBox->setCurrentIndex(InitialZoomItemIndex(s.InitialZoom));
    DrawPageTableCheckBox->setChecked(s.DrawPageTable);
    DrawPageFrameCheckBox->setChecked(s.DrawPageFrame);
    InitialLineWidthEdit->setValue(s.InitialLineWidth);
    // Any size other than 2 or 3 is shown as x1, and CopyToSettings then stores it as 1.
    QToolButton* size = s.InitialSymbolSize == 3 ? InitialSymbolSizeBtn3
                        : s.InitialSymbolSize == 2 ? InitialSymbolSizeBtn2
                                                   : InitialSymbolSizeBtn1;
    size->setChecked(true);
    // Top is the place for 1 and for every number without a case below. The numbers have to agree
    // with those in CopyToSettings, which turns the buttons back into them.
    QRadioButton* place = TextLocTopBtn;
    switch (s.TextLocation) {
    case 0: place = TextLocLeftBtn; break;
    case 2: place = TextLocRightBtn; break;
    case 3: place = TextLocBottomBtn; break;
    case 4: place = TextLocCenterBtn; break;
    default: break;
    }
    place->setChecked(true);
    TextOffsetEdit->setValue(s.TextOffset);
    PreviewScaleEdit->setValue(s.PreviewScale);
    // A dialog that is filled again starts on the first tab, not on the one last used.
    PageControl->setCurrentIndex(0);
}

// Writes only the settings that have a control on the tabs and leaves the others as they were.
// Putting the new values into effect is left to the caller.
void TOptionsDlg::CopyToSettings(TSettings& s) const
{
    s.ToolBarVisible = ToolBarCheckBox->isChecked();
    s.StatusBarVisible = StatusBarCheckBox->isChecked();
    s.DrawFilesDir = DrawFilesEdit->text();
    // Only the library folder goes through WithoutTrailingSeparator; the other two are stored as
    // their fields give them.
    s.LibFilesDir = WithoutTrailingSeparator(LibsFilesEdit->text());
    s.BlocksFilesDir = BlocksFilesEdit->text();
    // Only the zooms in the list can be stored: a setting of 0.3 is loaded as the 50% item and
    // comes back as 0.5, even if the user touched nothing.
    s.InitialZoom = InitialZoomOfItem(InitialZoomCmbBox->currentIndex());
    s.DrawPageTable = DrawPageTableCheckBox->isChecked();
    s.DrawPageFrame = DrawPageFrameCheckBox->isChecked();
    s.InitialLineWidth = InitialLineWidthEdit->value();
    s.InitialSymbolSize = InitialSymbolSizeBtn3->isChecked() ? 3 : InitialSymbolSizeBtn2->isChecked() ? 2 : 1;
    // The reverse of the switch in FillFromSettings; 1, the top, is also the result when no button
    // is checked.
    s.TextLocation = TextLocLeftBtn->isChecked()     ? 0
                     : TextLocRightBtn->isChecked()  ? 2
                     : TextLocBottomBtn->isChecked() ? 3
                     : TextLocCenterBtn->isChecked() ? 4
                                                     : 1;
    s.TextOffset = TextOffsetEdit->value();
    s.PreviewScale = float(PreviewScaleEdit->value());
}

} // namespace tarvok
