// Metafiles turned into 24-bit pictures: the picture takes the metafile's own size (at 96
// pixels per inch), starts white and receives the records drawn at (0, 0).
#pragma once

#include "platform/gdi/bitmap24.h"
#include "platform/gdi/picture_error.h"

#include <QByteArray>
#include <QString>

namespace tarvok {

// The most pixels a metafile may ask for: 16 M (4096 x 4096), enough for an A0 sheet at 96
// pixels per inch (4494 x 3179, 14.3 M). A metafile's size is only a number in its header,
// so under the bitmap limit a file of a hundred bytes made the reader take 450 MB.
inline constexpr int64_t kMaxMetafilePixels = int64_t(1) << 24;

// `enhanced` selects the enhanced format, otherwise the Windows metafile format. False, with
// the reason in `error` and `out` empty, for damaged or truncated data or a picture beyond
// kMaxMetafilePixels.
bool RenderMetafile(const QByteArray& data, bool enhanced, TBitmap24& out, TPictureError* error = nullptr);
// The same with the reason as the engine's sentence.
bool RenderMetafile(const QByteArray& data, bool enhanced, TBitmap24& out, QString* error);

} // namespace tarvok
