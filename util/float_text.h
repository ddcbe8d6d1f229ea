// Numbers as text the same way in every locale: a general format of up to 15 significant
// digits with "." as decimal separator and no grouping. The conversion never touches
// process-wide locale state, so it is safe beside any other formatting.
#pragma once

#include <QString>
#include <QStringView>

namespace tarvok {

// Fixed notation while the integer part has at most 15 digits and the magnitude is at
// least 0.00001, else mantissa, "E" and exponent (its sign only when negative).
// The value must be finite.
QString FloatToText(double Value);

// The whole text (blanks around it allowed) as a finite number; false otherwise.
bool TextToFloat(QStringView Text, double& Value);

} // namespace tarvok
