/*
 * Keeps the protocol tables and a small data set as SQL text and hands each out as a list of
 * single statements, to be run one by one in list order. Both dialects share one schema text: only
 * the key column is spelled differently, and that spelling is put in when the list is built. The
 * data statements name tables and columns of the schema, so the schema list has to run first, on a
 * database that does not have these tables yet. Nothing here opens a connection or runs SQL; the
 * caller does that and decides on the transaction.
 */
#include "app/database/protocol_schema.h"

namespace tarvok {

namespace {

// %ID% is the auto-increment key of each dialect.
const char* const kSchema[] = {
    R"(CREATE TABLE prot (
    id %ID%, print_date TIMESTAMP, kind_id INTEGER, kind_filter INTEGER, type_id INTEGER,
    net_id INTEGER, customer_id INTEGER, customer_firm VARCHAR(128), customer_address VARCHAR(255),
    object_id INTEGER, object_description VARCHAR(128), object_address VARCHAR(128),
    object_voltage VARCHAR(16), voltage_uo DOUBLE PRECISION, voltage_ul DOUBLE PRECISION,
    voltage_uff DOUBLE PRECISION, voltage_ufn DOUBLE PRECISION, meas_date TIMESTAMP, meas_temp SMALLINT,
    meas_weather_id INTEGER, earth_kind_id INTEGER, earth_state_id INTEGER, picture_view INTEGER,
    picture VARCHAR(80), earth_type_id INTEGER, notes TEXT, decision TEXT, next_date TIMESTAMP,
    earth_kr DOUBLE PRECISION, add_conditions TEXT, voltage_prob DOUBLE PRECISION, printed SMALLINT,
    protect_kind VARCHAR(64), itneutral INTEGER, noalarm INTEGER, next_date_noprint INTEGER,
    nonoparse INTEGER, pagebreaks INTEGER, wspwk DOUBLE PRECISION, kableLcalc INTEGER, kableTcalc INTEGER,
    voltage_probkable DOUBLE PRECISION, number_sort INTEGER, deleted INTEGER, nofrontpage INTEGER,
    nolastpage INTEGER, printformat INTEGER, number_text VARCHAR(255), kableFELV INTEGER,
    node_filter INTEGER, object_type INTEGER, user_createdby_id INTEGER, user_modifyby_id INTEGER,
    status_id INTEGER))",
    R"(CREATE TABLE prot_struct (
    id %ID%, prot_id INTEGER, type INTEGER, description VARCHAR(255), parent_node_id INTEGER,
    node_id INTEGER, parent_node_type INTEGER, expanded INTEGER, sort INTEGER, selected INTEGER,
    location TEXT))",
    R"(CREATE TABLE m_values (
    id %ID%, lp INTEGER, p_id INTEGER, struct_id INTEGER, lp_txt VARCHAR(4), type_id INTEGER,
    description VARCHAR(255), circuit VARCHAR(255), symbol VARCHAR(64), result VARCHAR(10),
    notes VARCHAR(255), value1 DOUBLE PRECISION, value2 DOUBLE PRECISION, value3 DOUBLE PRECISION,
    value4 DOUBLE PRECISION, value5 DOUBLE PRECISION, value6 DOUBLE PRECISION, value7 DOUBLE PRECISION,
    value8 DOUBLE PRECISION, value9 DOUBLE PRECISION, value10 DOUBLE PRECISION, value11 DOUBLE PRECISION,
    value12 DOUBLE PRECISION, value13 DOUBLE PRECISION, value14 DOUBLE PRECISION, ref1 INTEGER,
    string1 VARCHAR(128), string2 VARCHAR(128), string3 VARCHAR(128), string4 VARCHAR(128),
    value15 DOUBLE PRECISION, value16 DOUBLE PRECISION, isgroup INTEGER, vinteger1 INTEGER,
    vinteger2 INTEGER))",
    "CREATE TABLE p_kind (id %ID%, symbol VARCHAR(255))",
    "CREATE TABLE p_status (id %ID%, description VARCHAR(255), symbol VARCHAR(8))",
    "CREATE TABLE login_lockings (id %ID%, table_name VARCHAR(64), record_id INTEGER)",
    "CREATE INDEX m_values_p_id ON m_values (p_id)",
    "CREATE INDEX prot_struct_prot_id ON prot_struct (prot_id)",
};

const char* const kSample[] = {
    "INSERT INTO p_kind (id, symbol) VALUES (1, 'Okresowy'), (2, 'Odbiorczy')",
    "INSERT INTO p_status (id, description, symbol) VALUES (1, 'W opracowaniu', 'O'), (2, 'Zakończony', 'Z')",
    R"(INSERT INTO prot (id, print_date, kind_id, customer_firm, customer_address, object_description,
        object_address, nonoparse, number_sort, number_text, status_id) VALUES
    (1, '2021-05-14 10:00:00', 1, 'Zakład Usług Elektrycznych Łęgowski', 'ul. Polna 3, Gdańsk',
        'Hala produkcyjna', 'ul. Fabryczna 12, Gdańsk', 0, 12, '12', 2),
    (2, '2023-02-01 09:30:00', 2, 'Spółdzielnia Mieszkaniowa Źródło', 'ul. Leśna 8, Sopot',
        'Budynek mieszkalny B', 'ul. Leśna 10, Sopot', 1, 7, 'PO/7/2023', 1))",
    // Protocol 1: a root, a switchboard holding two kinds, and one kind under the root.
    R"(INSERT INTO prot_struct (id, prot_id, type, description, parent_node_id, node_id, parent_node_type,
        expanded, sort, selected, location) VALUES
    (1, 1, 1000, 'Protokół 12/2021', NULL, 1, NULL, 1, 0, 0, NULL),
    (2, 1, 1001, 'Rozdzielnica RG', 1, 2, 1000, 1, 1, 0, 'Parter'),
    (3, 1, 1, 'Impedancja pętli zwarcia', 2, 3, 1001, 1, 2, 0, NULL),
    (4, 1, 2, 'Rezystancja izolacji', 2, 4, 1001, 1, 3, 0, NULL),
    (5, 1, 3, 'Ciągłość przewodów ochronnych', 1, 5, 1000, 1, 4, 0, NULL),
    (6, 2, 1000, 'Protokół PO/7/2023', NULL, 6, NULL, 1, 0, 0, NULL),
    (7, 2, 1, 'Impedancja pętli zwarcia', 6, 7, 1000, 1, 1, 0, NULL))",
    R"(INSERT INTO m_values (id, lp, p_id, struct_id, lp_txt, type_id, description, circuit, symbol, result,
        isgroup) VALUES
    (1, 1, 1, 2, '', 1, 'Obwody gniazd', 'Obwody gniazd', NULL, NULL, 1),
    (2, 2, 1, 2, '1', 1, 'Gniazda kuchnia', 'Gniazda kuchnia', 'F1', 'pozyt.', 0),
    (3, 3, 1, 2, '2', 1, 'Gniazda pokój', NULL, NULL, 'pozyt.', 0),
    (4, 4, 1, 2, '', 1, 'Obwody oświetlenia', 'Obwody oświetlenia', NULL, NULL, 1),
    (5, 5, 1, 2, '3', 1, 'Oświetlenie hali', 'Oświetlenie hali', 'F3', 'pozyt.', 0),
    (6, 6, 1, 2, '4', 2, 'Izolacja WLZ', 'WLZ', NULL, 'pozyt.', 0),
    (7, 7, 1, NULL, '5', 3, 'Szyna PE', 'Szyna PE', NULL, 'pozyt.', 0),
    (8, 1, 2, NULL, '1', 1, 'Gniazdo łazienka', 'Gniazdo łazienka', 'F1', 'negat.', 0))",
};

} // namespace

// The order of kSchema is kept, because each index must come after the table it names.
QStringList ProtocolSchemaStatements(TSqlDialect dialect)
{
    // The marker stands for the type as well as the key words, since SQLite takes AUTOINCREMENT
    // only after INTEGER PRIMARY KEY while PostgreSQL has SERIAL as a type of its own. So "id
    // %ID%" turns into "id SERIAL PRIMARY KEY" there.
    const QString id = dialect == TSqlDialect::Sqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                                      : QStringLiteral("SERIAL PRIMARY KEY");
    QStringList out;
    // The index statements hold no marker and pass through unchanged.
    for (const char* s : kSchema)
        out << QString::fromUtf8(s).replace(QLatin1String("%ID%"), id);
    return out;
}

// Needs no dialect: inserts of several rows and ISO date texts are read by both databases. The
// rows of p_kind, p_status and prot come before those that refer to them.
QStringList SampleDataStatements()
{
    QStringList out;
    // The text must be decoded as UTF-8: the "ń" in 'Zakończony' takes two bytes and would
    // otherwise be stored as two wrong characters.
    for (const char* s : kSample)
        out << QString::fromUtf8(s);
    return out;
}

} // namespace tarvok
