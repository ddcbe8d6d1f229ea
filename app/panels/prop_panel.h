// The properties panel ("Właściwości"), top to bottom: the name line, the pen with its
// arrow heads, the brush, the rotation angle and the text group. The panel lays out the
// controls and handles their changes (prop_panel_edits.cpp); the main window fills them.
#pragma once

#include "app/panels/text_memo.h"

#include <QDoubleSpinBox>
#include <QWidget>

#include <functional>

class QComboBox;
class QDockWidget;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolBar;
class QVBoxLayout;

namespace tarvok {

class TColorBox;
class TMyCAD;
class TMyShape;
class TPanelHost;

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
    TPropPanel(TPanelHost& host, QWidget* parent);
    // The panel in a scroll area in the dock, its controls' changes going to its handlers.
    static QWidget* Make(TPanelHost& host, QDockWidget& dock);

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

    // The handlers: each works on the selection (one undo step) or, with nothing selected,
    // on the defaults for new shapes; then sets Modified, repaints and refreshes.
    void ObjPenColorComboBoxChange();
    void ObjPenWidthEditChange();
    void ObjPenStyleComboBoxChange();
    void ObjArrowComboBoxClick();
    void LineArrowAngleSpinEditChange();
    void LineArrowLengthSpinEditChange();
    void ObjBrushColorComboBoxChange();
    void ObjBrushStyleComboBoxChange();
    void AngleSpinEditKeyPress(int key);
    void AnglextSpinEditCustomButtons0Click();
    void ObjNameEditKeyDown(int key);
    // True when the wheel turn is swallowed: the spin edit has no keyboard focus.
    bool ExtSpinEditMouseWheel(QObject* spinEdit);

private:
    // Runs change on every selected shape that takes it (recorded as one undo step) or,
    // with nothing selected, defaults on the control; then Modified, repaint and refresh.
    void ChangeSelectionOrDefaults(const std::function<bool(const TMyShape&)>& takes,
                                   const std::function<void(TMyCAD&, TMyShape&)>& change,
                                   const std::function<void(TMyCAD&)>& defaults);

    TPanelHost& FHost;
    QVBoxLayout* FTextLayout = nullptr;
};

} // namespace tarvok
