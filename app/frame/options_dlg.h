// "Opcje programu": the program's options on three pages (bars and new drawings, file
// folders, inserting symbols) and a hidden page about the protocol database. The main
// window's command fills it from the settings and copies it back on OK; "Baza danych"
// closes it with its own result, after which the window connects to the database.
#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace tarvok {

class TFolderEdit;
class TSettings;

// The zoom list's item for a zoom (each item takes the zooms above the one before it up
// to its own), -1 for a zoom above the last; and the zoom an item stands for, 1 for none.
int InitialZoomItemIndex(double zoom);
float InitialZoomOfItem(int index);

class TOptionsDlg : public QDialog {
    Q_OBJECT

public:
    // The result of "Baza danych".
    static constexpr int kDatabaseResult = 10;

    explicit TOptionsDlg(QWidget* parent = nullptr);

    // The command's fill and OK steps; the bars, folders the caller applies itself.
    void FillFromSettings(const TSettings& s);
    void CopyToSettings(TSettings& s) const;
    // The hidden page's label, by the state of the database connection.
    std::function<bool()> DatabaseConnected;

    QTabWidget* PageControl = nullptr;
    QCheckBox* ToolBarCheckBox = nullptr;
    QCheckBox* StatusBarCheckBox = nullptr;
    QComboBox* InitialZoomCmbBox = nullptr;
    QCheckBox* DrawPageTableCheckBox = nullptr;
    QCheckBox* DrawPageFrameCheckBox = nullptr;
    QDoubleSpinBox* PreviewScaleEdit = nullptr;
    TFolderEdit* DrawFilesEdit = nullptr;
    TFolderEdit* LibsFilesEdit = nullptr;
    TFolderEdit* BlocksFilesEdit = nullptr;
    QSpinBox* InitialLineWidthEdit = nullptr;
    QToolButton* InitialSymbolSizeBtn1 = nullptr;
    QToolButton* InitialSymbolSizeBtn2 = nullptr;
    QToolButton* InitialSymbolSizeBtn3 = nullptr;
    QRadioButton* TextLocTopBtn = nullptr;
    QRadioButton* TextLocRightBtn = nullptr;
    QRadioButton* TextLocBottomBtn = nullptr;
    QRadioButton* TextLocLeftBtn = nullptr;
    QRadioButton* TextLocCenterBtn = nullptr;
    QSpinBox* TextOffsetEdit = nullptr;
    // The hidden "Protokoły" page.
    QWidget* ProtocolsPage = nullptr;
    QCheckBox* ProtCheckBox = nullptr;
    QGroupBox* ProtGroupBox = nullptr;
    QLineEdit* DataFileEdit = nullptr;
    QPushButton* DataFileBtn = nullptr;
    QLabel* ConnectedLabel = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* DatabaseBtn = nullptr;

    void FormShow();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* MakeMainPage();
    QWidget* MakeFilesPage();
    QWidget* MakeSymbolsPage();
    QWidget* MakeProtocolsPage();
    void DataFileBtnClick();
};

} // namespace tarvok
