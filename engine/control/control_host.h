// What the drawing control asks of the window that shows it. A windowless control (a
// library's, the shared clipboard's, a test's) uses the null host, which shows nothing.
#pragma once

#include "engine/shapes/cad_types.h"
#include "engine/shapes/geometry.h"

#include <QString>
#include <QStringList>

namespace tarvok {

class TControlHost {
public:
    virtual ~TControlHost() = default;

    // Repaint an area of the control (control pixels), or all of it.
    virtual void RepaintRect(const TRect& ARect) = 0;
    virtual void RepaintAll() = 0;
    // The control changed its own pixel size (page size or zoom).
    virtual void PixelSizeChanged(int Width, int Height) = 0;
    virtual void SetCursor(TCursor ACursor) = 0;
    // A message box of the drawing engine (English texts).
    virtual void ShowMessage(const QString& AText) = 0;
    // The model works at 96 pixels per inch whatever the screen; a host may say otherwise
    // only for output devices.
    virtual int PixelsPerInch() const = 0;
    virtual bool IsMonochromePrinter() const = 0;

    // Mouse editing. While a button is held the pointer stays inside ARect (control
    // pixels; the host maps it to the screen); the release frees it.
    virtual void SetCursorClipArea(const TRect& ARect) { (void)ARect; }
    virtual void ReleaseCursorClipArea() {}
    // The coordinate label and the measurement label of the window, when it has them.
    virtual void ShowXY(const QString& AText) { (void)AText; }
    virtual void ShowValueText(const QString& AText) { (void)AText; }
    // A hint shown at the mouse pointer.
    virtual void ShowHintAtCursor(const QString& AText) { (void)AText; }
    // The text-entry dialog for a new text shape: false when there is none or it was
    // cancelled; on true ALines hold the text entered.
    virtual bool EnterShapeText(QStringList& ALines) { (void)ALines; return false; }
};

class TNullControlHost : public TControlHost {
public:
    void RepaintRect(const TRect&) override {}
    void RepaintAll() override {}
    void PixelSizeChanged(int, int) override {}
    void SetCursor(TCursor) override {}
    void ShowMessage(const QString&) override {}
    int PixelsPerInch() const override { return 96; }
    bool IsMonochromePrinter() const override { return false; }
};

} // namespace tarvok
