// The data module on each engine: the sample read into the list and one protocol loaded
// with its tree and filtered lines; bad logins and a server that goes away.
#include "data_module_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>

using namespace tarvok;
using namespace tarvok::testing;

namespace {

class DataLayer : public ::testing::TestWithParam<TBackend> {};

} // namespace

TEST_P(DataLayer, TheSampleListsItsProtocolsWithNumbersAndLookups)
{
    TProtocolDb db(GetParam());
    if (const QString skip = db.Prepare(); !skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    TDataModuleFixture fx;
    ASSERT_TRUE(fx.Connect(db)) << fx.Prompter.Errors.join('\n').toStdString();
    EXPECT_TRUE(fx.Data.Connected());
    const TProtList& list = fx.Data.sql_protlist;
    ASSERT_EQ(list.Count(), 2);
    // Highest number first.
    EXPECT_EQ(list.Row(0).id, 1);
    EXPECT_EQ(list.Row(0).number_calc(), QStringLiteral("12/2021"));
    EXPECT_EQ(list.Row(0).customer_firm, QStringLiteral("Zakład Usług Elektrycznych Łęgowski"));
    EXPECT_EQ(fx.Data.kind_description(list.Row(0)), QStringLiteral("Okresowy"));
    EXPECT_EQ(fx.Data.status_symbol(list.Row(0)), QStringLiteral("Z"));
    EXPECT_EQ(list.Row(1).number_calc(), QStringLiteral("PO/7/2023"));
    EXPECT_EQ(list.Row(1).print_date, QDate(2023, 2, 1));
    EXPECT_EQ(list.CurrentId(), 1);
    // What worked is kept for the next start.
    EXPECT_EQ(fx.Settings.LastConnectionType, db.Target.Type);
    EXPECT_EQ(db.Target.Type == 0 ? fx.Settings.DataFile : fx.Settings.SQLAddress, db.Target.Target);
}

TEST_P(DataLayer, ALoadedProtocolShowsTheLinesOfTheChosenNode)
{
    TProtocolDb db(GetParam());
    if (const QString skip = db.Prepare(); !skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    TDataModuleFixture fx;
    ASSERT_TRUE(fx.Connect(db)) << fx.Prompter.Errors.join('\n').toStdString();
    ASSERT_TRUE(fx.Data.sql_protlist.Locate(1));
    ASSERT_TRUE(fx.Data.LoadProtocol());
    EXPECT_EQ(fx.Data.LoadedProtID(), 1);
    ASSERT_TRUE(fx.Data.prot_client().has_value());
    EXPECT_EQ(fx.Data.prot_struct_client().size(), 5u);
    EXPECT_EQ(fx.Data.m_values_all().size(), 7u);

    struct Step {
        int node;
        std::vector<int> lines;
    };
    const Step steps[] = {
        {3, {1, 2, 3, 4, 5}}, // a kind under the switchboard
        {4, {6}},
        {5, {7}},             // a kind under the root: lines of no node
        {1, {7}},             // the root keeps kind 3 and shows its lines of no node
        {2, {}},              // the switchboard with kind 3: none there
    };
    for (const Step& st : steps) {
        EXPECT_TRUE(fx.Data.LocateStructNode(st.node));
        EXPECT_EQ(fx.VisibleIds(), st.lines) << "node " << st.node;
    }
    EXPECT_FALSE(fx.Data.LocateStructNode(6)); // another protocol's node

    // A NULL circuit stays NULL, so a later write can tell it from an empty one.
    const auto& lines = fx.Data.m_values_all();
    const auto third = std::find_if(lines.begin(), lines.end(), [](const TMValueRow& l) { return l.id == 3; });
    ASSERT_NE(third, lines.end());
    EXPECT_TRUE(third->circuit.isNull());
    EXPECT_TRUE(third->symbol.isEmpty());
    EXPECT_TRUE(lines.front().IsGroup());
}

TEST_P(DataLayer, NullsAndOddRowsReadAsEmptyValuesAlikeOnEveryEngine)
{
    TProtocolDb db(GetParam());
    if (const QString skip = db.Prepare(); !skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    ASSERT_TRUE(db.Exec({
        "INSERT INTO prot (id, number_text, number_sort, nonoparse, customer_firm) VALUES (10, 'X', NULL, 0, NULL)",
        "INSERT INTO prot (id, number_text, number_sort, nonoparse, customer_firm) VALUES (11, 'Y', 7, NULL, 'O''Hara; DROP')",
    }));
    TDataModuleFixture fx;
    ASSERT_TRUE(fx.Connect(db)) << fx.Prompter.Errors.join('\n').toStdString();
    TProtList& list = fx.Data.sql_protlist;
    ASSERT_EQ(list.Count(), 4);
    // Without a number last in both orders; equal numbers by id.
    std::vector<int> ids;
    for (int i = 0; i < list.Count(); ++i)
        ids.push_back(list.Row(i).id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 11, 10}));
    list.Sort(false);
    ids.clear();
    for (int i = 0; i < list.Count(); ++i)
        ids.push_back(list.Row(i).id);
    EXPECT_EQ(ids, (std::vector<int>{2, 11, 1, 10}));
    ASSERT_TRUE(list.Locate(10));
    EXPECT_EQ(list.Current()->number_calc(), QStringLiteral("X/1899"));
    EXPECT_TRUE(list.Current()->customer_firm.isEmpty());
    list.SetFilterText(QStringLiteral("o'hara;"));
    EXPECT_EQ(list.Count(), 1);
}

TEST_P(DataLayer, ADeletedProtocolLoadsAsEmpty)
{
    TProtocolDb db(GetParam());
    if (const QString skip = db.Prepare(); !skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    TDataModuleFixture fx;
    ASSERT_TRUE(fx.Connect(db));
    ASSERT_TRUE(db.Exec({"DELETE FROM prot WHERE id = 1", "DELETE FROM prot_struct WHERE prot_id = 1",
                         "DELETE FROM m_values WHERE p_id = 1"}));
    fx.Data.sql_protlist.Locate(1);
    EXPECT_TRUE(fx.Data.LoadProtocol());
    EXPECT_FALSE(fx.Data.prot_client().has_value());
    EXPECT_EQ(fx.Data.VisibleLineCount(), 0);
    EXPECT_TRUE(fx.Prompter.Errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, DataLayer,
                         ::testing::Values(TBackend::Sqlite, TBackend::PostgreSql, TBackend::PostgreSqlOdbc),
                         [](const auto& info) { return std::string(BackendName(info.param)); });

namespace {

class ServerLogin : public ::testing::TestWithParam<TBackend> {};

} // namespace

TEST_P(ServerLogin, AWrongPasswordOrAClosedPortIsReportedQuickly)
{
    TProtocolDb db(GetParam());
    if (const QString skip = db.Prepare(false); !skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    // A port that was free a moment ago answers with a refusal.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString closedPort = QStringLiteral("127.0.0.1,%1").arg(probe.serverPort());
    probe.close();

    struct Case {
        const char* what;
        TConnectTarget target;
    };
    TConnectTarget wrongPassword = db.Target;
    wrongPassword.Password = QStringLiteral("nie to; hasło}");
    TConnectTarget closed = db.Target;
    closed.Target = closedPort;
    TConnectTarget unknownDb = db.Target;
    unknownDb.Database = QStringLiteral("no_such_database");
    for (const Case& c : {Case{"wrong password", wrongPassword}, Case{"closed port", closed}, Case{"unknown database", unknownDb}}) {
        TDataModuleFixture fx;
        fx.Data.ServerDriver = db.Driver;
        // An attempt that waited for its login time-out would take two minutes: the bound is
        // far beyond what a refusal takes on any machine, and far short of that.
        fx.Data.ServerDriver.LoginTimeoutSeconds = 120;
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(fx.Data.OpenDatabaseConnection(1, c.target.Target, c.target.Database, c.target.User, c.target.Password))
            << c.what;
        EXPECT_LT(clock.elapsed(), 60000) << c.what;
        ASSERT_EQ(fx.Prompter.Errors.size(), 1) << c.what;
        EXPECT_TRUE(fx.Prompter.Errors.front().startsWith(QStringLiteral("Wystąpił błąd programu: "))) << c.what;
        // Nothing of the attempt is kept; the password is never part of the message.
        EXPECT_FALSE(fx.Prompter.Errors.front().contains(c.target.Password)) << c.what;
        EXPECT_NE(fx.Settings.SQLAddress, c.target.Target) << c.what;
        EXPECT_FALSE(fx.Data.Connected());
    }
}

TEST_P(ServerLogin, AServerThatGoesAwayClosesTheConnectionAndEmptiesTheLists)
{
    // A server of this test's own: stopping the shared one would break the others.
    const TPgServer shared = TPgServer::Shared();
    if (!shared.Running())
        GTEST_SKIP() << shared.SkipReason.toStdString();
    const QString dir = QDir::tempPath() + QStringLiteral("/tarvok-pg-gone-%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(RunPgScript(QStringLiteral("start"), dir));
    struct TStop {
        QString Dir;
        ~TStop() { RunPgScript(QStringLiteral("stop"), Dir); }
    } stop{dir};
    const TPgServer own = TPgServer::FromDir(dir);
    ASSERT_TRUE(own.Running()) << own.SkipReason.toStdString();
    QStringList statements = ProtocolSchemaStatements(TSqlDialect::PostgreSql) + SampleDataStatements();
    ASSERT_TRUE(PgExec(own, QStringLiteral("postgres"), statements));

    TDataModuleFixture fx;
    fx.Data.ServerDriver.Engine = GetParam() == TBackend::PostgreSql ? TServerEngine::PostgreSql : TServerEngine::PostgreSqlOdbc;
    fx.Data.ServerDriver.OdbcDriver = OdbcTestDriver();
    fx.Data.ServerDriver.LoginTimeoutSeconds = 5;
    ASSERT_TRUE(fx.Data.OpenDatabaseConnection(1, own.Address(), QStringLiteral("postgres"), own.User, own.Password)
                && fx.Data.OpenProtocolList())
        << fx.Prompter.Errors.join('\n').toStdString();
    ASSERT_EQ(fx.Data.sql_protlist.Count(), 2);

    ASSERT_TRUE(RunPgScript(QStringLiteral("kill"), dir));
    EXPECT_FALSE(fx.Data.LoadProtocol());
    ASSERT_EQ(fx.Prompter.Errors.size(), 1);
    EXPECT_TRUE(fx.Prompter.Errors.front().contains(QStringLiteral("przerwane"))) << fx.Prompter.Errors.front().toStdString();
    EXPECT_FALSE(fx.Data.ConnectionOpen());
    EXPECT_FALSE(fx.Data.Connected());
    EXPECT_EQ(fx.Data.sql_protlist.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerLogin, ::testing::Values(TBackend::PostgreSql, TBackend::PostgreSqlOdbc),
                         [](const auto& info) { return std::string(BackendName(info.param)); });
