// The window side of a drawing control: a widget that owns one TMyCAD, takes the control's
// pixel size and shows its page. Each paint asks the control for the dirty area (its
// off-screen picture and the selection's handles), then replays the control's XOR
// previews over it. Mouse and key events go to the control in control pixels; while a
// button is held the widget grabs the mouse and clamps the points the control sees to the
// area it was confined to.
#pragma once

#include "engine/control/control_host.h"
#include "engine/control/widgets/strs_edit.h"

#include <QCursor>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace tarvok {

class TMyCAD;

class TCadWidget : public QWidget, public TControlHost {
    Q_OBJECT
public:
    explicit TCadWidget(QWidget* parent = nullptr);
    ~TCadWidget() override;

    TMyCAD& Cad() { return *m_cad; }
    const TMyCAD& Cad() const { return *m_cad; }

    // TControlHost
    void RepaintRect(const TRect& ARect) override;
    void RepaintAll() override;
    void PixelSizeChanged(int Width, int Height) override;
    void SetCursor(TCursor ACursor) override;
    void ShowMessage(const QString& AText) override;
    int PixelsPerInch() const override { return 96; }
    bool IsMonochromePrinter() const override { return false; }
    void SetCursorClipArea(const TRect& ARect) override;
    void ReleaseCursorClipArea() override;
    void ShowXY(const QString& AText) override;
    void ShowValueText(const QString& AText) override;
    void ShowHintAtCursor(const QString& AText) override;

    // How the application's own cursors (numbers above 0) look; one for every control of
    // the run, set by the application before it shows drawings. A number it does not
    // know, or none set, gives the cross-hair.
    using TCursorResolver = std::function<std::optional<QCursor>(TCursor)>;
    static void SetCursorResolver(TCursorResolver resolver);

    // The last texts of the coordinate and measurement labels.
    const QString& XYText() const { return m_xyText; }
    const QString& ValueText() const { return m_valueText; }
    // Whether the pointer is confined, and to what (control pixels).
    bool IsCursorConfined() const { return m_confined; }
    const QRect& CursorClipArea() const { return m_clip; }

signals:
    void xyTextChanged(const QString& text);
    void valueTextChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The event's point in control pixels, kept inside the confinement while it lasts.
    QPoint controlPoint(const QPointF& pos) const;
    void press(QMouseEvent* event, bool doubleClick);

    // The control asks through it for the lines of a new text; it outlives the control.
    TDialogTextEntry m_textEntry{this};
    std::unique_ptr<TMyCAD> m_cad;
    bool m_confined = false;
    // A measure of the route symbols waits for the window to be idle after a paint.
    bool m_measureQueued = false;
    QRect m_clip;
    QString m_xyText;
    QString m_valueText;
};

} // namespace tarvok
