/*
 * Builds the connect dialog in code and moves connection values in and out of it. A caller uses
 * Fill, Execute and Read in that order; accepting only ends the dialog, and the connecting is left
 * to the caller. Each showing passes through FormShow, which folds the extra server fields and
 * brings the status up to date. The one action taken on the database from inside is closing it,
 * through the data object, which may be null.
 */
#include "app/database/db_open_dlg.h"

#include "app/database/tarvok_data.h"
#include "app/frame/app_title.h"
#include "app/frame/help_topics.h"
#include "app/panels/dialog_parts.h"
#include "platform/ui/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvok {

namespace {

// Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
// whichever has the focus. Turned off here, Enter stays with the one button made default below.
QPushButton* Button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TDBOpenDlg::TDBOpenDlg(TTarvokData* data, QWidget* parent) : QDialog(parent), FData(data)
{
    setObjectName(QStringLiteral("DBOpenDlg"));
    setWindowTitle(QStringLiteral("TARVOK+ Otwieranie bazy danych"));
    setModal(true);

    TypePageControl = Named(new QTabWidget(this), "TypePageControl");
    // Both pages start without a parent; addTab makes them children of the tab widget, which then
    // owns them. The order of adding fixes the indexes, 0 for the file and 1 for the server, that
    // Fill and Read rely on.
    AcessTabSheet = Named(new QWidget, "AcessTabSheet");
    MSSQLTabSheet = Named(new QWidget, "MSSQLTabSheet");
    TypePageControl->addTab(AcessTabSheet, QStringLiteral("Baza danych w pliku mdb"));
    TypePageControl->addTab(MSSQLTabSheet, QStringLiteral("Baza danych na serwerze SQL"));

    auto* fileGroup = new QGroupBox(QStringLiteral("Baza danych"), AcessTabSheet);
    DataFileEdit = Named(new QLineEdit(fileGroup), "DataFileEdit");
    // The path can't be typed; it changes through Fill or after the file question in
    // DataFileButtonClick.
    DataFileEdit->setReadOnly(true);
    DataFileEdit->setToolTip(QStringLiteral("Plik bazy danych w której znajdują się wszystkie protokoły"));
    DataFileButton = Named(new QToolButton(fileGroup), "DataFileButton");
    DataFileButton->setText(QStringLiteral("..."));
    DataFileButton->setToolTip(QStringLiteral("Otwórz bazę danych"));
    auto* fileRow = new QHBoxLayout(fileGroup);
    fileRow->addWidget(DataFileEdit, 1);
    fileRow->addWidget(DataFileButton);
    auto* filePage = new QVBoxLayout(AcessTabSheet);
    filePage->addWidget(fileGroup);
    filePage->addStretch();

    auto* serverGroup = new QGroupBox(QStringLiteral("Serwer SQL"), MSSQLTabSheet);
    ServerNameComboBox = Named(new QComboBox(serverGroup), "ServerNameComboBox");
    ServerNameComboBox->setEditable(true);
    ServerMoreCheckBox = Named(new QCheckBox(QStringLiteral("Więcej"), serverGroup), "ServerMoreCheckBox");
    // The three fields share one panel so that the check box folds them together.
    ServerMorePanel = Named(new QWidget(serverGroup), "ServerMorePanel");
    ServerMoreUserEdit = Named(new QLineEdit(ServerMorePanel), "ServerMoreUserEdit");
    ServerMorePasswordEdit = Named(new QLineEdit(ServerMorePanel), "ServerMorePasswordEdit");
    ServerMorePasswordEdit->setEchoMode(QLineEdit::Password);
    ServerMoreDatabaseEdit = Named(new QLineEdit(ServerMorePanel), "ServerMoreDatabaseEdit");
    auto* more = new QFormLayout(ServerMorePanel);
    more->setContentsMargins(0, 0, 0, 0);
    more->addRow(QStringLiteral("Użytkownik:"), ServerMoreUserEdit);
    more->addRow(QStringLiteral("Hasło:"), ServerMorePasswordEdit);
    more->addRow(QStringLiteral("Baza danych:"), ServerMoreDatabaseEdit);
    auto* serverBox = new QVBoxLayout(serverGroup);
    serverBox->addWidget(ServerNameComboBox);
    serverBox->addWidget(ServerMoreCheckBox);
    serverBox->addWidget(ServerMorePanel);
    auto* serverPage = new QVBoxLayout(MSSQLTabSheet);
    serverPage->addWidget(serverGroup);
    serverPage->addStretch();

    auto* action = new QGroupBox(QStringLiteral("Akcja"), this);
    ReconectBtn = Button(QStringLiteral("ReconectBtn"), QStringLiteral("Połącz z bazą"), action);
    // Enter means connect unless another widget takes the key.
    ReconectBtn->setDefault(true);
    CloseAppBtn = Button(QStringLiteral("CloseAppBtn"), QStringLiteral("Zamknij okno"), action);
    auto* actionRow = new QHBoxLayout(action);
    actionRow->addWidget(ReconectBtn);
    actionRow->addWidget(CloseAppBtn);

    auto* options = new QGroupBox(QStringLiteral("Opcje dodatkowe"), this);
    ProtCheckBox = Named(new QCheckBox(QStringLiteral("Automatycznie otwieraj bazę danych przy starcie programu"), options),
                         "ProtCheckBox");
    ConnectedLabel = Named(new QLabel(options), "ConnectedLabel");
    auto* optionsBox = new QVBoxLayout(options);
    optionsBox->addWidget(ProtCheckBox);
    optionsBox->addWidget(ConnectedLabel);

    auto* extra = new QGroupBox(QStringLiteral("Funkcje dodatkowe"), this);
    CloseBtn = Button(QStringLiteral("CloseBtn"), QStringLiteral("Zamknij bazę"), extra);
    HelpBtn = Button(QStringLiteral("HelpBtn"), QStringLiteral("Pomoc"), extra);
    HelpBtn->setProperty("HelpContext", kHelpContext);
    auto* extraRow = new QHBoxLayout(extra);
    extraRow->addWidget(CloseBtn);
    extraRow->addWidget(HelpBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TypePageControl);
    layout->addWidget(action);
    layout->addWidget(options);
    layout->addWidget(extra);

    // Accept and reject only set the result that Execute compares; no connection is tried while
    // the dialog is open.
    connect(ReconectBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CloseAppBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ServerMoreCheckBox, &QCheckBox::toggled, this, &TDBOpenDlg::ServerMoreCheckBoxClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TDBOpenDlg::CloseBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TDBOpenDlg::HelpBtnClick);
    connect(DataFileButton, &QToolButton::clicked, this, &TDBOpenDlg::DataFileButtonClick);
}

void TDBOpenDlg::Fill(const TConnectValues& v)
{
    // Only type 1 selects the server page; other values, such as 0 or 5, show the file page.
    TypePageControl->setCurrentIndex(v.Type == 1 ? 1 : 0);
    DataFileEdit->setText(v.File);
    ServerNameComboBox->clear();
    // The first item added to an empty combo box becomes current and fills the edit field, so the
    // server's own name has to be set after it. Clearing first keeps a reused dialog from
    // collecting the same item again.
    ServerNameComboBox->addItem(QStringLiteral(".\\KELVARION"));
    ServerNameComboBox->setEditText(v.Server);
    ServerMoreUserEdit->setText(v.User);
    ServerMorePasswordEdit->setText(v.Password);
    ServerMoreDatabaseEdit->setText(v.Database);
    ProtCheckBox->setChecked(v.AutoOpen);
}

bool TDBOpenDlg::Execute()
{
    // Blocks until the dialog ends; closing it with Escape counts as a refusal, like the close
    // button.
    return exec() == QDialog::Accepted;
}

TConnectValues TDBOpenDlg::Read() const
{
    TConnectValues v;
    // The visible page decides the type, but the fields of both pages are returned, so values on
    // the page not chosen survive the next Fill. The folded server fields are read as well.
    v.Type = TypePageControl->currentIndex() == 1 ? 1 : 0;
    v.File = DataFileEdit->text();
    v.Server = ServerNameComboBox->currentText();
    v.Database = ServerMoreDatabaseEdit->text();
    v.User = ServerMoreUserEdit->text();
    v.Password = ServerMorePasswordEdit->text();
    v.AutoOpen = ProtCheckBox->isChecked();
    return v;
}

void TDBOpenDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done at each show and not in the constructor, because the dialog may be shown repeatedly and
    // the connection can change in between.
    FormShow();
}

void TDBOpenDlg::FormShow()
{
    TypePageControl->setTabVisible(1, true);
    ServerMoreCheckBox->setChecked(false);
    // Called directly because toggled is emitted only on a change: at the first show the box is
    // already unchecked, no signal comes, and the panel would stay visible.
    ServerMoreCheckBoxClick();
    ShowConnectionState();
    ReconectBtn->setFocus();
}

void TDBOpenDlg::ShowConnectionState()
{
    // Without a data object the state reads as not connected, which also disables the button that
    // closes the database.
    const bool connected = FData && FData->ConnectionOpen();
    ConnectedLabel->setText(connected ? QStringLiteral("Aktualny status: połączenie aktywne.")
                                      : QStringLiteral("Aktualny status: połączenie nie aktywne."));
    CloseBtn->setEnabled(connected);
}

void TDBOpenDlg::ServerMoreCheckBoxClick()
{
    ServerMorePanel->setVisible(ServerMoreCheckBox->isChecked());
}

void TDBOpenDlg::CloseBtnClick()
{
    // The dialog stays open after the database is closed, so the label and the button are brought
    // up to date at once.
    if (FData)
        FData->CloseDatabase();
    ShowConnectionState();
}

void TDBOpenDlg::HelpBtnClick()
{
    ShowHelpTopic(this, kHelpContext);
}

void TDBOpenDlg::DataFileButtonClick()
{
    TFileQuestion q;
    q.Title = QStringLiteral("Wybierz plik bazy danych...");
    // The question starts in the folder of the present file: "/data/a.mdb" gives "/data".
    q.Folder = QFileInfo(DataFileEdit->text()).absolutePath();
    q.FileName = DataFileEdit->text();
    // The companion program's files first; the editor's own SQLite databases beside them.
    q.Filters = {QStringLiteral("Pliki bazy danych TARVOK+ (*.mdb)"),
                 QStringLiteral("Bazy danych protokołów SQLite (*.sqlite *.db)")};
    const TFileAnswer a = CurrentPrompter().AskFileName(this, q);
    if (!a.Accepted)
        return;
    // An accepted answer may still name a folder or a file that doesn't exist. The field then
    // keeps its former path. What the file holds is not examined here.
    if (!QFileInfo(a.Path).isFile()) {
        CurrentPrompter().ShowError(this, ApplicationTitle(), QStringLiteral("Plik nie istnieje:\n%1").arg(a.Path));
        return;
    }
    DataFileEdit->setText(a.Path);
}

} // namespace tarvok
