// The text shape: lines of text in a turned rectangle, aligned both ways in the box,
// optionally cut at the box width, framed, and written as filled glyphs or as outlines. A
// box without lines shows its information text as one centred line, mirrored with the box.
#pragma once

#include "engine/shapes/memo_slot.h"
#include "engine/shapes/rectangles.h"
#include "engine/shapes/text_layout.h"
#include "platform/gdi/path.h"

#include <QStringList>
#include <QTransform>
#include <cstdint>
#include <vector>

namespace tarvok {

class TMyText : public TMyRectangle {
public:
    using TMyRectangle::TMyRectangle;
    QString ClassName() const override { return QStringLiteral("TMyText"); }

    // ---- properties: the writers only store; the caller repaints ----
    int16_t CharacterSpace() const { return FCharacterSpace; }
    void SetCharacterSpace(int16_t v) { FCharacterSpace = v; }
    TAlignment HAlignment() const { return FHAlignment; }
    void SetHAlignment(TAlignment v) { FHAlignment = v; }
    bool IsBorder() const { return FIsBorder; }
    void SetIsBorder(bool v) { FIsBorder = v; }
    bool IsSolid() const { return FIsSolid; }
    void SetIsSolid(bool v) { FIsSolid = v; }
    const QStringList& Lines() const { return FLines; }
    void SetLines(const QStringList& v) { FLines = v; }
    TVAlignment VAlignment() const { return FVAlignment; }
    void SetVAlignment(TVAlignment v) { FVAlignment = v; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v) { FWordWrap = v; }

    // The text typed into the text entry dialog (or a memo) becomes the lines: one line per
    // line break, none for an empty text.
    void TakeTypedText(const QString& typed) { FLines = TextToLines(typed); }

    // ---- operations ----
    // A copy from another text box takes the lines, frame, glyph style, alignments and
    // wrapping too. The character spacing is a setting of this box's painting alone: copies
    // (paste, undo records) start with none, and restoring a copy keeps this box's own.
    void Assign(const TMyShape& Source) override;
    void AssignWithoutRelation(const TMyShape& Source) override;
    void Draw(TCanvas& MyCanvas) override;
    // Mirrored like any shape, then the corners are renumbered so that corner 0 is again the
    // top-left one of the box's own frame.
    void FlipHoriz() override;
    void FlipVert() override;
    // The information string itself (a text box shows no measurement).
    QString GetInfo() override { return FInfo; }
    TRect GetPaintedBounds(const TCanvas& ACanvas) const override;

    // Fits the box to the information text measured at scale 1: corner 0 stays, the others
    // follow the text's extent, and the box keeps its angle. Nothing without four corners.
    void reCaclpoints(TCanvas& ACanvas);
    // The same fit anchored at corner 3, turning back by AAngle about CenterPoint.
    void reCaclpoints3(TCanvas& ACanvas, double AAngle);
    // The glyph outlines of the text as Draw lays it out (no character spacing, no mirror),
    // flattened, in canvas pixels with the platform's point types; empty for no glyphs.
    TPathData GetPathPoints(TCanvas& ACanvas) const;

    // The box the text is laid out in at the owner's zoom.
    TTextFrame TextFrame() const;

    // ---- fields: the record reader and writer use them directly ----
    int16_t FCharacterSpace = 0;
    TAlignment FHAlignment = TAlignment::taCenter;
    bool FIsBorder = false;
    bool FIsSolid = true;
    QStringList FLines;
    TVAlignment FVAlignment = TVAlignment::vaMiddle;
    bool FWordWrap = false;

private:
    void copyText(const TMyShape& Source);
    // Writes the lines (or the information line) as Draw places them.
    void WriteText(TCanvas& ACanvas, bool withSpacingAndMirror) const;
    void WriteInfoLine(TCanvas& ACanvas, const TTextFrame& frame, bool withSpacingAndMirror) const;
    // The mirror of the information line of a flipped box, about the centre of the line's
    // cell in the box's own frame, so the mirrored line keeps its place; identity when the
    // box is not flipped.
    QTransform InfoLineMirror(const TPlacedTextLine& line, const TTextFrame& frame) const;
    // The lines as Draw and the painted bounds place them on the canvas's measurer; with a
    // measurer that only estimates, laid out into AOnce instead of the memo.
    const std::vector<TPlacedTextLine>& placedLines(const TCanvas& ACanvas, const TTextFrame& AFrame,
                                                    std::vector<TPlacedTextLine>& AOnce) const;

    // The lines as last laid out, with what they were laid out from: a label is painted far
    // more often than its text, font, box or zoom change, and measuring is the dear part.
    struct TLayoutMemo {
        QStringList Lines;
        bool Wrap = false;
        TAlignment H = TAlignment::taCenter;
        TVAlignment V = TVAlignment::vaMiddle;
        TTextFrame Frame;
        TLogFont Font;
        const void* Measurer = nullptr;
        int32_t Extra = 0;
        bool Valid = false;
        std::vector<TPlacedTextLine> Placed;
    };
    mutable TMemoSlot<TLayoutMemo> m_layout;
};

} // namespace tarvok
