// The file database: only an existing protocol database opens; anything else is refused
// with a message naming the file and nothing is made or stored on the way. The sample is
// made only at the default place.
#include "data_module_fixture.h"

#include <QFileInfo>

#include <functional>

using namespace tarvok;
using namespace tarvok::testing;

namespace {

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QByteArray SampleBytes(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("whole.sqlite"));
    QString error;
    if (!CreateSampleDatabase(path, error))
        ADD_FAILURE() << error.toStdString();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A protocol database as another program may write it: `pragma` first (when not empty), the
// tables as `alter` leaves their statements, then the rows `insert` adds.
void WriteForeignFile(const QString& path, const QString& pragma, const std::function<void(QString&)>& alter,
                      const QString& insert)
{
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
        raw.setDatabaseName(path);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        if (!pragma.isEmpty()) {
            ASSERT_TRUE(q.exec(pragma)) << pragma.toStdString();
        }
        for (QString st : ProtocolSchemaStatements(TSqlDialect::Sqlite)) {
            alter(st);
            ASSERT_TRUE(q.exec(st)) << st.toStdString();
        }
        ASSERT_TRUE(q.exec(insert)) << q.lastError().text().toStdString();
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
}

// Opens the file and its list, which must show `count` protocols.
void OpenList(TDataModuleFixture& fx, const QString& path, int count)
{
    ASSERT_TRUE(fx.Data.OpenDatabaseConnection(0, path, {}, {}, {}) && fx.Data.OpenProtocolList())
        << fx.Prompter.Errors.join('\n').toStdString();
    ASSERT_EQ(fx.Data.sql_protlist.Count(), count);
}

} // namespace

TEST(SqliteFiles, AnythingButAProtocolDatabaseIsRefusedWithTheFileNamed)
{
    QTemporaryDir files;
    const QByteArray sample = SampleBytes(files);
    ASSERT_GT(sample.size(), 8192);
    QByteArray jet(512, '\0');
    jet.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    QByteArray corrupt = sample;
    corrupt.replace(4096, 4096, QByteArray(4096, '\x5a'));

    // An SQLite database without the protocol tables.
    const QString other = files.filePath(QStringLiteral("other.sqlite"));
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        raw.setDatabaseName(other);
        ASSERT_TRUE(raw.open());
        QSqlQuery(raw).exec(QStringLiteral("CREATE TABLE notes (id INTEGER)"));
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    const QString readOnly = WriteFile(files, QStringLiteral("ro.sqlite"), sample);
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadUser);

    struct Case {
        const char* what;
        QString path;
        const char* says;
    };
    const Case cases[] = {
        {"missing", files.filePath(QStringLiteral("none.sqlite")), "nie istnieje"},
        {"folder", files.path(), "nie istnieje"},
        {"empty", WriteFile(files, QStringLiteral("empty.sqlite"), {}), "pusty"},
        {"text", WriteFile(files, QStringLiteral("notes.db"), "protokoły\n"), "nie jest bazą danych protokołów"},
        {"jet", WriteFile(files, QStringLiteral("old.mdb"), jet), "mdb"},
        {"truncated", WriteFile(files, QStringLiteral("cut.sqlite"), sample.left(5000)), "uszkodzony"},
        {"corrupt page", WriteFile(files, QStringLiteral("bad.sqlite"), corrupt), "uszkodzony"},
        {"no prot table", other, "nie jest bazą danych protokołów"},
        {"read-only", readOnly, "tylko do odczytu"},
    };
    for (const Case& c : cases) {
        TDataModuleFixture fx;
        const QString before = fx.Settings.DataFile;
        const qint64 size = QFileInfo(c.path).size();
        EXPECT_FALSE(fx.Data.OpenDatabaseConnection(0, c.path, {}, {}, {})) << c.what;
        EXPECT_FALSE(fx.Data.ConnectionOpen()) << c.what;
        ASSERT_EQ(fx.Prompter.Errors.size(), 1) << c.what;
        const QString& message = fx.Prompter.Errors.front();
        EXPECT_TRUE(message.contains(c.path)) << c.what << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << c.what << ": " << message.toStdString();
        EXPECT_EQ(fx.Settings.DataFile, before) << c.what;
        // Nothing made and nothing changed in the file.
        EXPECT_EQ(QFileInfo(c.path).size(), size) << c.what;
        EXPECT_EQ(QFileInfo::exists(c.path), std::string(c.what) != "missing") << c.what;
    }
}

TEST(SqliteFiles, RowsWithoutAnIntegerKeyAreLeftOut)
{
    // A file by another program: the same columns, keys of any kind.
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("loose.sqlite"));
    WriteForeignFile(
        path, {},
        [](QString& st) { st.replace(QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT"), QStringLiteral("id")); },
        QStringLiteral("INSERT INTO prot (id, number_text, print_date, number_sort) VALUES "
                       "(1, 'A', '2020-01-02', 1), ('x7', 'B', NULL, 2), (2.5, 'C', NULL, 3), "
                       "(NULL, 'D', NULL, 4), (3, 'E', 'nie data', 5)"));
    TDataModuleFixture fx;
    OpenList(fx, path, 2);
    if (HasFatalFailure())
        return;
    const TProtList& list = fx.Data.sql_protlist;
    EXPECT_EQ(list.Row(0).id, 3);
    EXPECT_EQ(list.Row(0).number_calc(), QStringLiteral("E/1899"));
    EXPECT_EQ(list.Row(1).number_calc(), QStringLiteral("A/2020"));
}

TEST(SqliteFiles, TextsReadTheSameWhateverTheFileStoresThemAs)
{
    // Texts may come over as their stored bytes; that must never change what the list shows:
    // not in a file made as UTF-16, nor in columns declared without a type, where SQLite keeps
    // a number as a number and a blob as a blob.
    struct Case {
        const char* what;
        const char* encoding;
        QString declared; // how customer_address and object_description are declared
        QString realText; // what the real number 1.0 reads as there
    };
    const Case cases[] = {
        {"UTF-16", "UTF-16le", QStringLiteral("VARCHAR(128)"), QStringLiteral("1.0")},
        {"UTF-8, untyped columns", "UTF-8", QString(), QStringLiteral("1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("texts.sqlite"));
        WriteForeignFile(
            path, QStringLiteral("PRAGMA encoding = '%1'").arg(QLatin1String(c.encoding)),
            [&c](QString& st) {
                st.replace(QStringLiteral("customer_address VARCHAR(255)"), QStringLiteral("customer_address ") + c.declared);
                st.replace(QStringLiteral("object_description VARCHAR(128)"),
                           QStringLiteral("object_description ") + c.declared);
            },
            QStringLiteral("INSERT INTO prot (id, number_text, print_date, number_sort, customer_firm, customer_address, "
                           "object_description, object_address) VALUES "
                           "(1, 'Nr 1', '2021-05-14 10:00:00', 2, 'Zakład Łęgowski', 1.0, X'C5BC6FC582C499', NULL), "
                           "(2, 7, 2459000.5, 1, '', 'ul. Źródlana 3', 12, 'Sopot')"));
        TDataModuleFixture fx;
        OpenList(fx, path, 2);
        if (HasFatalFailure())
            return;
        const TProtList& list = fx.Data.sql_protlist;
        const TProtListRow& first = list.Row(0);
        EXPECT_EQ(first.number_calc(), QStringLiteral("Nr 1/2021"));
        EXPECT_EQ(first.customer_firm, QStringLiteral("Zakład Łęgowski"));
        EXPECT_EQ(first.customer_address, c.realText);
        EXPECT_EQ(first.object_description, QStringLiteral("żołę"));
        EXPECT_TRUE(first.object_address.isEmpty());
        const TProtListRow& second = list.Row(1);
        EXPECT_EQ(second.number_calc(), QStringLiteral("7/1899")); // a number is no date
        EXPECT_EQ(second.customer_address, QStringLiteral("ul. Źródlana 3"));
        EXPECT_EQ(second.object_description, QStringLiteral("12"));
        EXPECT_EQ(second.object_address, QStringLiteral("Sopot"));
        // A protocol loaded by its id comes the same way.
        ASSERT_TRUE(fx.Data.sql_protlist.Locate(1) && fx.Data.LoadProtocol());
        ASSERT_TRUE(fx.Data.prot_client().has_value());
        EXPECT_EQ(fx.Data.prot_client()->object_description, QStringLiteral("żołę"));
        EXPECT_EQ(fx.Data.prot_client()->customer_address, c.realText);
    }
}

TEST(SqliteFiles, TheSampleIsMadeOnlyAtTheDefaultPlace)
{
    TDataModuleFixture fx;
    const QString elsewhere = fx.Dir.filePath(QStringLiteral("elsewhere.sqlite"));
    EXPECT_FALSE(fx.Data.OpenDatabaseConnection(0, elsewhere, {}, {}, {}));
    EXPECT_FALSE(QFileInfo::exists(elsewhere));

    // The default names the companion program's file; without it, the editor's own
    // database beside it takes its place, made with the sample protocols.
    const QString place = fx.Settings.DefaultDataFile();
    ASSERT_TRUE(place.endsWith(QStringLiteral("protokoly.mdb")));
    ASSERT_FALSE(QFileInfo::exists(place));
    const QString own = QFileInfo(place).dir().filePath(QStringLiteral("protokoly.sqlite"));
    ASSERT_TRUE(fx.Data.OpenDatabaseConnection(0, place, {}, {}, {}) && fx.Data.OpenProtocolList())
        << fx.Prompter.Errors.join('\n').toStdString();
    EXPECT_EQ(fx.Data.sql_protlist.Count(), 2);
    EXPECT_EQ(fx.Settings.DataFile, own);
    EXPECT_FALSE(QFileInfo::exists(place));
    // No file of the making is left beside it.
    EXPECT_EQ(QDir(QFileInfo(own).absolutePath()).entryList({QStringLiteral("protokoly.sqlite*")}, QDir::Files),
              QStringList{QStringLiteral("protokoly.sqlite")});
    // A file already there is never replaced.
    fx.Data.CloseDatabase();
    const qint64 size = QFileInfo(own).size();
    QString error;
    EXPECT_FALSE(CreateSampleDatabase(own, error));
    EXPECT_EQ(QFileInfo(own).size(), size);
    // The editor's own file, named as the setting now holds it, opens again as it is.
    ASSERT_TRUE(fx.Data.OpenDatabaseConnection(0, own, {}, {}, {}) && fx.Data.OpenProtocolList());
    EXPECT_EQ(QFileInfo(own).size(), size);

    // Once the companion program's file is there, the default place opens that one.
    fx.Data.CloseDatabase();
    QByteArray jet(4096, '\0');
    jet.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    {
        QFile f(place);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jet);
    }
    fx.Prompter.Errors.clear();
    EXPECT_FALSE(fx.Data.OpenDatabaseConnection(0, place, {}, {}, {}));
    ASSERT_EQ(fx.Prompter.Errors.size(), 1);
    EXPECT_TRUE(fx.Prompter.Errors.front().contains(place)) << fx.Prompter.Errors.front().toStdString();
    EXPECT_EQ(fx.Settings.DataFile, own);
}
