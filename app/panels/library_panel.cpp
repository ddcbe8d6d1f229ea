#include "app/panels/library_panel.h"

#include "app/panels/libpanel.h"
#include "app/panels/panel_host.h"

#include <QDockWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace tarvok {

namespace {

constexpr int kMinimumWidth = 150;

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
    bar->setIconSize(QSize(16, 16));
    bar->show();
    layout->addWidget(bar);
    Group = new TLibCategoryPanelGroup(this);
    layout->addWidget(Group, 1);
}

} // namespace tarvok
