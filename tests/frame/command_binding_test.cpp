#include "frame_fixture.h"

#include "common/shown_main_form.h"

#include "app/frame/action_table.h"
#include "app/frame/actions_not_built.h"

#include <QAction>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::FrameFixture;

namespace {
QStringList g_messages;
void collect(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg)
        g_messages << text;
}

// g_messages becomes the critical messages logged while `run` runs.
void CollectCriticalMessages(const std::function<void()>& run)
{
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    run();
    qInstallMessageHandler(previous);
}
} // namespace

TEST(CommandBinding, EveryCommandIsBoundOrListedAsNotBuilt)
{
    // The real window with its first drawing: the drawing window binds the editing commands.
    QTemporaryDir dir;
    std::unique_ptr<TMainForm> form;
    CollectCriticalMessages([&] { form = tarvok::testing::ShownMainForm(dir); });
    // The window binds no name that is not in the tables.
    EXPECT_TRUE(g_messages.isEmpty()) << qPrintable(g_messages.join(u'\n'));
    QSet<QString> rows;
    for (const auto& table : AllActionTables())
        for (const TActionSpec& spec : table)
            rows.insert(QString::fromLatin1(spec.Name));
    QSet<QString> notBuilt;
    for (const char* name : NotBuiltActions()) {
        const QString n = QString::fromLatin1(name);
        EXPECT_TRUE(rows.contains(n)) << name << " is listed but is no command";
        // The list names only what is really missing: a built command leaves it.
        EXPECT_FALSE(form->IsBound(n)) << name << " is listed as not built but is bound";
        EXPECT_FALSE(notBuilt.contains(n)) << name << " is listed twice";
        notBuilt.insert(n);
    }
    QStringList unbound;
    for (const QString& name : rows)
        if (!notBuilt.contains(name) && !form->IsBound(name))
            unbound << name;
    unbound.sort();
    EXPECT_TRUE(unbound.isEmpty()) << "neither bound nor listed as not built: " << qPrintable(unbound.join(u' '));
}

TEST(CommandBinding, AnUnknownCommandNameIsReportedNotDropped)
{
#ifndef QT_NO_DEBUG
    GTEST_SKIP() << "a debug build stops at an unknown name";
#endif
    FrameFixture fx;
    auto form = fx.MakeForm();
    CollectCriticalMessages([&] {
        form->BindAction(QStringLiteral("NoSuchAction"), [] {});
        form->RunAction(QStringLiteral("NoSuchAction2"));
        // A known command that is not built yet stays quiet: it is disabled, not misspelt.
        for (const char* name : NotBuiltActions())
            form->RunAction(QString::fromLatin1(name));
    });
    ASSERT_EQ(g_messages.size(), 2);
    EXPECT_TRUE(g_messages[0].contains(QLatin1String("NoSuchAction")));
    EXPECT_TRUE(g_messages[1].contains(QLatin1String("NoSuchAction2")));
}

TEST(CommandBinding, AnUnknownNameLooksUpAStandInAndIsReported)
{
#ifndef QT_NO_DEBUG
    GTEST_SKIP() << "a debug build stops at an unknown name";
#endif
    FrameFixture fx;
    auto form = fx.MakeForm();
    QAction *known = nullptr, *slip = nullptr, *again = nullptr;
    CollectCriticalMessages([&] {
        known = form->Action(QStringLiteral("FileNewAction"));
        slip = form->Action(QStringLiteral("FileNewActoin"));
        // A slip in a call that uses the action at once costs the message, not a crash,
        // and the stand-in shows nothing and stays off whatever the slip did to it.
        slip->setEnabled(true);
        slip->trigger();
        again = form->Action(QStringLiteral("NoSuchAction"));
    });
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->objectName(), QStringLiteral("FileNewAction"));
    ASSERT_NE(slip, nullptr);
    EXPECT_NE(slip, known);
    EXPECT_EQ(again, slip);
    EXPECT_FALSE(again->isEnabled());
    EXPECT_FALSE(again->isVisible());
    ASSERT_EQ(g_messages.size(), 2);
    EXPECT_TRUE(g_messages[0].contains(QLatin1String("FileNewActoin")));
    EXPECT_TRUE(g_messages[1].contains(QLatin1String("NoSuchAction")));
}
