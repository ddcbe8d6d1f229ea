/*
 * Keeps a plain-text box in step with a drawing font, an alignment and a wrap mode, and converts
 * fonts between TFont and QFont. Show sets a whole state by way of the single setters, which can
 * also be called one at a time. Font changes pass through SetDrawingFont, so FFont and the
 * widget's font move together.
 */
#include "app/panels/text_memo.h"

#include "platform/gdi/font_mapping.h"

#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>

namespace tarvok {

namespace {

Qt::Alignment QtAlignment(TAlignment a)
{
    switch (a) {
    case TAlignment::taRightJustify:
        return Qt::AlignRight;
    case TAlignment::taCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// A block that was never given an alignment shows left-aligned.
Qt::Alignment ShownAlignment(const QTextBlock& b)
{
    const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    return a == Qt::Alignment() || a == Qt::AlignLeading ? Qt::Alignment(Qt::AlignLeft) : a;
}

} // namespace

QFont MemoFontOf(const TFont& f)
{
    QFont font(MapFontFamily(f.Name()));
    const int size = f.Size();
    // QFont needs a point size above zero, so for any other size the font keeps Qt's default.
    if (size > 0)
        font.setPointSize(size);
    font.setBold(f.Style() & fsBold);
    font.setItalic(f.Style() & fsItalic);
    font.setUnderline(f.Style() & fsUnderline);
    font.setStrikeOut(f.Style() & fsStrikeOut);
    return font;
}

TFont DrawingFontOf(const QFont& font, const TFont& base)
{
    TFont f(base);
    // With no handler set, the changes made to this copy below cannot call one.
    f.OnChange = nullptr;
    f.SetName(FaceNameOfFamily(font.family()));
    // The stored height stays when the size is the one it gives, so that no rounding creeps in.
    if (font.pointSize() > 0 && font.pointSize() != base.Size())
        f.SetSize(font.pointSize());
    // Built up from zero, so a bold base with a font that is only italic gives just fsItalic.
    uint8_t style = 0;
    if (font.bold())
        style |= fsBold;
    if (font.italic())
        style |= fsItalic;
    if (font.underline())
        style |= fsUnderline;
    if (font.strikeOut())
        style |= fsStrikeOut;
    f.SetStyle(style);
    return f;
}

TTextMemo::TTextMemo(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::NoWrap);
}

void TTextMemo::Show(const TFont& font, const QString& text, TAlignment alignment, bool wrap)
{
    const QSignalBlocker quiet(this);
    SetDrawingFont(font);
    // setPlainText resets the caret and the undo history, so equal text is not set again.
    if (toPlainText() != text)
        setPlainText(text);
    FAlignment = alignment;
    // Comes after the text, because it checks and formats the blocks the new text made.
    ApplyAlignment();
    SetWordWrap(wrap);
}

void TTextMemo::SetDrawingFont(const TFont& font)
{
    // Stored even when the widget's font stays: two fonts that differ only in colour look the same
    // as a QFont.
    FFont.Assign(font);
    const QFont shown = MemoFontOf(font);
    if (this->font() != shown)
        setFont(shown);
}

void TTextMemo::SetStyleBit(uint8_t bit, bool on)
{
    TFont f(FFont);
    f.SetStyle(on ? (f.Style() | bit) : (f.Style() & ~bit));
    SetDrawingFont(f);
}

void TTextMemo::SetAlignment(TAlignment alignment)
{
    FAlignment = alignment;
    ApplyAlignment();
}

void TTextMemo::SetWordWrap(bool on)
{
    const LineWrapMode mode = on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap;
    if (lineWrapMode() != mode)
        setLineWrapMode(mode);
}

void TTextMemo::ApplyAlignment()
{
    // Only blocks of another alignment are touched: a format change is an undo step of the
    // memo's own.
    const Qt::Alignment wanted = QtAlignment(FAlignment);
    bool differs = false;
    for (QTextBlock b = document()->begin(); b.isValid() && !differs; b = b.next())
        differs = ShownAlignment(b) != wanted;
    if (!differs)
        return;
    // A cursor of its own leaves the user's caret and selection alone, and merging changes only
    // the alignment of each block.
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(wanted);
    all.mergeBlockFormat(format);
}

} // namespace tarvok
