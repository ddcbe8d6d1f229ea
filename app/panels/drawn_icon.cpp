/*
 * Paints a small icon through the caller's function.
 */
#include "app/panels/drawn_icon.h"

#include <QPainter>
#include <QPixmap>

namespace tarvok {

QIcon DrawnIcon(const std::function<void(QPainter&)>& draw)
{
    constexpr int kIconSize = 16;
    QPixmap pm(kIconSize, kIconSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    // Painting must end before the icon takes the pixmap.
    p.end();
    return QIcon(pm);
}

} // namespace tarvok
