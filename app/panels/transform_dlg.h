// The transform dialog: gathers the new size of the selection, as a size in millimetres or
// metres of the real object or as a percentage, and the reference point that stays fixed.
// It changes no shape itself; the command applies what it gathered.
#pragma once

#include "app/panels/transform_model.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tarvok {

class TTransformDlg : public QDialog {
    Q_OBJECT

public:
    explicit TTransformDlg(QWidget* parent = nullptr);

    // Before each showing: the target's size in real millimetres and the drawing scale
    // 1:ratio. The percentages go back to 100; unit, mode, proportions and reference
    // point keep their last state.
    void Prepare(float currentWidth, float currentHeight, double ratio);

    // What OK accepted.
    double ScaleX() const { return FScale.Sx; }
    double ScaleY() const { return FScale.Sy; }
    int ReferenceItem() const;
    const TTransformModel& Model() const { return FModel; }

    // Controls, named as the form's.
    QLabel* CurrentSizeLabel = nullptr;
    QCheckBox* UseRatioCheckBox = nullptr;
    QRadioButton* SizeRadioBtn = nullptr;
    QGroupBox* UnitsRadioGroup = nullptr;
    QRadioButton* UnitMmRadio = nullptr;
    QRadioButton* UnitMRadio = nullptr;
    QDoubleSpinBox* NewSizeWSpinEdit = nullptr;
    QDoubleSpinBox* NewSizeHSpinEdit = nullptr;
    QRadioButton* PercentRadioBtn = nullptr;
    QDoubleSpinBox* PercentWSpinEdit = nullptr;
    QDoubleSpinBox* PercentHSpinEdit = nullptr;
    QCheckBox* AspectRatioCheckBox = nullptr;
    QGroupBox* RelPointRadioGroup = nullptr;
    QButtonGroup* RelPointButtons = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

private:
    void SizeRadioBtnClick();
    void SpinEditChange(QDoubleSpinBox* box);
    void UnitsRadioGroupClick();
    void OKBtnClick();
    void HelpBtnClick();
    // Shows the model in the four boxes without running their change handlers.
    void ShowModel();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TTransformModel FModel;
    TTransformScale FScale;
};

} // namespace tarvok
