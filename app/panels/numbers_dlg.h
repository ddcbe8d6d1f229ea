// "Numerowanie": the selected symbols get consecutive designations of a prefix, a number
// and a suffix, in rows, columns, selection order or around a centre. The dialog numbers
// on OK; the two pick buttons close it with their own results so the command can take a
// point or a symbol from the drawing and show it again.
#pragma once

#include "app/panels/arrange_geometry.h"
#include "engine/shapes/geometry.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tarvok {

class TMyCAD;

// What the dialog shows and the settings keep.
struct TNumbersOptions {
    int Method = 0;
    int Direction = 0;
    QString Prefix;
    QString Sufix;
    int Start = 1;
    int Step = 1;
    int Places = 3;
    bool LeadingZeros = false;
    bool Empty = false; // "Numeruj obiekty bez opisu"
};

class TNumbersDlg : public QDialog {
    Q_OBJECT

public:
    // The dialog's results besides OK (1) and Cancel (2).
    static constexpr int kPickCentre = 1001;
    static constexpr int kPickFirstSymbol = 1002;

    explicit TNumbersDlg(QWidget* parent = nullptr);

    void SetOptions(const TNumbersOptions& options);
    TNumbersOptions Options() const;

    // The symbols of the run, the centre to number around (control pixels), the angle of
    // the first symbol around it and that symbol's id.
    TRefSymbolList Symbols;
    TMyPoint Centre{0, 0};
    float StartAngle = 0;
    int32_t FirstSymbolId = 0;
    // The drawing OK numbers in; null when no window is active.
    std::function<TMyCAD*()> Drawing;

    // Controls, named as the form's.
    QLabel* SelectedLabel = nullptr;
    QGroupBox* MethodRadioGroup = nullptr;
    QButtonGroup* MethodButtons = nullptr;
    QGroupBox* MethodDirectionRadioGroup = nullptr;
    QButtonGroup* DirectionButtons = nullptr;
    QGroupBox* ClockPointsGroupBox = nullptr;
    QPushButton* ClockCenterButton = nullptr;
    QPushButton* ClockFirstButton = nullptr;
    QLineEdit* FormatPrefixEdit = nullptr;
    QSpinBox* FormatStartSpinEdit = nullptr;
    QLineEdit* FormatSufixEdit = nullptr;
    QSpinBox* FormatStepSpinEdit = nullptr;
    QLineEdit* SampleEdit = nullptr;
    QCheckBox* LeadingZerosCheckBox = nullptr;
    QSpinBox* LeadingZerosSpinEdit = nullptr;
    QCheckBox* NumbersEmptyCheckBox = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    void FormShow();
    void MethodRadioGroupChange();
    void FormatChange();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int Places() const;
};

} // namespace tarvok
