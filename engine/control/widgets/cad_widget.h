// The window side of a drawing control: a widget that owns one TMyCAD, takes the control's
// pixel size and shows its page. Each paint asks the control for the dirty area (its
// off-screen picture and the selection's handles), then replays the control's XOR
// previews over it. Mouse editing arrives with the control's editing.
#pragma once

#include "engine/control/control_host.h"
#include "engine/control/mycad.h"

#include <QWidget>
#include <memory>

namespace tarvok {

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::unique_ptr<TMyCAD> m_cad;
};

} // namespace tarvok
