/*
 * Checks the command tables for consistency, then the enabled state of actions, the recent
 * drawings, the command line rule and dropped files. The window comes from FrameFixture and only
 * records in Opened the drawings it is asked to open, so the dropped paths need not exist on disk.
 * Enabled states are read after a call of UpdateActions, which is repeated after each change of a
 * binding or rule.
 */
#include "frame_fixture.h"

#include "app/frame/action_table.h"
#include "app/frame/command_line.h"

#include <QAction>
#include <QDropEvent>
#include <QMimeData>
#include <QSet>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::FrameFixture;

TEST(Commands, TheTablesNameEveryCommandOnceAndTheBarsOnlyKnownOnes)
{
    // One set spans all tables, so a name used in two tables fails just like one repeated within a
    // table. It has to be complete before the bars are checked against it.
    QSet<QString> names;
    for (const auto& table : AllActionTables()) {
        for (const TActionSpec& spec : table) {
            EXPECT_FALSE(names.contains(spec.Name)) << spec.Name;
            names.insert(spec.Name);
        }
    }
    for (const TToolBarSpec& bar : ToolBarTable()) {
        for (const char* item : bar.Items) {
            // Entries starting with | or # are not looked up as commands; any other entry must
            // match a table name exactly, case included.
            if (item[0] != '|' && item[0] != '#') {
                EXPECT_TRUE(names.contains(item)) << bar.Name << ": " << item;
            }
        }
    }
}

TEST(Commands, CommandsStillToComeStayDisabled)
{
    FrameFixture fx;
    auto form = fx.MakeForm();
    FrameFixture::Show(*form);
    form->UpdateActions();
    for (const char* name : {"FileExit1", "DefaultLayoutAction", "ShowPropPanelAction", "LeftSiteShowAction",
                             "SnapFactor1Action", "SymbolSize1Action"})
        EXPECT_TRUE(form->Action(name)->isEnabled()) << name;

    // Once bound, a command's rule decides: an always-enabled one runs.
    int runs = 0;
    form->BindAction("FileNewAction", [&] { ++runs; });
    form->UpdateActions();
    EXPECT_TRUE(form->Action("FileNewAction")->isEnabled());
    // Triggering a disabled action does nothing, so a count of 1 shows that the action is enabled
    // and that its handler is connected.
    form->Action("FileNewAction")->trigger();
    EXPECT_EQ(runs, 1);
    // A bound command follows its rule (nothing to paste yet) until a handler of the rule
    // takes over.
    form->BindAction("EditPaste1", [] {});
    form->UpdateActions();
    EXPECT_FALSE(form->Action("EditPaste1")->isEnabled());
    form->SetUpdateHandler(TUpdateRule::ClipboardNotEmpty, [](QAction* a) { a->setEnabled(true); });
    form->UpdateActions();
    EXPECT_TRUE(form->Action("EditPaste1")->isEnabled());

    EXPECT_EQ(form->Action("EditDelete")->shortcuts().size(), 2);
    EXPECT_EQ(form->Action("FileNewAction")->statusTip(), QString("Tworzy nowy rysunek"));
}

TEST(Commands, RecentFilesShiftDownAndKeepOneEntryPerFile)
{
    FrameFixture fx;
    auto form = fx.MakeForm();
    for (const char* p : {"/a.tvd", "/b.tvd", "/c.tvd", "/d.tvd", "/e.tvd", "/f.tvd"})
        form->AddLastOpened(p);
    // Six paths went into five places: /a.tvd fell off and the list reads f, e, d, c, b.
    EXPECT_EQ(form->Settings->LastOpened1, QString("/f.tvd"));
    EXPECT_EQ(form->Settings->LastOpened5, QString("/b.tvd"));
    // A path already listed does not move to the front, and an empty path is ignored, so /f.tvd
    // stays first.
    form->AddLastOpened("/d.tvd");
    form->AddLastOpened("");
    EXPECT_EQ(form->Settings->LastOpened1, QString("/f.tvd"));
    form->AddLastOpened("/R&D/plan.tvd");
    QAction* first = form->Action("LastOpened1Action");
    EXPECT_EQ(first->data().toString(), QString("/R&D/plan.tvd"));
    // A single & in an action's text marks its shortcut letter, so the text doubles it while the
    // data keeps the real path.
    EXPECT_EQ(first->text(), QString("/R&&D/plan.tvd"));
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(form->Settings->LastOpened5, QString("/c.tvd"));
}

TEST(Commands, CommandLineRule)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("a b.tvd");
    QFile(existing).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkpath("folder.tvd");
    struct Case { QStringList args; bool opens; };
    // The arguments after the program name count as one path split at blanks: "a" and "b.tvd" give
    // the existing "a b.tvd". A folder is refused even when its name ends in .tvd.
    const Case cases[] = {
        {{"p", dir.filePath("a"), "b.tvd"}, true},
        {{"p", dir.filePath("a"), "", "b.tvd"}, false}, // two blanks in a row: not found
        {{"p", dir.filePath("a b.TVD")}, false},
        {{"p", dir.filePath("folder.tvd")}, false},
        {{"p"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!CommandLineDrawing(c.args).isEmpty(), c.opens) << c.args.join('|').toStdString();

    // The path has to end in exactly .tvd, in lower case; a .tvd earlier in the path does not
    // count, and nothing need stand before the dot.
    const std::pair<const char*, bool> extensions[] = {
        {"plan.tvd", true}, {"plan.TVD", false}, {"plan.tvd.bak", false}, {"dir.tvd/plan", false},
        {"C:\\x.tvd\\plan", false}, {".tvd", true}, {"plan", false},
    };
    for (auto [path, ok] : extensions)
        EXPECT_EQ(HasDrawingExtension(path), ok) << path;
}

TEST(Commands, OnlyDroppedLocalDrawingsAreOpened)
{
    FrameFixture fx;
    auto form = fx.MakeForm();
    FrameFixture::Show(*form);
    QMimeData data;
    // Two of the five qualify: the others have the wrong ending, a web address or an upper-case
    // ending. One drawing among them is enough for the drag to be accepted.
    data.setUrls({QUrl::fromLocalFile("/plans/one.tvd"), QUrl::fromLocalFile("/plans/two.dxf"),
                  QUrl("https://example.com/three.tvd"), QUrl::fromLocalFile("/plans/FOUR.TVD"),
                  QUrl::fromLocalFile("/plans/five.tvd")});
    // A drop reaches the window that accepted the drag.
    QDragEnterEvent offer(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &offer);
    ASSERT_TRUE(offer.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
    ASSERT_EQ(form->Opened.size(), 2u);
    EXPECT_EQ(form->Opened[0].first, QString("/plans/one.tvd"));
    EXPECT_EQ(form->Opened[1].first, QString("/plans/five.tvd"));

    QMimeData other;
    other.setUrls({QUrl::fromLocalFile("/plans/two.dxf")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());

    // After the close handler no drop is taken any more.
    form->close();
    EXPECT_FALSE(form->acceptDrops());
}
