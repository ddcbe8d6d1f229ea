/*
 * Has the library draw one entry into a bitmap and copies it to a pixmap; a failed call and a null
 * image both end in the blank square.
 */
#include "app/panels/lib_icons.h"

#include "engine/control/library/symbol_library.h"
#include "platform/gdi/bitmap24.h"

namespace tarvok {

QPixmap RenderLibEntryIcon(TLibManager& lib, const QString& name, int size, TColor background, const QColor& blank,
                           bool& ok)
{
    TBitmap24 bitmap;
    ok = lib.GetCmbShapeImage(name, bitmap, background, size) && !bitmap.Image().isNull();
    if (!ok) {
        QPixmap empty(size, size);
        empty.fill(blank);
        return empty;
    }
    return QPixmap::fromImage(bitmap.Image());
}

} // namespace tarvok
