#include "app/database/protocol_reader.h"

#include "app/database/sqlite_text_columns.h"

#include <QSqlQuery>

#include <algorithm>

namespace tarvok {

namespace {

// The list's columns, the texts named so that they come over fastest.
QString ProtListSelect(TDbConnection& db)
{
    const TSqliteTextColumns c(db, QStringLiteral("prot"));
    const auto text = [&c](const char* name) { return c.Text(QString::fromLatin1(name)); };
    return QStringLiteral("SELECT id, %1, nonoparse, %2, number_sort, %3, %4, %5, %6, kind_id, status_id FROM prot")
        .arg(c.Date(QStringLiteral("print_date")), text("number_text"), text("customer_firm"),
             text("customer_address"), text("object_description"), text("object_address"));
}

void ReadProtListRow(const QSqlQuery& q, std::vector<TProtListRow>& rows)
{
    const auto id = IntegerOf(q.value(0));
    if (!id)
        return;
    TProtListRow& r = rows.emplace_back();
    r.id = *id;
    r.print_date = DateOf(q.value(1));
    r.nonoparse = IntegerOf(q.value(2));
    r.number_text = TextOf(q.value(3));
    r.number_sort = IntegerOf(q.value(4));
    r.customer_firm = TextOf(q.value(5));
    r.customer_address = TextOf(q.value(6));
    r.object_description = TextOf(q.value(7));
    r.object_address = TextOf(q.value(8));
    r.kind_id = IntegerOf(q.value(9));
    r.status_id = IntegerOf(q.value(10));
}

// Both orders are settled here, so NULLs and ties come out alike on every engine.
template <typename T>
bool OptionalLess(const std::optional<T>& a, const std::optional<T>& b)
{
    if (a.has_value() != b.has_value())
        return a.has_value();
    return a && *a < *b;
}

// The rows of one protocol that have an id, in the order of their optional key (NULLs last),
// ties by id. `fill` reads the row's other columns; column 0 is the id.
template <typename Row, typename Fill, typename Key>
bool ReadProtocolRows(TDbConnection& db, const QString& sql, int protId, std::vector<Row>& rows, QString& error,
                      Fill fill, Key key)
{
    rows.clear();
    const bool ok = db.Select(
        sql, {protId},
        [&rows, &fill](const QSqlQuery& q) {
            const auto id = IntegerOf(q.value(0));
            if (!id)
                return;
            Row r;
            r.id = *id;
            fill(q, r);
            rows.push_back(std::move(r));
        },
        error);
    const auto less = [&key](const Row& a, const Row& b) {
        if (key(a) != key(b))
            return OptionalLess(key(a), key(b));
        return a.id < b.id;
    };
    // Lines and nodes are mostly stored in their order already; sorting large rows would
    // move each of them many times over for nothing.
    if (!std::is_sorted(rows.begin(), rows.end(), less))
        std::stable_sort(rows.begin(), rows.end(), less);
    return ok;
}

} // namespace

bool ReadProtListRows(TDbConnection& db, std::vector<TProtListRow>& rows, QString& error)
{
    rows.clear();
    // Room for every row at once: a long list grown step by step would be moved several
    // times over. The count is only a hint; a row added meanwhile just grows the vector.
    QString ignored;
    db.Select(QStringLiteral("SELECT COUNT(*) FROM prot"), {},
              [&rows](const QSqlQuery& q) { rows.reserve(std::clamp(IntegerOf(q.value(0)).value_or(0), 0, 1 << 22)); },
              ignored);
    // No ORDER BY: the list settles its order in memory (NULLs last, ties by id) whatever
    // the engine, and a database sorting whole rows first spills long lists to disk.
    return db.Select(ProtListSelect(db), {}, [&rows](const QSqlQuery& q) { ReadProtListRow(q, rows); }, error);
}

bool ReadProtRow(TDbConnection& db, int protId, std::vector<TProtListRow>& rows, QString& error)
{
    rows.clear();
    return db.Select(ProtListSelect(db) + QStringLiteral(" WHERE id = ?"), {protId},
                     [&rows](const QSqlQuery& q) { ReadProtListRow(q, rows); }, error);
}

bool ReadKinds(TDbConnection& db, QHash<int, QString>& kinds, QString& error)
{
    kinds.clear();
    return db.Select(QStringLiteral("SELECT id, symbol FROM p_kind"), {},
                     [&kinds](const QSqlQuery& q) {
                         if (const auto id = IntegerOf(q.value(0)))
                             kinds.insert(*id, TextOf(q.value(1)));
                     },
                     error);
}

bool ReadStates(TDbConnection& db, QHash<int, std::pair<QString, QString>>& states, QString& error)
{
    states.clear();
    return db.Select(QStringLiteral("SELECT id, description, symbol FROM p_status"), {},
                     [&states](const QSqlQuery& q) {
                         if (const auto id = IntegerOf(q.value(0)))
                             states.insert(*id, {TextOf(q.value(1)), TextOf(q.value(2))});
                     },
                     error);
}

bool ReadStructRows(TDbConnection& db, int protId, std::vector<TProtStructRow>& rows, QString& error)
{
    return ReadProtocolRows(
        db,
        QStringLiteral("SELECT id, type, description, parent_node_id, parent_node_type, sort, selected, location "
                       "FROM prot_struct WHERE prot_id = ?"),
        protId, rows, error,
        [](const QSqlQuery& q, TProtStructRow& r) {
            r.type = IntegerOf(q.value(1));
            r.description = TextOf(q.value(2));
            r.parent_node_id = IntegerOf(q.value(3));
            r.parent_node_type = IntegerOf(q.value(4));
            r.sort = IntegerOf(q.value(5));
            r.selected = IntegerOf(q.value(6));
            r.location = TextOf(q.value(7));
        },
        [](const TProtStructRow& r) { return r.sort; });
}

bool ReadMValueRows(TDbConnection& db, int protId, std::vector<TMValueRow>& rows, QString& error)
{
    return ReadProtocolRows(
        db,
        QStringLiteral("SELECT id, lp, p_id, struct_id, lp_txt, type_id, symbol, circuit, result, isgroup "
                       "FROM m_values WHERE id > 0 AND p_id = ?"),
        protId, rows, error,
        [](const QSqlQuery& q, TMValueRow& r) {
            r.lp = IntegerOf(q.value(1));
            r.p_id = IntegerOf(q.value(2));
            r.struct_id = IntegerOf(q.value(3));
            r.lp_txt = TextOf(q.value(4));
            r.type_id = IntegerOf(q.value(5));
            r.symbol = TextOf(q.value(6));
            r.circuit = q.value(7).isNull() ? QVariant() : QVariant(q.value(7).toString());
            r.result = TextOf(q.value(8));
            r.isgroup = IntegerOf(q.value(9));
        },
        [](const TMValueRow& r) { return r.lp; });
}

} // namespace tarvok
