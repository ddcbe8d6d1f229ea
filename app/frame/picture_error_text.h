// The picture readers say why a picture file cannot be inserted in their own words (and the
// image library in its English); the user is told in Polish.
#pragma once

#include <QString>

namespace tarvok {

// The reason a picture file was refused, as a Polish sentence. FileName is the name the
// loader puts in front of the reason ("plan.bmp: ..."), dropped here since the message names
// the file already. A reason not known here still gives a Polish sentence.
QString PolishPictureError(const QString& reason, const QString& fileName);

} // namespace tarvok
