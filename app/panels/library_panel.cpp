#include "app/panels/library_panel.h"

#include "app/frame/command_names.h"
#include "app/panels/lib_bar_icons.h"
#include "app/panels/libpanel.h"
#include "app/panels/panel_host.h"

#include <QDockWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvok {

namespace {

constexpr int kMinimumWidth = 150;
constexpr int kCaptionMargins = 8;
constexpr int kPictureMargins = 6;

} // namespace

TLibraryPanel::TLibraryPanel(TPanelHost& host, QDockWidget& dock) : QWidget(&dock)
{
    setObjectName(dock.objectName() + QStringLiteral("Content"));
    setMinimumWidth(kMinimumWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The library bar lives in the panel, not among the window's bars.
    QToolBar* bar = host.TakeToolBar(QStringLiteral("LibToolBar"));
    bar->setParent(this);
    // The views and the numbering commands as pictures, the others as their captions, so
    // the whole bar fits the dock's default width with nothing behind an overflow button.
    for (QAction* a : bar->actions())
        if (const QIcon icon = LibBarIcon(a->objectName()); !icon.isNull())
            a->setIcon(icon);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setMovable(false);
    // The pictures and the short captions "x 1" to "x 3" need less than a button's usual
    // margins: so the whole bar fits the dock's default width beside the window's other docks.
    for (QAction* a : bar->actions()) {
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
        if (!button)
            continue;
        const QString name = a->objectName();
        if (!LibBarIcon(name).isNull())
            button->setMaximumWidth(bar->iconSize().width() + kPictureMargins);
        else if (name == QLatin1String(cmd::SymbolSize1Action) || name == QLatin1String(cmd::SymbolSize2Action) ||
                 name == QLatin1String(cmd::SymbolSize3Action))
            button->setMaximumWidth(button->fontMetrics().horizontalAdvance(a->text()) + kCaptionMargins);
    }
    bar->show();
    layout->addWidget(bar);
    Group = new TLibCategoryPanelGroup(this);
    layout->addWidget(Group, 1);
}

} // namespace tarvok
