// The companion program's Jet ".mdb" file through ODBC (Debian's MDBTools driver here) and
// a SQL Server named as the local machine: a real Jet sample from the shared fixtures, the
// connect loop on it, a missing driver, the program's integers in statement text, and a
// stand-in SQL Server Browser that sees the instance query arrive.
#include "connect_loop_script.h"
#include "data_module_fixture.h"

#include "app/database/connect_loop.h"
#include "app/database/jet_driver.h"
#include "app/database/odbc_connection_string.h"
#include "app/database/odbc_rows.h"
#include "app/database/protocol_rows.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace tarvok;
using namespace tarvok::testing;

namespace {

// ../shared/fixtures beside the repository, or the folder TARVOK_FIXTURES_DIR names (for a
// checkout kept elsewhere); empty when neither holds the sample.
QString JetSample()
{
    QStringList places{QDir(QStringLiteral(TARVOK_SOURCE_DIR)).filePath(QStringLiteral("../shared/fixtures"))};
    if (const QByteArray env = qgetenv("TARVOK_FIXTURES_DIR"); !env.isEmpty())
        places << QString::fromLocal8Bit(env);
    for (const QString& place : places) {
        const QString path = QDir(place).filePath(QStringLiteral("jet/DateTestDatabase.mdb"));
        if (QFileInfo(path).isFile())
            return QFileInfo(path).absoluteFilePath();
    }
    return QString();
}

#define REQUIRE_JET_SAMPLE(path)                                                                             \
    const QString path = JetSample();                                                                        \
    if (path.isEmpty())                                                                                      \
        GTEST_SKIP() << "the Jet sample ../shared/fixtures/jet/DateTestDatabase.mdb is not beside the "      \
                        "repository (set TARVOK_FIXTURES_DIR to the fixtures folder to run this test)";

QByteArray Digest(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

TEST(JetFile, TheSampleOpensThroughTheDriverAndItsTableReadsForwardOnly)
{
    REQUIRE_JET_SAMPLE(path);
    const QByteArray before = Digest(path);
    const TJetDriver driver = PlatformJetDriver();
    ASSERT_EQ(driver.OdbcDriver, QStringLiteral("MDBTools"));
    QString error;
    const QString text = JetConnectionString(driver, path, QStringLiteral("tajne"), error);
    ASSERT_FALSE(text.isEmpty()) << error.toStdString();
    // MDBTools reads a protected file without its password, so none is handed to it.
    EXPECT_FALSE(text.contains(QStringLiteral("tajne")));
    // Qt's ODBC driver opens the file and lists its tables.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("jet-raw"));
        db.setDatabaseName(text);
        db.setConnectOptions(QStringLiteral("SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY"));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        EXPECT_TRUE(db.tables().contains(QStringLiteral("DateTest")));
        // Its statements go to the driver manager directly, forward only.
        TOdbcRows direct;
        ASSERT_TRUE(direct.Open(text, error)) << error.toStdString();
        QString sql;
        ASSERT_TRUE(InlineIntegerValues(QStringLiteral("SELECT IDCol, ShortTextCol, DateCol FROM DateTest WHERE IDCol > ?"),
                                        {0}, sql, error));
        QSqlQuery q(db);
        ASSERT_TRUE(direct.Run(db.driver(), sql, q, error)) << error.toStdString();
        EXPECT_TRUE(q.isForwardOnly());
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        EXPECT_EQ(rows.size(), 6) << rows.join(' ').toStdString();
        EXPECT_TRUE(rows.contains(QStringLiteral("1=Hello"))) << rows.join(' ').toStdString();
        EXPECT_TRUE(rows.contains(QStringLiteral("2=Year 1999"))) << rows.join(' ').toStdString();
        // Whole numbers come over as numbers, dates as the text the protocol rows read.
        ASSERT_TRUE(direct.Run(db.driver(), QStringLiteral("SELECT IDCol, DateCol FROM DateTest WHERE IDCol = 1"), q, error));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).typeId(), QMetaType::LongLong);
        EXPECT_EQ(DateOf(q.value(1)), QDate(2021, 12, 2)) << q.value(1).toString().toStdString();
        EXPECT_FALSE(direct.Run(db.driver(), QStringLiteral("SELECT nosuch FROM DateTest"), q, error));
        EXPECT_FALSE(error.isEmpty());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("jet-raw"));
    EXPECT_EQ(Digest(path), before);
}

TEST(JetFile, AFileWithoutProtocolTablesIsRefusedAndTheDialogComesBack)
{
    REQUIRE_JET_SAMPLE(path);
    const QByteArray before = Digest(path);
    TDataModuleFixture fx;
    const QString stored = fx.Settings.DataFile;
    TScriptedDBOpenDlg dlg;
    TConnectValues tried;
    tried.Type = 0;
    tried.File = path;
    dlg.Script = {tried, std::nullopt};
    EXPECT_EQ(ConnectProtocolDatabase(fx.Data, dlg, false), 0);
    ASSERT_EQ(dlg.Shown.size(), 2u);
    EXPECT_EQ(dlg.Shown[1].File, path);
    ASSERT_EQ(fx.Prompter.Errors.size(), 1) << fx.Prompter.Errors.join('\n').toStdString();
    const QString message = fx.Prompter.Errors.front();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Wystąpił błąd programu: "))) << message.toStdString();
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("nie jest bazą danych protokołów: brak w niej tabel prot, prot_struct, "
                                                "m_values, p_kind, p_status, login_lockings")))
        << message.toStdString();
    EXPECT_FALSE(fx.Data.ConnectionOpen());
    EXPECT_EQ(fx.Settings.DataFile, stored);
    EXPECT_EQ(Digest(path), before);
}

TEST(JetFile, WithoutTheDriverTheMessageSaysWhatToInstall)
{
    QTemporaryDir dir;
    // A Jet header is all the file needs: the driver is asked for before the file is read.
    QByteArray jet(4096, '\0');
    jet.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    const QString path = dir.filePath(QStringLiteral("protokoly.mdb"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jet);
    }
    TDataModuleFixture fx;
    TJetDriver missing = PlatformJetDriver();
    missing.OdbcDriver = QStringLiteral("TarvokNoSuchJetDriver");
    fx.Data.ADOConnection.SetJetDriver(missing);
    TScriptedDBOpenDlg dlg;
    TConnectValues tried;
    tried.File = path;
    dlg.Script = {tried, std::nullopt};
    EXPECT_EQ(ConnectProtocolDatabase(fx.Data, dlg, false), 0);
    EXPECT_EQ(dlg.Shown.size(), 2u);
    ASSERT_EQ(fx.Prompter.Errors.size(), 1);
    EXPECT_TRUE(fx.Prompter.Errors.front().contains(QStringLiteral("odbc-mdbtools")))
        << fx.Prompter.Errors.front().toStdString();

    // The installed driver on a file that is not really one: a message naming the file.
    TDataModuleFixture real;
    EXPECT_FALSE(real.Data.OpenDatabaseConnection(0, path, {}, {}, {}));
    ASSERT_EQ(real.Prompter.Errors.size(), 1);
    EXPECT_TRUE(real.Prompter.Errors.front().contains(path)) << real.Prompter.Errors.front().toStdString();
    EXPECT_FALSE(real.Prompter.Errors.front().contains(QStringLiteral("odbc-mdbtools")));
}

TEST(JetFile, OnlyTheProgramsIntegersGoIntoTheStatementText)
{
    struct Case {
        const char* sql;
        QVariantList values;
        const char* want; // nullptr: refused
    } cases[] = {
        {"SELECT a FROM m_values WHERE id > 0 AND p_id = ?", {QVariant(42)}, "SELECT a FROM m_values WHERE id > 0 AND p_id = 42"},
        {"SELECT a FROM t WHERE x = ? AND y = ?", {QVariant(-7), QVariant(qlonglong(5000000000))},
         "SELECT a FROM t WHERE x = -7 AND y = 5000000000"},
        // A mark inside a quoted text is text.
        {"SELECT a FROM t WHERE s = '?' AND id = ?", {QVariant(3)}, "SELECT a FROM t WHERE s = '?' AND id = 3"},
        {"SELECT a FROM t WHERE table_name = ?", {QVariant(QStringLiteral("prot' OR 1=1 --"))}, nullptr},
        {"SELECT a FROM t WHERE v = ?", {QVariant(1.5)}, nullptr},
        {"SELECT a FROM t WHERE x = ? AND y = ?", {QVariant(1)}, nullptr},
        {"SELECT a FROM t", {QVariant(1)}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        QString out, error;
        const bool ok = InlineIntegerValues(QString::fromLatin1(c.sql), c.values, out, error);
        EXPECT_EQ(ok, c.want != nullptr) << out.toStdString();
        if (c.want) {
            EXPECT_EQ(out.toStdString(), c.want);
        } else {
            EXPECT_FALSE(error.isEmpty());
        }
    }
}

TEST(JetFile, ThePathReachesTheDriverAsItTakesIt)
{
    QString error;
    TJetDriver mdbtools = PlatformJetDriver();
    EXPECT_EQ(JetConnectionString(mdbtools, QStringLiteral("/srv/dane/protokoły 2024/protokoly.mdb"), {}, error),
              QStringLiteral("DRIVER=MDBTools;DBQ=/srv/dane/protokoły 2024/protokoly.mdb;"));
    // A ";" would end the value early at this driver, and braces are not read.
    EXPECT_TRUE(JetConnectionString(mdbtools, QStringLiteral("/srv/a;PWD=x/p.mdb"), {}, error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("/srv/a;PWD=x/p.mdb")));
    EXPECT_TRUE(JetConnectionString(mdbtools, QStringLiteral("/srv/x.dsn/p.mdb"), {}, error).isEmpty());

    // The Access driver: braced values, the password, opened shared.
    TJetDriver access;
    access.OdbcDriver = QStringLiteral("Microsoft Access Driver (*.mdb, *.accdb)");
    EXPECT_EQ(JetConnectionString(access, QStringLiteral("C:/Dane/protokoly.mdb"), QStringLiteral("a;b}c"), error),
              QStringLiteral("DRIVER={Microsoft Access Driver (*.mdb, *.accdb)};DBQ={%1};Exclusive=0;PWD={a;b}}c};")
                  .arg(QDir::toNativeSeparators(QStringLiteral("C:/Dane/protokoly.mdb"))));
}

TEST(SqlServerName, TheLocalMachineIsTheLoopbackBeforeTheInstance)
{
    const std::pair<const char*, const char*> cases[] = {
        {".\\KELVARION", "127.0.0.1\\KELVARION"},
        {"(local)\\KELVARION", "127.0.0.1\\KELVARION"},
        {"(LOCAL)", "127.0.0.1"},
        {".", "127.0.0.1"},
        {" . \\SQL2019", "127.0.0.1\\SQL2019"},
        {"serwer\\KELVARION", "serwer\\KELVARION"},
        {"..\\KELVARION", "..\\KELVARION"},
        {".serwer", ".serwer"},
        {"10.0.0.5", "10.0.0.5"},
    };
    for (const auto& [in, want] : cases)
        EXPECT_EQ(SqlServerHost(QString::fromLatin1(in)).toStdString(), want) << in;
}

// A stand-in SQL Server Browser on 127.0.0.1, UDP 1434: it takes one datagram, or gives up
// after a few seconds, and answers nothing, so the login fails once the query has come.
TEST(SqlServerName, TheDefaultServerAsksTheLocalBrowserForItsInstance)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(1434);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
        ::close(fd);
        GTEST_SKIP() << "UDP port 1434 on 127.0.0.1 is taken (a SQL Server Browser runs here?)";
    }
    timeval wait{0, 200 * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::atomic<bool> stop{false};
    QByteArray query;
    std::thread browser([&] {
        char buf[512];
        for (int i = 0; i < 100 && !stop && query.isEmpty(); ++i) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n > 0)
                query = QByteArray(buf, int(n));
        }
    });
    TDbConnection db;
    TServerDriver driver;
    driver.LoginTimeoutSeconds = 2;
    QString error;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(db.Open({1, QStringLiteral(".\\KELVARION"), QStringLiteral("TARVOK"), QStringLiteral("sa"),
                          QStringLiteral("x")},
                         driver, error));
    stop = true;
    browser.join();
    ::close(fd);
    // The login gives up after its two seconds: only a hang comes near this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
    // CLNT_UCAST_INST: 0x04, then the instance's name ended by a zero byte.
    EXPECT_EQ(query, QByteArray("\x04KELVARION\0", 11)) << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("Unknown host"))) << error.toStdString();
}
