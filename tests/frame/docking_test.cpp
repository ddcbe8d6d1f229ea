/*
 * Checks where the dock panels stand, which sites are visible and how both survive a restart. A
 * restart is played by closing one window and making another from the same FrameFixture, whose
 * settings file carries the layout across. Events are processed after a window is shown or a
 * site's width changes, so that sizes are settled before they are read or stored.
 */
#include "frame_fixture.h"

#include <QAction>
#include <QDockWidget>
#include <QStatusBar>
#include <QTabBar>
#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::FrameFixture;

namespace {

// A panel behind another tab still counts as shown: the standard layout has three panels in one
// tab group and all of them must pass.
bool Shown(const QDockWidget* panel)
{
    return PanelShown(panel);
}

} // namespace

TEST(Docking, WithoutAStoredLayoutTheStandardLayoutApplies)
{
    FrameFixture fx;
    auto form = fx.MakeForm();
    FrameFixture::Show(*form);
    EXPECT_TRUE(form->LeftDockSite->Visible());
    EXPECT_TRUE(form->RightDockSite->Visible());
    // The fixture makes the window 1600 wide, so two sites of 350 fit with room left for the
    // drawing area.
    EXPECT_EQ(form->LeftDockSite->Width(), 350);
    EXPECT_EQ(form->RightDockSite->Width(), 350);
    for (QDockWidget* p : {form->DockOf<TPropPanel>(), form->DockOf<TParamPanel>(), form->DockOf<TLayersPanel>()})
        EXPECT_EQ(form->dockWidgetArea(p), Qt::LeftDockWidgetArea) << p->objectName().toStdString();
    EXPECT_EQ(form->dockWidgetArea(form->DockOf<TLibraryPanel>()), Qt::RightDockWidgetArea);
    // The result leaves out the panel asked about, so only the other two are looked for.
    const auto tabs = form->tabifiedDockWidgets(form->DockOf<TPropPanel>());
    EXPECT_TRUE(tabs.contains(form->DockOf<TParamPanel>()));
    EXPECT_TRUE(tabs.contains(form->DockOf<TLayersPanel>()));
    // One tab group, properties in front.
    const auto bars = form->findChildren<QTabBar*>();
    int groups = 0;
    for (const QTabBar* bar : bars) {
        // A bar without tabs is no group and is left out of the count.
        if (bar->count() == 0)
            continue;
        ++groups;
        ASSERT_EQ(bar->count(), 3);
        EXPECT_EQ(bar->tabText(0), QString("Właściwości"));
        EXPECT_EQ(bar->tabText(1), QString("Parametry"));
        EXPECT_EQ(bar->tabText(2), QString("Warstwy"));
        EXPECT_EQ(bar->currentIndex(), 0);
    }
    EXPECT_EQ(groups, 1);
    for (QDockWidget* p : form->DockPanels())
        EXPECT_TRUE(Shown(p));
}

TEST(Docking, TheLayoutAndTheSitesComeBackAtTheNextStart)
{
    // The fixture outlives the inner block, and with it the settings file; the first window is
    // gone before the second one reads that file.
    FrameFixture fx;
    {
        auto form = fx.MakeForm();
        FrameFixture::Show(*form);
        form->addDockWidget(Qt::LeftDockWidgetArea, form->DockOf<TLibraryPanel>());
        form->DockOf<TParamPanel>()->hide();
        form->LeftDockSite->SetWidth(280);
        // Lets the new width take effect before closing stores the layout.
        QApplication::processEvents();
        ASSERT_TRUE(form->close());
    }
    EXPECT_TRUE(fx.IniText().contains("DockLayout"));
    auto form = fx.MakeForm();
    FrameFixture::Show(*form);
    EXPECT_EQ(form->dockWidgetArea(form->DockOf<TLibraryPanel>()), Qt::LeftDockWidgetArea);
    EXPECT_FALSE(Shown(form->DockOf<TParamPanel>()));
    EXPECT_TRUE(Shown(form->DockOf<TLibraryPanel>()));
    // The restored width may differ by up to two pixels, so 278 to 282 passes.
    EXPECT_NEAR(form->LeftDockSite->Width(), 280, 2);
    // The right site lost its only panel and hid.
    EXPECT_FALSE(form->RightDockSite->Visible());
}

TEST(Docking, AHiddenSiteKeepsItsPanelsAcrossARestart)
{
    FrameFixture fx;
    {
        auto form = fx.MakeForm();
        FrameFixture::Show(*form);
        // The command is a switch: here it hides the visible site, and the same command in the
        // second window shows it again with its three panels.
        form->RunAction("LeftSiteShowAction");
        EXPECT_FALSE(form->LeftDockSite->Visible());
        EXPECT_FALSE(form->Settings->LeftSiteShow);
        for (QDockWidget* p : {form->DockOf<TPropPanel>(), form->DockOf<TParamPanel>(), form->DockOf<TLayersPanel>()})
            EXPECT_FALSE(Shown(p));
        ASSERT_TRUE(form->close());
    }
    auto form = fx.MakeForm();
    FrameFixture::Show(*form);
    EXPECT_FALSE(form->LeftDockSite->Visible());
    form->RunAction("LeftSiteShowAction");
    EXPECT_TRUE(form->LeftDockSite->Visible());
    for (QDockWidget* p : {form->DockOf<TPropPanel>(), form->DockOf<TParamPanel>(), form->DockOf<TLayersPanel>()})
        EXPECT_TRUE(Shown(p)) << p->objectName().toStdString();
}

TEST(Docking, AnUnreadableLayoutFallsBackToTheStandardLayout)
{
    FrameFixture fx;
    // The text has to be written before the window is made, since the settings are loaded by then.
    // @ByteArray is the notation of QSettings for raw bytes, so a layout is present but cannot be
    // restored, unlike a first start without one.
    fx.WriteIni("[General]\nDockLayout=@ByteArray(not a layout at all)\nLeftSiteShow=0\n");
    auto form = fx.MakeForm();
    ASSERT_FALSE(form->Settings->DockLayout.isEmpty());
    FrameFixture::Show(*form);
    EXPECT_TRUE(form->LeftDockSite->Visible());
    // The fallback also overrides the stored LeftSiteShow=0; otherwise the left site would stay
    // hidden.
    EXPECT_TRUE(form->Settings->LeftSiteShow);
    EXPECT_EQ(form->dockWidgetArea(form->DockOf<TLibraryPanel>()), Qt::RightDockWidgetArea);
    EXPECT_FALSE(form->StatusBar->currentMessage().isEmpty());
}

TEST(Docking, PanelSwitchesHideAndShowTheirSites)
{
    FrameFixture fx;
    auto form = fx.MakeForm();
    FrameFixture::Show(*form);
    QAction* lib = form->Action("ShowLibPanelAction");
    QAction* right = form->Action("RightSiteShowAction");

    form->RunAction("ShowLibPanelAction");
    // The check marks are read only after UpdateActions has brought them in line with the panels
    // and sites.
    form->UpdateActions();
    EXPECT_FALSE(Shown(form->DockOf<TLibraryPanel>()));
    EXPECT_FALSE(form->RightDockSite->Visible()); // nothing left on it
    EXPECT_FALSE(lib->isChecked());
    EXPECT_FALSE(right->isChecked());

    form->RunAction("ShowLibPanelAction");
    form->UpdateActions();
    EXPECT_TRUE(Shown(form->DockOf<TLibraryPanel>()));
    EXPECT_TRUE(form->RightDockSite->Visible());
    EXPECT_TRUE(lib->isChecked());
    EXPECT_TRUE(right->isChecked());

    // Closing a site's last panel by its own button hides the site too.
    form->DockOf<TLibraryPanel>()->close();
    EXPECT_FALSE(form->RightDockSite->Visible());

    // Moving a panel to a hidden site shows the site at the standard width.
    form->DockPanelToSite(*form->RightDockSite, form->DockOf<TPropPanel>());
    QApplication::processEvents();
    EXPECT_TRUE(form->RightDockSite->Visible());
    EXPECT_TRUE(form->Settings->RightSiteShow);
    EXPECT_EQ(form->dockWidgetArea(form->DockOf<TPropPanel>()), Qt::RightDockWidgetArea);
    EXPECT_EQ(form->RightDockSite->Width(), 350);

    // The standard layout also brings back a closed panel: the library was closed above and must
    // be shown on the right again.
    form->RunAction("DefaultLayoutAction");
    EXPECT_EQ(form->dockWidgetArea(form->DockOf<TPropPanel>()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(form->dockWidgetArea(form->DockOf<TLibraryPanel>()), Qt::RightDockWidgetArea);
    EXPECT_TRUE(Shown(form->DockOf<TLibraryPanel>()));
}
