// The database dialog: the file database or a SQL server, the connect and close buttons,
// the start-up choice and the connection state. It only gathers values; the connect loop
// makes the attempts.
#pragma once

#include "app/database/connect_loop.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace tarvok {

class TTarvokData;

class TDBOpenDlg : public QDialog, public TDBOpenDialogPort {
    Q_OBJECT

public:
    static constexpr int kHelpContext = 7010;

    TDBOpenDlg(TTarvokData* data, QWidget* parent = nullptr);

    void Fill(const TConnectValues& values) override;
    bool Execute() override;
    TConnectValues Read() const override;

    void FormShow();
    void ServerMoreCheckBoxClick();
    void CloseBtnClick();
    void HelpBtnClick();
    void DataFileButtonClick();

    QTabWidget* TypePageControl = nullptr;
    QWidget* AcessTabSheet = nullptr;
    QWidget* MSSQLTabSheet = nullptr;
    QLineEdit* DataFileEdit = nullptr;
    QToolButton* DataFileButton = nullptr;
    QComboBox* ServerNameComboBox = nullptr;
    QCheckBox* ServerMoreCheckBox = nullptr;
    QWidget* ServerMorePanel = nullptr;
    QLineEdit* ServerMoreUserEdit = nullptr;
    QLineEdit* ServerMorePasswordEdit = nullptr;
    QLineEdit* ServerMoreDatabaseEdit = nullptr;
    QPushButton* ReconectBtn = nullptr;
    QPushButton* CloseAppBtn = nullptr;
    QCheckBox* ProtCheckBox = nullptr;
    QLabel* ConnectedLabel = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowConnectionState();

    TTarvokData* FData;
};

} // namespace tarvok
