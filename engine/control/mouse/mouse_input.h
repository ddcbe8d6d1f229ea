// What the window tells the drawing control about a mouse or key event: the modifier and
// button state of the moment, and the few keys the control answers itself.
#pragma once

#include <cstdint>

namespace tarvok {

using TShiftState = uint8_t;
constexpr TShiftState ssShift = 1;
constexpr TShiftState ssAlt = 2;
constexpr TShiftState ssCtrl = 4;
constexpr TShiftState ssLeft = 8;
constexpr TShiftState ssRight = 16;
constexpr TShiftState ssMiddle = 32;
// The press is the second of a double click.
constexpr TShiftState ssDouble = 64;

// Key codes of KeyDown, as the platform's virtual keys number them.
constexpr int VK_ESCAPE_KEY = 0x1B;
constexpr int VK_DELETE_KEY = 0x2E;

} // namespace tarvok
