// The properties panel's text box: besides its text it holds the editing state the text
// commands push into a shape - the drawing font (face, size, colour, style bits), the
// horizontal alignment and word wrap. Showing a state leaves alone what the memo already
// shows, so a refresh after each keystroke keeps the caret and the memo's own undo.
#pragma once

#include "engine/shapes/cad_types.h"
#include "platform/gdi/gdi_objects.h"

#include <QFont>
#include <QTextEdit>

namespace tarvok {

// The Qt font that shows a drawing font in the memo.
QFont MemoFontOf(const TFont& font);
// A drawing font taking face, size and style bits from a Qt font (as a font dialog gives
// it), colour, character set and resolution from base.
TFont DrawingFontOf(const QFont& font, const TFont& base);

class TTextMemo : public QTextEdit {
public:
    explicit TTextMemo(QWidget* parent = nullptr);

    // Shows the state with the change signal blocked; only what differs is set.
    void Show(const TFont& font, const QString& text, TAlignment alignment, bool wrap);

    const TFont& DrawingFont() const { return FFont; }
    void SetDrawingFont(const TFont& font);
    void SetStyleBit(uint8_t bit, bool on);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    bool WordWrap() const { return lineWrapMode() != QTextEdit::NoWrap; }
    void SetWordWrap(bool on);

private:
    void ApplyAlignment();

    TFont FFont;
    TAlignment FAlignment = TAlignment::taLeftJustify;
};

} // namespace tarvok
