// Giving shapes a new pen or brush the way the properties panel and symbol insertion do:
// a symbol's own children take the values (its frame keeps its own), a plain group hands
// them down to every level, any other shape takes them itself.
#pragma once

#include <cstdint>

namespace tarvok {

class TMyCAD;
class TMyShape;

// The values that leave a field as it is.
inline constexpr int kKeepValue = -1;
inline constexpr uint8_t kKeepStyle = 255;

struct TPenBrushValues {
    int PenWidth = kKeepValue;
    int PenColor = kKeepValue;
    uint8_t PenStyle = kKeepStyle;   // a TPenStyle
    int BrushColor = kKeepValue;
    uint8_t BrushStyle = kKeepStyle; // a TBrushStyle
};

// Nothing for no shape.
void ApplyPenBrush(TMyCAD& cad, TMyShape* shape, const TPenBrushValues& values);

} // namespace tarvok
