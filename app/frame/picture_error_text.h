// Why a picture file cannot be inserted, told to the user in Polish: each code of the
// picture readers (platform/gdi/picture_error.h) worded once.
#pragma once

#include "platform/gdi/picture_error.h"

#include <QString>

namespace tarvok {

// A Polish sentence; empty for no error. The message round it names the file already, so
// the sentence does not.
QString PolishPictureError(const TPictureError& AError);

} // namespace tarvok
