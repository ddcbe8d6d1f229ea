// Writing a designation into a protocol line on each engine, compared with snapshots of
// the lines table: one row's two fields change, or nothing does.
#include "data_module_fixture.h"

#include "app/database/meas_writer.h"

#include <map>

using namespace tarvok;
using namespace tarvok::testing;

namespace {

using TSnapshot = std::map<int, std::pair<QVariant, QVariant>>; // id → symbol, circuit

// Keyed by id, so row order does not matter. A NULL field becomes an invalid QVariant, which keeps
// NULL apart from an empty text; other values are read as strings so that the comparison does not
// depend on the type a driver returns.
TSnapshot Lines(TDbConnection& db)
{
    TSnapshot out;
    QString error;
    EXPECT_TRUE(db.Select(QStringLiteral("SELECT id, symbol, circuit FROM m_values"), {},
                          [&out](const QSqlQuery& q) {
                              out[q.value(0).toInt()] = {q.value(1).isNull() ? QVariant() : q.value(1).toString(),
                                                         q.value(2).isNull() ? QVariant() : q.value(2).toString()};
                          },
                          error))
        << error.toStdString();
    return out;
}

class MeasWrite : public ::testing::TestWithParam<TBackend> {
protected:
    void SetUp() override
    {
        // Prepare fills in Db.Target and Db.Driver, so it has to run before Open. With a skip
        // reason, SetUp returns here and the test body does not run.
        if (const QString skip = Db.Prepare(); !skip.isEmpty())
            GTEST_SKIP() << skip.toStdString();
        QString error;
        ASSERT_TRUE(Conn.Open(Db.Target, Db.Driver, error)) << error.toStdString();
    }
    // Conn is declared after Db and so destroyed first: the connection is gone before Db drops its
    // database.
    TProtocolDb Db{GetParam()};
    TDbConnection Conn;
};

} // namespace

TEST_P(MeasWrite, OneLineGetsItsSymbolAndANullCircuitTheDescription)
{
    const TSnapshot before = Lines(Conn);
    QString error;
    // The fields are line id, protocol id, symbol and optional circuit. Comparing the whole table
    // afterwards also shows a write that touches another line.
    EXPECT_EQ(WriteMeasurement(Conn, {3, 1, QStringLiteral("G1"), QStringLiteral("Gniazda pokój")}, error),
              TMeasWriteStatus::Written)
        << error.toStdString();
    TSnapshot expected = before;
    expected[3] = {QStringLiteral("G1"), QStringLiteral("Gniazda pokój")};
    EXPECT_EQ(Lines(Conn), expected);

    // Without a circuit only the symbol changes; hostile text is kept literally.
    const QString hostile = QStringLiteral("X'); DROP TABLE m_values;--");
    EXPECT_EQ(WriteMeasurement(Conn, {2, 1, hostile, std::nullopt}, error), TMeasWriteStatus::Written);
    expected[2].first = hostile;
    EXPECT_EQ(Lines(Conn), expected);
}

TEST_P(MeasWrite, ALockedProtocolAMissingLineOrOverlongTextChangeNothing)
{
    ASSERT_TRUE(Db.Exec({"INSERT INTO login_lockings (id, table_name, record_id) VALUES (1, 'prot', 2)"}));
    const TSnapshot before = Lines(Conn);
    struct Case {
        const char* what;
        TMeasWrite write;
        TMeasWriteStatus status;
    };
    const Case cases[] = {
        {"locked", {8, 2, QStringLiteral("G1"), std::nullopt}, TMeasWriteStatus::Locked},
        {"deleted line", {99, 1, QStringLiteral("G1"), std::nullopt}, TMeasWriteStatus::NotFound},
        {"line of another protocol", {8, 1, QStringLiteral("G1"), std::nullopt}, TMeasWriteStatus::NotFound},
        {"long symbol", {3, 1, QString(65, 'x'), std::nullopt}, TMeasWriteStatus::TooLong},
        {"long circuit", {3, 1, QStringLiteral("G1"), QString(256, 'y')}, TMeasWriteStatus::TooLong},
    };
    // One snapshot serves all cases, because a refused write must leave every line as it was.
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(WriteMeasurement(Conn, c.write, error), c.status) << c.what;
        EXPECT_FALSE(MeasWriteMessage(c.status, error).isEmpty());
        EXPECT_EQ(Lines(Conn), before) << c.what;
    }
    EXPECT_EQ(MeasWriteMessage(TMeasWriteStatus::Locked, {}), QStringLiteral("Protokół jest edytowany przez inną osobę!"));
    // The longest texts that fit are written whole.
    QString error;
    // 64 and 255 characters are the limits; the cases above go over by one, with 65 and 256.
    EXPECT_EQ(WriteMeasurement(Conn, {3, 1, QString(64, 'x'), QString(255, 'y')}, error), TMeasWriteStatus::Written)
        << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, MeasWrite, ::testing::Values(TBackend::Sqlite, TBackend::PostgreSql, TBackend::PostgreSqlOdbc),
                         [](const auto& info) { return std::string(BackendName(info.param)); });
