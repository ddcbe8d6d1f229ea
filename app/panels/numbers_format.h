// The designations the numbering dialog gives and shows: prefix, number with optional
// leading zeros, suffix; the sample line of the dialog; the angle of a point around the
// numbering centre; the direction captions that go with each numbering method.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace tarvok {

// prefix + number + suffix; places > 0 pads the digits with zeros to at least that many,
// a minus sign staying in front of the zeros.
QString FormatDesignation(const QString& prefix, int64_t number, const QString& suffix, int places);

// The first five designations, each followed by ", ", then "...".
QString NumbersSample(const QString& prefix, int start, int step, const QString& suffix, int places);

// Degrees from the centre to the point, in -180 to 180 with the screen's y growing down:
// 45 towards the lower right, 135 the upper right, -45 the lower left, -135 the upper left;
// a point on either axis through the centre (straight below, above, left or right of it,
// or the centre itself) gives 0.
float AngleAroundCentre(float centreX, float centreY, float pointX, float pointY);

// The two items of the direction group for a method (0 rows, 1 columns, 2 selection order,
// 3 around the centre; any other: rising and falling).
std::array<QString, 2> NumbersDirectionItems(int method);

// Whether start + step x k stays a 32-bit number for every k below count.
bool NumbersFitRange(int start, int step, int64_t count);

} // namespace tarvok
