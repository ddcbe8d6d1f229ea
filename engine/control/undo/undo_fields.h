// The parts of a shape a change step can keep instead of a whole copy, when the step knows
// that its change touches nothing else: a move or an alignment changes only where a shape
// lies, numbering only its texts. Keeping just those fields makes a step over a whole
// drawing cheap; putting them back gives the shape exactly as it was, as a whole copy would.
#pragma once

#include "engine/shapes/geometry.h"
#include "engine/shapes/user_data.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace tarvok {

class TMyShape;

// What a change step keeps of each shape it records.
enum class TUndoKeeps : uint8_t {
    // A whole copy of the shape's class: any change.
    Everything,
    // Where the shape lies (TSavedPlace): moves, alignments, spacing, snapping to the grid,
    // with the wires routed after them.
    Place,
    // The texts (TSavedTexts): designations and descriptions written in place.
    Texts,
};

// Every field a move, a point snapped to the grid or a re-routed wire can change: the
// points, the centre and the text point; the angle a line takes from its first segment and
// the information text a measuring line takes from its length (both follow the geometry at
// the next paint); for a wire whether it is routed whole. The ends of wires are the step's
// saved connections (TSavedLinks).
struct TSavedPlace {
    TArrMyPoint ThePoints;
    TArrMyPoint LinkPoints;
    TMyPoint CenterPoint;
    TMyPoint TextOutPoint;
    float Angle = 0;
    QString Info;
    bool IsAutoMode = true;

    static TSavedPlace Of(const TMyShape& AShape);
    void PutBack(TMyShape& AShape) const;
};

// The texts a shape shows and carries.
struct TSavedTexts {
    QString Info;
    QStringList MultiInfo;
    TArrUserDataRecord UserData;

    static TSavedTexts Of(const TMyShape& AShape);
    void PutBack(TMyShape& AShape) const;
};

} // namespace tarvok
