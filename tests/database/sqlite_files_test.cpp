// The file database: only an existing protocol database opens; anything else is refused
// with a message naming the file and nothing is made or stored on the way. The sample is
// made only at the default place.
#include "data_module_fixture.h"

#include <QFileInfo>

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
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("loose"));
        raw.setDatabaseName(path);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        for (QString st : ProtocolSchemaStatements(TSqlDialect::Sqlite)) {
            st.replace(QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT"), QStringLiteral("id"));
            ASSERT_TRUE(q.exec(st)) << st.toStdString();
        }
        ASSERT_TRUE(q.exec("INSERT INTO prot (id, number_text, print_date, number_sort) VALUES "
                           "(1, 'A', '2020-01-02', 1), ('x7', 'B', NULL, 2), (2.5, 'C', NULL, 3), "
                           "(NULL, 'D', NULL, 4), (3, 'E', 'nie data', 5)"));
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("loose"));
    TDataModuleFixture fx;
    ASSERT_TRUE(fx.Data.OpenDatabaseConnection(0, path, {}, {}, {}) && fx.Data.OpenProtocolList())
        << fx.Prompter.Errors.join('\n').toStdString();
    const TProtList& list = fx.Data.sql_protlist;
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Row(0).id, 3);
    EXPECT_EQ(list.Row(0).number_calc(), QStringLiteral("E/1899"));
    EXPECT_EQ(list.Row(1).number_calc(), QStringLiteral("A/2020"));
}

TEST(SqliteFiles, TheSampleIsMadeOnlyAtTheDefaultPlace)
{
    TDataModuleFixture fx;
    const QString elsewhere = fx.Dir.filePath(QStringLiteral("elsewhere.sqlite"));
    EXPECT_FALSE(fx.Data.OpenDatabaseConnection(0, elsewhere, {}, {}, {}));
    EXPECT_FALSE(QFileInfo::exists(elsewhere));

    const QString place = fx.Settings.DefaultDataFile();
    ASSERT_TRUE(place.endsWith(QStringLiteral("protokoly.sqlite")));
    ASSERT_FALSE(QFileInfo::exists(place));
    ASSERT_TRUE(fx.Data.OpenDatabaseConnection(0, place, {}, {}, {}) && fx.Data.OpenProtocolList())
        << fx.Prompter.Errors.join('\n').toStdString();
    EXPECT_EQ(fx.Data.sql_protlist.Count(), 2);
    // No file of the making is left beside it.
    EXPECT_EQ(QDir(QFileInfo(place).absolutePath()).entryList({QStringLiteral("protokoly.sqlite*")}, QDir::Files),
              QStringList{QStringLiteral("protokoly.sqlite")});
    // A file already there is never replaced.
    fx.Data.CloseDatabase();
    const qint64 size = QFileInfo(place).size();
    QString error;
    EXPECT_FALSE(CreateSampleDatabase(place, error));
    EXPECT_EQ(QFileInfo(place).size(), size);
}
