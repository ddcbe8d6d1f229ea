// The library panel's bar in the standard layout of a shown main window: every control is
// shown whole inside the bar at the dock's default width, nothing waits behind the bar's
// overflow button, the views and the numbering commands are pictures with a name and a
// hint, and the line-width box can be reached.
#include "libpanel_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QDockWidget>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

using namespace tarvok;
using tarvok::testing::LibPanelTest;

namespace {

using LibToolBarLayout = LibPanelTest;

TEST_F(LibToolBarLayout, EveryControlIsShownWholeInTheStandardLayout)
{
    Start(QString(), QSize(1600, 1000));
    Form->RunAction(QStringLiteral("DefaultLayoutAction"));
    QApplication::processEvents();
    auto* dock = Form->findChild<QDockWidget*>(QStringLiteral("LibDockPanel"));
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(dock->isVisible());
    QToolBar* bar = Form->LibToolBar;
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    // The dock at its default width, as the window lays it out at this size.
    EXPECT_LE(dock->width(), 420);
    Form->UpdateActions();

    // Pictures only where the bar's layout gives them; the rest show their captions.
    const QStringList pictures = {"LibViewIconsAction", "LibViewListAction", "SetSymbolInfoAction", "MeasCountingAction"};
    const QStringList captions = {"LibMenuAction", "SymbolSize1Action", "SymbolSize2Action", "SymbolSize3Action"};
    QStringList seen;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator())
            continue;
        QWidget* control = bar->widgetForAction(action);
        const std::string what = action->objectName().isEmpty() ? "a widget" : action->objectName().toStdString();
        ASSERT_NE(control, nullptr) << what;
        EXPECT_TRUE(control->isVisible()) << what;
        EXPECT_GT(control->width(), 0) << what;
        EXPECT_GT(control->height(), 0) << what;
        EXPECT_TRUE(bar->rect().contains(control->geometry())) << what;
        EXPECT_TRUE(control->isEnabled()) << what; // every one of them is always enabled
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr) << what;
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty()) << what;
        EXPECT_FALSE(control->toolTip().isEmpty()) << what;
        if (auto* button = qobject_cast<QToolButton*>(control)) {
            seen << action->objectName();
            if (pictures.contains(action->objectName())) {
                EXPECT_FALSE(button->icon().isNull()) << what;
                EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << what;
                EXPECT_EQ(face->text(QAccessible::Name), action->text()) << what;
            } else {
                EXPECT_TRUE(button->icon().isNull()) << what;
            }
        }
    }
    EXPECT_EQ(seen, QStringList() << captions.first() << pictures << captions.mid(1));

    // The line-width box closes the bar.
    QSpinBox* width = Form->LineWidthEdit;
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(bar->widgetForAction(bar->actions().last()), width);
    EXPECT_EQ(width->accessibleName(), QStringLiteral("Grubość linii wstawianych symboli"));

    // No overflow button: nothing is hidden behind it.
    for (QToolButton* b : bar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        EXPECT_FALSE(b->isVisible());
}

} // namespace
