// The editor's own mouse cursors, numbered 1000 to 1011: a cross-hair with a small picture
// of what the drawing tool makes. The drawing-tool commands and the numbering pick select
// them by number.
#pragma once

#include <QCursor>

namespace tarvok {

inline constexpr int kFirstAppCursor = 1000;
inline constexpr int kLastAppCursor = 1011;
// The pan cursor, the platform's open hand, under a number of the editor's own.
inline constexpr int kPanCursor = 2000;

// Builds the cursor table; needs the GUI application. Safe to call more than once.
void LoadAppCursors();
// The cursor of that number; the plain cross-hair for a number not in the table.
// kPanCursor is the open hand.
QCursor AppCursor(int number);

} // namespace tarvok
