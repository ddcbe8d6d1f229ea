// Every button of every tool bar of the main window has a name for screen readers and a
// tooltip, also the commands that show an image only.
#include "panel_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QToolBar>
#include <QToolButton>

using namespace tarvok;
using tarvok::testing::PanelTest;

namespace {

using ToolBarNames = PanelTest;

TEST_F(ToolBarNames, NoCommandButtonIsNameless)
{
    const QList<QToolBar*> bars = Form->findChildren<QToolBar*>();
    ASSERT_GE(bars.size(), 7);
    int imageOnly = 0;
    for (QToolBar* bar : bars) {
        for (QAction* action : bar->actions()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (action->isSeparator() || !button)
                continue;
            const std::string what = (bar->objectName() + QLatin1Char('/') + action->objectName()).toStdString();
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
            ASSERT_NE(face, nullptr) << what;
            EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty()) << what;
            EXPECT_FALSE(button->toolTip().isEmpty()) << what;
            if (action->text().isEmpty()) {
                ++imageOnly;
                EXPECT_EQ(face->text(QAccessible::Name), action->toolTip()) << what;
            }
        }
    }
    // The ten text switches and the current-layer switch.
    EXPECT_EQ(imageOnly, 11);
    QToolButton* bold = qobject_cast<QToolButton*>(
        Form->TextActionToolBar->widgetForAction(Form->Action(QStringLiteral("TextBoldAction"))));
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->accessibleName(), QStringLiteral("Pogrubienie"));
}

} // namespace
