// "Ustawienia strony": paper size, orientation and margins of the active drawing window,
// and its title block (print flags, table size, texts, scale, unit). The main window's
// command fills it from the window and copies it back on OK; the dialog itself keeps the
// orientation rule (the width edit holds the longer side for a landscape page) and the
// paper table.
#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace tarvok {

class TSettings;

class TPageDlg : public QDialog {
    Q_OBJECT

public:
    // The orientation group's items.
    enum { kLandscape = 0, kPortrait = 1 };
    // The paper list's last item, a page of the user's own size.
    static constexpr int kCustomPaper = 6;

    explicit TPageDlg(QWidget* parent = nullptr);

    // Where "Ustaw jako domyślne" stores the defaults; none: the button does nothing.
    TSettings* Settings = nullptr;

    QTabWidget* PageControl = nullptr;
    QComboBox* PageSizeComboBox = nullptr;
    QSpinBox* PageWidthEdit = nullptr;
    QSpinBox* PageHeightEdit = nullptr;
    QButtonGroup* OrientationRadioGroup = nullptr;
    QRadioButton* LandscapeRadio = nullptr;
    QRadioButton* PortraitRadio = nullptr;
    QLabel* PPanel = nullptr;
    QLabel* LPanel = nullptr;
    QSpinBox* MarginLeftCSpinEdit = nullptr;
    QSpinBox* MarginTopCSpinEdit = nullptr;
    QSpinBox* MarginRightCSpinEdit = nullptr;
    QSpinBox* MarginBottomCSpinEdit = nullptr;
    QCheckBox* PrintScaledCheckBox = nullptr;
    QSpinBox* PrintScaleCSpinEdit = nullptr;
    QCheckBox* DrawTableCheckBox = nullptr;
    QCheckBox* DrawFrameCheckBox = nullptr;
    QSpinBox* TableWidthSpinEdit = nullptr;
    QSpinBox* TableHeightSpinEdit = nullptr;
    QDoubleSpinBox* BorderThickSpinEdit = nullptr;
    QPlainTextEdit* TitleMemo = nullptr;
    QPlainTextEdit* PerformerMemo = nullptr;
    QPlainTextEdit* InspectorMemo = nullptr;
    QPlainTextEdit* NumberMemo = nullptr;
    QSpinBox* RatioEdit = nullptr;
    QComboBox* TheUnitComboBox = nullptr;
    QPushButton* SetDefaultTableBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    int Orientation() const; // kLandscape or kPortrait
    // Checks the item only: the sides are turned to it when it is applied (on show, a
    // click, a paper choice, OK).
    void SetOrientation(int item);
    // The paper item for a width and height typed or filled in: the sizes are editable
    // only for the user's own paper.
    void SetPaper(int index);

    void FormShow();
    void OrientationRadioGroupClick();
    void PageSizeComboBoxChange();
    void OKBtnClick();
    void SetDefaultTableBtnClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* MakePaperPage();
    QWidget* MakeTablePage();
};

} // namespace tarvok
