// Which fields the shape records and the drawing header hold under each version tag. A
// tag is looked up by exact, case-sensitive equality; the table below lists every tag
// with its own row, so no tag is ever compared as older or newer than another.
#pragma once

#include <QStringView>
#include <cstddef>
#include <cstdint>

namespace tarvok {

// How a group of coordinates is stored.
enum class TCoordEncoding : uint8_t { None, Extended, Single };

struct TRecordLayout {
    const char* Tag;
    TCoordEncoding Points;        // ThePoints and LinkPoints (None: counts only, points at 0, 0)
    TCoordEncoding TextOut;       // TextOutPoint, and Angle where present
    bool TagAndAngle;             // Tag, Angle after TextOutPoint
    bool ReservedWords;           // two int32 after the font style
    bool ReservedBytes;           // two bytes after GradientStyle
    bool UserData;
    bool FlipsAndVisible;
    bool MultiInfo;               // MultiInfo lines and their alignment
    bool LogAndLock;              // LogHeight, LogUse, LogWidth, Locked
    bool PenShapeAndRights;       // end cap, join, HotShow, ResizeEnable, RotateEnable
    bool LinkLineDrawStyle;       // connection lines: the draw style byte
    bool TextLines;               // text boxes: lines, alignments, word wrap
    bool PictureAdjustments;      // pictures: brightness, contrast, transparent, border, grey
    bool PictureTransparency;     // pictures: transparent colour and mode
    bool DrawingTagAndUserData;   // drawing header: Tag and the drawing's user data
};

// The tag every writer writes.
inline constexpr const char* kCurrentVersionTag = "XP.j";

// The row of that exact tag; null for any other text.
const TRecordLayout* FindRecordLayout(QStringView tag);
const TRecordLayout& CurrentRecordLayout();

// Every row, oldest first (for tests and tools that walk all versions).
const TRecordLayout* RecordLayouts(size_t& count);

// The fewest bytes a shape's base record can take in that layout (every count zero, every
// text empty, no tail); a drawing's shape count is checked against it.
size_t MinBaseRecordBytes(const TRecordLayout& layout);

} // namespace tarvok
