// The measurement dialog on a large protocol: building its structure tree (the protocol read
// from an SQLite file, the tree made in memory and shown fully expanded) and one click on a
// node of the tree, which filters the lines the grid shows.
#include "app/database/prot_struct_tree.h"
#include "app/database/select_meas_dlg.h"
#include "app/database/select_prot_dlg.h"
#include "app/database/tarvok_data.h"
#include "app/frame/settings.h"
#include "platform/sys/memory_secret_store.h"
#include "platform/sys/settings_store.h"
#include "platform/ui/prompter.h"
#include "fresh_protocol_db.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace tarvok;

namespace {

// One protocol of `nodes` nodes: a fifth structural (a binary tree under the root), the
// rest kinds of measurement under them; one line per node.
QString ProtocolFile(QTemporaryDir& dir, int nodes)
{
    const QString path = dir.filePath(QStringLiteral("meas-%1.sqlite").arg(nodes));
    const int structural = std::max(1, nodes / 5);
    {
        TFreshProtocolDb fresh(path, QStringLiteral("bench-meas"));
        QSqlQuery q(fresh.Db);
        fresh.Db.transaction();
        q.exec(QStringLiteral("INSERT INTO prot (id, number_text, nonoparse, number_sort) VALUES (1, '1', 1, 1)"));
        q.prepare(QStringLiteral("INSERT INTO prot_struct (id, prot_id, type, description, parent_node_id, "
                                 "parent_node_type, sort, selected) VALUES (?, 1, ?, ?, ?, ?, ?, 0)"));
        const auto parentOf = [&](int id) { return id <= structural ? id / 2 : 1 + id % structural; };
        const auto typeOf = [&](int id) { return id == 1 ? 1000 : id <= structural ? 1001 : 1 + id % 7; };
        for (int id = 1; id <= nodes; ++id) {
            q.addBindValue(id);
            q.addBindValue(typeOf(id));
            q.addBindValue(QStringLiteral("Węzeł %1").arg(id));
            q.addBindValue(id == 1 ? QVariant() : QVariant(parentOf(id)));
            q.addBindValue(id == 1 ? QVariant() : QVariant(typeOf(parentOf(id))));
            q.addBindValue(id);
            q.exec();
        }
        q.prepare(QStringLiteral("INSERT INTO m_values (id, lp, p_id, struct_id, lp_txt, type_id, circuit, symbol, "
                                 "result, isgroup) VALUES (?, ?, 1, ?, ?, ?, ?, ?, 'pozyt.', 0)"));
        for (int id = 1; id <= nodes; ++id) {
            const int kind = structural + 1 + id % std::max(1, nodes - structural);
            q.addBindValue(id);
            q.addBindValue(id);
            q.addBindValue(parentOf(kind));
            q.addBindValue(QString::number(id));
            q.addBindValue(typeOf(kind));
            q.addBindValue(QStringLiteral("Obwód %1").arg(id));
            q.addBindValue(QStringLiteral("F%1").arg(id));
            q.exec();
        }
        fresh.Db.commit();
    }
    return path;
}

// A data module connected to one such protocol, and the dialogs over it.
struct TMeasBench {
    explicit TMeasBench(int nodes)
        : Store(Dir.filePath(QStringLiteral("settings.ini"))),
          Settings(Store, Secrets, {Dir.path(), QString(), QDate(2024, 3, 5)})
    {
        SetCurrentPrompter(&Prompter);
        Data.ShowWaitForm = false;
        const QString path = ProtocolFile(Dir, nodes);
        Ok = Data.OpenDatabaseConnection(0, path, {}, {}, {}) && Data.OpenProtocolList();
        Dlg.SymbolProtID = 1;
    }
    ~TMeasBench() { SetCurrentPrompter(nullptr); }

    QTemporaryDir Dir;
    TSettingsStore Store;
    TMemorySecretStore Secrets;
    TSettings Settings;
    TScriptedPrompter Prompter;
    TTarvokData Data{Settings, nullptr};
    TSelectProtDlg ProtDlg{Data};
    TSelectMeasDlg Dlg{Data, ProtDlg};
    bool Ok = false;
};

void BM_Meas_BuildTree(benchmark::State& state)
{
    TMeasBench b(static_cast<int>(state.range(0)));
    if (!b.Ok) {
        state.SkipWithError("the protocol database did not open");
        return;
    }
    b.Data.sql_protlist.Locate(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(b.Dlg.BuildProtStructTree(1));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Meas_BuildTree)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_Meas_SelectNode(benchmark::State& state)
{
    TMeasBench b(static_cast<int>(state.range(0)));
    b.Data.sql_protlist.Locate(1);
    if (!b.Ok || !b.Dlg.BuildProtStructTree(1)) {
        state.SkipWithError("the protocol database did not open");
        return;
    }
    b.Dlg.resize(900, 560);
    b.Dlg.show();
    const int items = static_cast<int>(b.Data.prot_struct_client().size());
    int item = 0;
    for (auto _ : state) {
        item = (item + 997) % items;
        b.Dlg.SelectTreeItem(item);
        benchmark::DoNotOptimize(b.Data.VisibleLineCount());
    }
}
BENCHMARK(BM_Meas_SelectNode)->Arg(20000)->Unit(benchmark::kMillisecond);

// The tree's items alone over a chain of nodes each under the one before, as deep as a
// protocol's nodes can go: linear in the nodes.
void BM_Meas_ChainItems(benchmark::State& state)
{
    std::vector<TProtStructRow> rows(size_t(state.range(0)));
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].id = int(i) + 1;
        rows[i].type = i == 0 ? 1000 : 1001;
        if (i > 0)
            rows[i].parent_node_id = int(i);
        rows[i].sort = int(i);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildProtStructItems(rows));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Meas_ChainItems)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
