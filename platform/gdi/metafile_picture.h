// Metafiles turned into 24-bit pictures: the picture takes the metafile's own size (at 96
// pixels per inch), starts white and receives the records drawn at (0, 0).
#pragma once

#include "platform/gdi/bitmap24.h"

#include <QByteArray>
#include <QString>

namespace tarvok {

// `enhanced` selects the enhanced format, otherwise the Windows metafile format. False, with
// the reason in `error` and `out` empty, for damaged or truncated data or a picture beyond
// TBitmap24::kMaxPixels.
bool RenderMetafile(const QByteArray& data, bool enhanced, TBitmap24& out, QString* error = nullptr);

} // namespace tarvok
