// Font faces on this platform: the Windows core faces the drawings name are drawn with the
// metric-compatible Liberation faces, and any face that is not installed falls back to a
// face of the same kind. This is the only place that knows the face names.
#pragma once

#include "platform/gdi/canvas_types.h"

#include <QFont>
#include <QString>
#include <vector>

namespace tarvok {

// Character height used for a logical font of height 0.
constexpr int32_t kDefaultCharHeight = 11;

// The installed family that draws a face name (case does not matter).
QString MapFontFamily(const QString& faceName, uint8_t pitchAndFamily = DEFAULT_PITCH);

// The face name a drawing stores for an installed family: the first core face drawn with
// it ("Liberation Sans" gives "Arial"), else the family itself.
QString FaceNameOfFamily(const QString& family);

struct TFaceCheck {
    QString Face;      // the name drawings use
    QString Family;    // what it maps to
    bool Installed;    // the mapped family is installed
};
// The mapped faces and whether each is installed, for diagnostics.
std::vector<TFaceCheck> CheckMappedFaces();

// The Qt font for a logical font (escapement is applied by whoever draws, not here).
QFont QFontFromLogFont(const TLogFont& font, int32_t charExtra);

} // namespace tarvok
