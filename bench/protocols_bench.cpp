// The protocol list: reading it from an SQLite file with its calculated numbers, the same
// SELECT stepped through SQLite's own C interface beside it, and one keystroke of the search.
#include "app/database/db_connection.h"
#include "app/database/prot_list.h"
#include "app/database/protocol_reader.h"
#include "fresh_protocol_db.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>

using namespace tarvok;

namespace {

// The order of the columns is a contract with BM_Protocols_OpenListCApi, which fetches by
// position: 0, 2, 4, 9 and 10 as integers, 1, 3 and 5 to 8 as text. A column added or moved here
// has to be matched there.
const char* const kListSelect = "SELECT id, print_date, nonoparse, number_text, number_sort, customer_firm, "
                                "customer_address, object_description, object_address, kind_id, status_id FROM prot";

// One database file per size, made once for the whole run.
QString ProtocolFile(int count)
{
    // Static, so the directory and its files last until the program ends; a local one would delete
    // the file before the caller could open it.
    static QTemporaryDir dir;
    static std::map<int, QString> files;
    // Google Benchmark may enter a benchmark function several times while it settles the iteration
    // count, and the size 10,000 serves three benchmarks, so a file already made is handed out
    // again.
    if (auto it = files.find(count); it != files.end())
        return it->second;
    const QString path = dir.filePath(QStringLiteral("prot-%1.sqlite").arg(count));
    {
        // The inner block destroys the query and then the writer's database object before the path
        // is given to a reader.
        TFreshProtocolDb fresh(path, QStringLiteral("bench-make"));
        QSqlQuery q(fresh.Db);
        // One transaction holds all the inserts; without it SQLite would commit each row
        // separately, which is very slow for 100,000 rows.
        fresh.Db.transaction();
        q.prepare(QStringLiteral("INSERT INTO prot (id, print_date, nonoparse, number_text, number_sort, customer_firm, "
                                 "customer_address, object_description, object_address, kind_id, status_id) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= count; ++i) {
            q.addBindValue(i);
            // The years run from 2010 to 2023: row 1 gets 10 + 1 = 11, so 2011, and row 14 gets 10
            // + 0, so 2010.
            q.addBindValue(QStringLiteral("20%1-03-04 10:00:00").arg(10 + i % 14));
            q.addBindValue(i % 5 == 0 ? 1 : 0);
            q.addBindValue(QString::number(i));
            q.addBindValue(i);
            q.addBindValue(QStringLiteral("Zakład Usług Elektrycznych nr %1").arg(i));
            q.addBindValue(QStringLiteral("ul. Długa %1, Gdańsk").arg(i % 300));
            q.addBindValue(QStringLiteral("Hala produkcyjna %1").arg(i % 97));
            q.addBindValue(QStringLiteral("ul. Łąkowa %1, Sopot").arg(i % 211));
            q.addBindValue(1 + i % 3);
            q.addBindValue(1 + i % 2);
            q.exec();
        }
        fresh.Db.commit();
    }
    files[count] = path;
    return path;
}

void BM_Protocols_OpenList(benchmark::State& state)
{
    TDbConnection db;
    QString error;
    // Making and opening the file happens ahead of the loop, so neither is part of the measured
    // time.
    if (!db.Open({0, ProtocolFile(static_cast<int>(state.range(0))), {}, {}, {}}, {}, error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    TProtList list;
    for (auto _ : state) {
        // A new vector for each pass, because Assign is given the rows by move and the next read
        // must start from an empty one.
        std::vector<TProtListRow> rows;
        ReadProtListRows(db, rows, error);
        list.Assign(std::move(rows));
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Protocols_OpenList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor: the same rows stepped through the C interface, every column fetched.
void BM_Protocols_OpenListCApi(benchmark::State& state)
{
    sqlite3* raw = nullptr;
    // The temporary from toUtf8() lives until the whole condition is evaluated, so the pointer
    // into it holds for the call.
    if (sqlite3_open_v2(ProtocolFile(static_cast<int>(state.range(0))).toUtf8().constData(), &raw, SQLITE_OPEN_READONLY,
                        nullptr)
        != SQLITE_OK) {
        state.SkipWithError("open failed");
        return;
    }
    // sqlite3_close refuses to close a connection that still has open statements, so each pass
    // must finalize its own.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // Prepared anew in each pass, so that parsing the SELECT counts towards the time of
        // opening the list.
        sqlite3_prepare_v2(db.get(), kListSelect, -1, &st, nullptr);
        long long sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += sqlite3_column_int(st, 0);
            // Length and pointer both go into the sum, so the text really is fetched: a
            // number_text of "10" adds 2 + 1 = 3, a NULL adds nothing.
            for (int c : {1, 3, 5, 6, 7, 8})
                sum += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) != nullptr);
            for (int c : {2, 4, 9, 10})
                sum += sqlite3_column_int(st, c);
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Protocols_OpenListCApi)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One keystroke in the search box: "Hala 1" becomes "Hala 12" and back.
void BM_Protocols_Search(benchmark::State& state)
{
    TDbConnection db;
    QString error;
    if (!db.Open({0, ProtocolFile(static_cast<int>(state.range(0))), {}, {}, {}}, {}, error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    std::vector<TProtListRow> rows;
    ReadProtListRows(db, rows, error);
    TProtList list;
    list.Assign(std::move(rows));
    // The filter starts at the shorter text, so the first timed change already lengthens it.
    list.SetFilterText(QStringLiteral("hala 1"));
    bool longer = true;
    for (auto _ : state) {
        // The text differs from the previous one in every pass; the result averages narrowing the
        // list and widening it again.
        list.SetFilterText(longer ? QStringLiteral("hala 12") : QStringLiteral("hala 1"));
        longer = !longer;
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_Protocols_Search)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
