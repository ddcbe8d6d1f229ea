// The small print preview window: the page of the active drawing drawn to the width of the
// window, with the page settings, the print command and a close button.
#pragma once

#include <QDialog>

class QLabel;
class QScrollArea;
class QToolButton;

namespace tarvok {

class TMainForm;

class TPreviewForm : public QDialog {
    Q_OBJECT
public:
    explicit TPreviewForm(TMainForm* mainForm);

    QToolButton* ToolButton4 = nullptr; // "&Ustawienia strony"
    QToolButton* ToolButton2 = nullptr; // the print command
    QToolButton* ToolButton1 = nullptr; // "&Zamknij"
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Image1 = nullptr;

    // Draws the page again for the window's size (on show and on resize).
    void PreviewZoomCmbBoxChange();
    void ToolButton4Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    TMainForm* FMain;
};

} // namespace tarvok
