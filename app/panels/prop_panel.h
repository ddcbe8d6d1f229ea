// The controls of the properties panel ("Właściwości"), top to bottom: the name line, the
// pen with its arrow heads, the brush, the rotation angle and the text group. The panel
// only holds and lays them out; the main window fills them and handles their changes.
#pragma once

#include "app/panels/text_memo.h"

#include <QDoubleSpinBox>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolBar;
class QVBoxLayout;

namespace tarvok {

class TColorBox;

// A floating spin edit whose large step (Page Up, Page Down) is 45.
class TAngleSpinEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    static constexpr double kLargeStep = 45;

signals:
    void EnterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TPropPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPropPanel(QWidget* parent = nullptr);

    // The text actions' tool bar goes above the memo.
    void PlaceTextActionToolBar(QToolBar* bar);

    QGroupBox* PropMainGroupBox = nullptr;
    QLineEdit* ObjNameEdit = nullptr;
    QGroupBox* LineGroupBox = nullptr;
    TColorBox* ObjPenColorComboBox = nullptr;
    QSpinBox* ObjPenWidthEdit = nullptr;
    QComboBox* ObjPenStyleComboBox = nullptr;
    QGroupBox* ArrowGroupBox = nullptr;
    QComboBox* ObjArrowComboBox = nullptr;
    QSpinBox* LineArrowAngleSpinEdit = nullptr;
    QSpinBox* LineArrowLengthSpinEdit = nullptr;
    QGroupBox* BrushGroupBox = nullptr;
    TColorBox* ObjBrushColorComboBox = nullptr;
    QComboBox* ObjBrushStyleComboBox = nullptr;
    QGroupBox* AngleGroupBox = nullptr;
    TAngleSpinEdit* AngleSpinEdit = nullptr;
    QPushButton* AngleApplyButton = nullptr; // "Zastosuj"
    QGroupBox* TextGroupBox = nullptr;
    TTextMemo* TextMemo = nullptr;

    // The four spin edits a wheel turn changes only while they have the keyboard focus.
    QList<QAbstractSpinBox*> WheelGuarded() const;

private:
    QVBoxLayout* FTextLayout = nullptr;
};

} // namespace tarvok
