// The "Okno" menu: the drawing windows cascaded, tiled one under another or side by side,
// all minimised, and the minimised ones lined up along the bottom of the drawing area.
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace tarvok {

namespace {

// Arranges the sub-windows of the MDI area from the window menu. Tiling shares the viewport among
// the windows that are visible and not minimised, in the order they were created. Lining up
// touches only the minimised ones and fills rows from the bottom left upwards; minimising all ends
// with it.
QList<QMdiSubWindow*> ShownWindows(const QMdiArea& area)
{
    QList<QMdiSubWindow*> out;
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && !sub->isMinimized())
            out << sub;
    return out;
}

} // namespace

void TMainForm::BindWindowActions()
{
    BindAction(cmd::WindowCascade1, [this] { MdiArea->cascadeSubWindows(); });
    // The orientation is the direction of stacking: Qt::Vertical puts full-width windows one under
    // another.
    BindAction(cmd::WindowTileHorizontal1, [this] { WindowTile(Qt::Vertical); });
    BindAction(cmd::WindowTileVertical1, [this] { WindowTile(Qt::Horizontal); });
    BindAction(cmd::WindowMinimizeAll1, [this] {
        for (QMdiSubWindow* sub : MdiArea->subWindowList())
            sub->showMinimized();
        WindowArrangeAll();
    });
    BindAction(cmd::WindowArrangeAll1, [this] { WindowArrangeAll(); });
}

void TMainForm::WindowTile(Qt::Orientation stacking)
{
    const QList<QMdiSubWindow*> windows = ShownWindows(*MdiArea);
    if (windows.isEmpty())
        return;
    const QRect area = MdiArea->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = windows[i];
        if (sub->isMaximized())
            sub->showNormal();
        // Every window gets its share, the last one what rounding left over.
        if (stacking == Qt::Vertical) {
            // For three windows in a height of 100, h is 33 and the tops are 0, 33 and 66; the
            // last one gets 34. QRect::bottom() is one less than top plus height, hence the + 1.
            const int h = area.height() / n;
            const int top = area.top() + i * h;
            sub->setGeometry(area.left(), top, area.width(), i == n - 1 ? area.bottom() + 1 - top : h);
        } else {
            const int w = area.width() / n;
            const int left = area.left() + i * w;
            sub->setGeometry(left, area.top(), i == n - 1 ? area.right() + 1 - left : w, area.height());
        }
    }
}

void TMainForm::WindowArrangeAll()
{
    const QRect area = MdiArea->viewport()->rect();
    int x = area.left();
    int y = area.bottom() + 1;
    for (QMdiSubWindow* sub : MdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        // The first window of a row never wraps, even when it is wider than the area. With a width
        // of 500 and windows of 200, the third would end at 600 and opens a new row above.
        if (x > area.left() && x + size.width() > area.right() + 1) {
            x = area.left();
            y -= size.height();
        }
        // y is the lower edge of the row; the limit keeps title bars from going above the area
        // when there are many rows.
        sub->move(x, std::max(area.top(), y - size.height()));
        x += size.width();
    }
}

} // namespace tarvok
