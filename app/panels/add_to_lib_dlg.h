// The dialog that asks where a symbol goes: its name, the library (one line per open
// library, its full path) and whether it keeps its actual size or takes the standard one.
// OK closes only with a library chosen and a name the library file can hold; cancel, Esc
// and the window's close button always close.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvok {

class TAddToLibDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAddToLibDlg(QWidget* parent = nullptr);
    ~TAddToLibDlg() override;

    QLineEdit* SymbolNameEdit = nullptr;
    QGroupBox* SizeRadioGroup = nullptr;
    QButtonGroup* SizeButtons = nullptr; // item 0 "Standardowy", item 1 "Rzeczywisty"
    QListWidget* SelectLibListBox = nullptr;
    QToolButton* UpSpeedButton = nullptr;
    QToolButton* DownSpeedButton = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    static constexpr int kHelpTopic = 4010;

    // 0 standard size, 1 actual size.
    int SizeKind() const;
    void SetSizeKind(int kind);
    // The library lines; the line equal to selected is chosen (none when no line is).
    void SetLibraries(const QStringList& paths, const QString& selected);
    // The chosen line's path; empty when none is chosen.
    QString SelectedLibFile() const;

    void UpSpeedButtonClick();
    void DownSpeedButtonClick();
    // Whether OK may close the dialog; says why not.
    bool FormCloseQuery();
    void HelpBtnClick();

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
};

// The dialog of the run, created with the main window; null before and after.
extern TAddToLibDlg* AddToLibDlg;

} // namespace tarvok
