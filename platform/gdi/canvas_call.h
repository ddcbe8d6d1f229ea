// One call made on a canvas, as a recording keeps it: the operation, its arguments, and the
// part of the canvas state the operation uses (pen, brush, font). Printable, so that tests
// compare what a painting routine did as lines of text.
#pragma once

#include "platform/gdi/canvas_types.h"
#include "platform/gdi/gdi_types.h"

#include <QString>
#include <vector>

namespace tarvok {

struct TCanvasCall {
    enum Uses : uint8_t { UsesNothing = 0, UsesPen = 1, UsesBrush = 2, UsesText = 4 };

    QString Op;
    std::vector<int32_t> Args;
    std::vector<TPoint> Points;
    QString Text;
    uint8_t Uses = UsesNothing;
    bool InPath = false;   // recorded into the open path rather than drawn

    TPenState Pen;         // width in logical units
    TPenMode Mode = TPenMode::pmCopy;
    TBrushState Brush;
    TLogFont Font;
    uint32_t FontRgb = 0;
    TBkMode BkMode = TBkMode::Opaque;
    int32_t CharExtra = 0;

    // "Op(args) [points] "text"" followed by the state it uses, e.g.
    // Rectangle(0,0,10,10) pen[$0000FF psSolid 2 pmNotXor] brush[bsClear]
    QString ToString() const;
};

class TCanvasRecorder {
public:
    virtual ~TCanvasRecorder() = default;
    virtual void Record(TCanvasCall call) = 0;
};

} // namespace tarvok
