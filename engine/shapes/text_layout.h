// Laying out the lines of a text box: cutting lines that are wider than the box character by
// character, and placing each line in the box's own frame by the horizontal and vertical
// alignment, then turning it with the box. Measuring is passed in, so the same layout serves
// painting, painted bounds and glyph outlines, and is checked with fixed metrics.
#pragma once

#include "engine/shapes/cad_types.h"
#include "engine/shapes/geometry.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace tarvok {

// Vertical placement of the block of lines in a text box; the ordinals are stored.
enum class TVAlignment : uint8_t { vaTop, vaMiddle, vaBottom };

// The unturned extent of one line in pixels.
using TTextMeasure = std::function<TSize(const QString&)>;

// The lines as they are written into a box W pixels wide: a line that fits (width <= W) is
// kept whole; a wider one is cut before the first character that makes its prefix wider than
// W. The cut never looks for blanks, and a character wider than the box on its own gives an
// empty line followed by that character alone.
QStringList WrapTextLines(const QStringList& lines, int W, const TTextMeasure& measure);

// The box a text is laid out in, in zoomed pixels.
struct TTextFrame {
    TMyPoint Centre;   // the point the box turns about (a group's centre for a child)
    TMyPoint Origin;   // top-left corner of the box turned back to its own frame
    int W = 0;         // width and height of the box in its own frame, whole pixels
    int H = 0;
    double Angle = 0;  // radians, clockwise on the screen
};

struct TPlacedTextLine {
    QString Text;
    TSize Extent;
    TMyPoint Unturned;   // top-left of the line's cell in the box's own frame
    TPoint At;           // that corner turned with the box and rounded: where the text is written
};

// Line e of n at x = left, right or centre of the box less its width, and y = e line heights
// below the top, the block centred, or (n - e) heights above the bottom.
std::vector<TPlacedTextLine> PlaceTextLines(const QStringList& lines, TAlignment h, TVAlignment v,
                                            const TTextFrame& frame, const TTextMeasure& measure);
// One line centred in the box both ways.
TPlacedTextLine PlaceCentredTextLine(const QString& text, const TTextFrame& frame, const TTextMeasure& measure);

// The four corners of a placed line's cell on the screen (turned with the box), unrounded.
std::vector<TMyPoint> PlacedLineCorners(const TPlacedTextLine& line, const TTextFrame& frame);

// The lines of a typed text, as a memo holds them: breaks are CR LF, LF or CR; a break at the
// very end starts no further line, and an empty text has no lines at all.
QStringList TextToLines(const QString& typed);

} // namespace tarvok
