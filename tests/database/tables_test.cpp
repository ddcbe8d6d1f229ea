// The rules of the database link as tables: protocol numbers, the line filter, ODBC
// strings, the conversion of read values, and the protocol list's search and sort.
#include "app/database/meas_filter.h"
#include "app/database/odbc_connection_string.h"
#include "app/database/prot_list.h"
#include "app/database/protocol_rows.h"

#include <gtest/gtest.h>

using namespace tarvok;

// The printed number is the number text, a slash and the year of the print date. Only a nonoparse
// of exactly 1 returns the text untouched; 0, null and 2 all append the year, so the field must
// not be read as a plain true or false.
TEST(ProtocolNumber, NumberTextWithTheYearUnlessParsingIsOff)
{
    struct Case {
        // Optional because the column may be null, which has to give the same result as 0.
        std::optional<int> nonoparse;
        QString text;
        QDate printed;
        QString expected;
    };
    const Case cases[] = {
        {0, "12", QDate(2021, 5, 14), "12/2021"},
        {1, "PO/7/2023", QDate(2023, 2, 1), "PO/7/2023"},
        {std::nullopt, "5", QDate(2020, 1, 1), "5/2020"},
        {0, "5", QDate(), "5/1899"},  // no date: the zero date's year
        {2, "", QDate(1999, 12, 31), "/1999"},
    };
    for (const Case& c : cases) {
        // A new row for each case, so nothing set for one case can reach the next.
        TProtListRow r;
        r.nonoparse = c.nonoparse;
        r.number_text = c.text;
        r.print_date = c.printed;
        EXPECT_EQ(NumberCalc(r), c.expected) << c.text.toStdString();
    }
}

// Both readers take a value as the database driver hands it over, whatever its type, and answer
// with "nothing" (an empty optional or an invalid date) instead of a substitute such as 0, which
// could pass for a real key.
TEST(ReadValues, KeysAndDatesOfEveryEngineOrNothing)
{
    EXPECT_EQ(IntegerOf(QVariant(7)), 7);
    EXPECT_EQ(IntegerOf(QVariant(qlonglong(42))), 42);
    EXPECT_EQ(IntegerOf(QVariant(QStringLiteral(" 13 "))), 13);
    // A real number counts as a key only when it is whole: 3.0 gives 3, while 2.5 below is refused
    // and not rounded.
    EXPECT_EQ(IntegerOf(QVariant(3.0)), 3);
    EXPECT_EQ(IntegerOf(QVariant(qlonglong(-5))), -5);
    EXPECT_EQ(IntegerOf(QVariant(qulonglong(9))), 9);
    // The large values guard against narrowing to a 32-bit int: 1 << 40 would be cut to 0, all 64
    // bits set would become -1, and 1 << 31 is 2147483648, one above the largest int. Both kinds
    // of null, an empty text and letters give nothing as well.
    for (const QVariant& bad : {QVariant(), QVariant(QMetaType(QMetaType::Int)), QVariant(QStringLiteral("abc")),
                                QVariant(2.5), QVariant(qlonglong(1) << 40), QVariant(-(qlonglong(1) << 40)),
                                QVariant(~qulonglong(0)), QVariant(uint(1) << 31), QVariant(QString())})
        EXPECT_FALSE(IntegerOf(bad).has_value()) << bad.toString().toStdString();

    // The time of day is dropped, with a space or a T before it and with or without milliseconds.
    EXPECT_EQ(DateOf(QVariant(QStringLiteral("2021-05-14 10:00:00"))), QDate(2021, 5, 14));
    EXPECT_EQ(DateOf(QVariant(QStringLiteral("2021-05-14T10:00:00.123"))), QDate(2021, 5, 14));
    EXPECT_EQ(DateOf(QVariant(QStringLiteral("2021-05-14"))), QDate(2021, 5, 14));
    EXPECT_EQ(DateOf(QVariant(QDateTime(QDate(2020, 2, 29), QTime(8, 0)))), QDate(2020, 2, 29));
    // Midnight written as 24:00 belongs to the next day; text after the date is not a time.
    EXPECT_EQ(DateOf(QVariant(QStringLiteral("2021-05-14T24:00:00"))), QDate(2021, 5, 15));
    EXPECT_EQ(DateOf(QVariant(QStringLiteral(" 2021-05-14 10:00 "))), QDate(2021, 5, 14));
    EXPECT_EQ(DateOf(QVariant(QStringLiteral("2021-05-14x"))), QDate(2021, 5, 14));
    // The right shape is not enough: the 30th of February does not exist, so the result is invalid
    // and is not moved on to March.
    EXPECT_FALSE(DateOf(QVariant(QStringLiteral("2021-02-30 10:00:00"))).isValid());
    EXPECT_FALSE(DateOf(QVariant(QStringLiteral("2021-0a-14"))).isValid());
    EXPECT_FALSE(DateOf(QVariant(QStringLiteral("wczoraj"))).isValid());
    EXPECT_FALSE(DateOf(QVariant()).isValid());
    EXPECT_TRUE(TextOf(QVariant(QMetaType(QMetaType::QString))).isEmpty());

    // A text that came over as its UTF-8 bytes reads as the text itself.
    EXPECT_EQ(TextOf(QVariant(QStringLiteral("Łąka").toUtf8())), QStringLiteral("Łąka"));
    EXPECT_TRUE(TextOf(QVariant(QMetaType(QMetaType::QByteArray))).isEmpty());
    // Bytes follow the same rules as text, so the last entry, 24:00 on the 13th, also comes out as
    // the 14th.
    for (const char* date : {"2021-05-14 10:00:00", " 2021-05-14 ", "2021-05-14T10:00:00.123", "2021-05-13T24:00:00"})
        EXPECT_EQ(DateOf(QVariant(QByteArray(date))), QDate(2021, 5, 14)) << date;
    // The second entry has the two UTF-8 bytes of a Polish letter where the second digit of the
    // day should be; it must not be read as the 1st. A bare number is no date either.
    for (const char* bad : {"2021-02-30", "2021-05-1\xc5\x81", "2459000.5", ""})
        EXPECT_FALSE(DateOf(QVariant(QByteArray(bad))).isValid()) << bad;
}

namespace {

// The parent's type is passed in by hand, not looked up from a tree, so it has to agree with the
// parent id: in the steps below node 1 is the root with type 1000 and node 2 has type 1001.
TProtStructRow Node(int id, std::optional<int> type, std::optional<int> parent, std::optional<int> parentType)
{
    TProtStructRow n;
    n.id = id;
    n.type = type;
    n.parent_node_id = parent;
    n.parent_node_type = parentType;
    return n;
}

// Sets the id, which the test reports, and the two columns the filter compares.
TMValueRow Line(int id, std::optional<int> type, std::optional<int> node)
{
    TMValueRow l;
    l.id = id;
    l.type_id = type;
    l.struct_id = node;
    return l;
}

} // namespace

// Choosing a structural node sets the node filter to its id and keeps the kind. Choosing a kind
// node, types 1 and 3 here, sets the kind to its type and the node to its parent, or to null when
// that parent is the root.
TEST(MeasFilter, NodeChoicesGiveTheFilterStates)
{
    // Each step starts from the state the step before left.
    struct Step {
        // The node is the input; the two optionals and the expression are the state expected after
        // it has been chosen.
        TProtStructRow node;
        std::optional<int> kind, nodeFilter;
        const char* expression;
    };
    // Node 3 has type 1 and parent 2, giving kind 1 and node 2. Node 5 has type 3 but hangs under
    // the root, so its kind is 3 and its node is null.
    const Step steps[] = {
        {Node(1, 1000, std::nullopt, std::nullopt), std::nullopt, std::nullopt, "struct_id is null"},
        {Node(3, 1, 2, 1001), 1, 2, "type_id = 1 AND struct_id = 2"},
        // The root after a kind keeps the kind and drops the node.
        {Node(1, 1000, std::nullopt, std::nullopt), 1, std::nullopt, "type_id = 1 AND struct_id is null"},
        {Node(2, 1001, 1, 1000), 1, 2, "type_id = 1 AND struct_id = 2"},
        {Node(5, 3, 1, 1000), 3, std::nullopt, "type_id = 3 AND struct_id is null"},
        {Node(9, 1500, 2, 1001), 3, 9, "type_id = 3 AND struct_id = 9"},
        // A node without a type counts as structural.
        {Node(11, std::nullopt, 1, 1000), 3, 11, "type_id = 3 AND struct_id = 11"},
    };
    // One filter goes through all the steps, so their order matters: the fourth step expects kind
    // 1 only because the second one set it.
    TMeasFilter f;
    for (const Step& s : steps) {
        f.NodeChosen(s.node);
        EXPECT_EQ(f.kind_filter, s.kind) << s.expression;
        EXPECT_EQ(f.node_filter, s.nodeFilter) << s.expression;
        EXPECT_EQ(f.Expression(), QString::fromLatin1(s.expression));
    }
    // Set directly, kind first and node second, since the steps above never reach a node without a
    // kind.
    f = {std::nullopt, 4};
    EXPECT_EQ(f.Expression(), QStringLiteral("type_id is null AND struct_id = 4"));
}

// Matches is the in-memory twin of Expression, and the two must select the same lines.
TEST(MeasFilter, LinesMatchTheExpressionWithNullEqualToNothing)
{
    const TMValueRow lines[] = {Line(1, 1, 2), Line(2, 1, std::nullopt), Line(3, std::nullopt, 2),
                                Line(4, std::nullopt, std::nullopt), Line(5, 2, 2)};
    struct Case {
        TMeasFilter filter;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {{std::nullopt, std::nullopt}, {2, 4}},
        {{1, std::nullopt}, {2}},
        {{std::nullopt, 2}, {3}},
        {{1, 2}, {1}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        for (const TMValueRow& l : lines)
            if (c.filter.Matches(l))
                got.push_back(l.id);
        EXPECT_EQ(got, c.ids) << c.filter.Expression().toStdString();
    }
}

// A value with a semicolon, an equals sign, a brace or a space is put in braces, and a closing
// brace inside it is doubled: p}w{ becomes {p}}w{}. Plain and empty values stay bare.
TEST(OdbcString, EveryValueIsBracedSoNoneAddsAttributes)
{
    struct Case {
        // The order here is not that of the connection string, nor that of the arguments of
        // SqlServerOdbcAttributes, which takes server and database before user and password.
        QString user, password, database, server, expected;
    };
    const Case cases[] = {
        {"sa", "pw", "TARVOK", "host", "DRIVER=FreeTDS;SERVER=host;DATABASE=TARVOK;UID=sa;PWD=pw;"},
        {"a;b", "x;DRIVER=evil", "db", "h", "DRIVER=FreeTDS;SERVER=h;DATABASE=db;UID={a;b};PWD={x;DRIVER=evil};"},
        {"u", "p}w{", "d=1", "h", "DRIVER=FreeTDS;SERVER=h;DATABASE={d=1};UID=u;PWD={p}}w{};"},
        {"jan kowalski", " x", "", ".\\KELVARION", "DRIVER=FreeTDS;SERVER=.\\KELVARION;DATABASE=;UID={jan kowalski};PWD={ x};"},
        {"", "", "", "", "DRIVER=FreeTDS;SERVER=;DATABASE=;UID=;PWD=;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OdbcConnectionString(SqlServerOdbcAttributes("FreeTDS", c.server, c.database, c.user, c.password)),
                  c.expected);
}

// The answer is the name of the attribute whose value contains ".dsn", in any letter case and not
// only at the end, or an empty text when there is none. The dot is needed: "dsn" alone passes.
TEST(OdbcString, AFileDsnTrapIsNamed)
{
    EXPECT_EQ(OdbcFileDsnTrap(SqlServerOdbcAttributes("FreeTDS", "srv", "a.DSN", "u", "p")), QStringLiteral("DATABASE"));
    EXPECT_EQ(OdbcFileDsnTrap(SqlServerOdbcAttributes("FreeTDS", "srv", "db", "u", "x.dsnx")), QStringLiteral("PWD"));
    EXPECT_TRUE(OdbcFileDsnTrap(SqlServerOdbcAttributes("FreeTDS", "srv", "db", "u", "dsn")).isEmpty());
}

namespace {

// Fills the sort key and the three texts the search looks through: firm, object and place.
TProtListRow Prot(int id, std::optional<int> numberSort, const QString& firm, const QString& object = {},
                  const QString& place = {})
{
    TProtListRow r;
    r.id = id;
    r.number_sort = numberSort;
    r.customer_firm = firm;
    r.object_description = object;
    r.object_address = place;
    return r;
}

// Count and Row see only the rows that pass the filter, in sorted order, so this gives exactly
// what the list shows.
std::vector<int> Ids(const TProtList& list)
{
    std::vector<int> ids;
    for (int i = 0; i < list.Count(); ++i)
        ids.push_back(list.Row(i).id);
    return ids;
}

} // namespace

TEST(ProtList, SearchIsLiteralAndIgnoresLetterCaseInPolishToo)
{
    TProtList list;
    // The ids differ from the sort numbers on purpose: sorted by number from the highest, the full
    // list reads 4, 1, 2, 3.
    list.Assign({Prot(1, 3, "ZAKŁAD ŁĘGOWSKI"), Prot(2, 2, "Firma 50%_off", "Hala"),
                 Prot(3, 1, "O'Brien", "", "ul. Źródlana"), Prot(4, 4, "Inna", "Hala \"B\"")});
    struct Case {
        QString text;
        std::vector<int> ids;
    };
    // The percent sign and the underscore would match any text as SQL wildcards; here they find
    // only the firm that contains them. Quotes need no escaping.
    const Case cases[] = {
        {"łęgowski", {1}},
        {"źRÓD", {3}},
        {"%", {2}},
        {"_", {2}},
        {"'", {3}},
        {"\"b\"", {4}},
        {"hala", {4, 2}},
        {"nic takiego", {}},
        {"", {4, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        // Each text replaces the one before and does not narrow its result, so the empty text at
        // the end brings all four rows back.
        list.SetFilterText(c.text);
        EXPECT_EQ(Ids(list), c.ids) << c.text.toStdString();
        EXPECT_EQ(list.Filtered(), !c.text.isEmpty());
    }
    // No row left: the current id reads as an empty field does.
    list.SetFilterText(QStringLiteral("nic takiego"));
    EXPECT_EQ(list.CurrentId(), 0);
}

TEST(ProtList, SearchKeepsTheCurrentProtocolWhileItStillShows)
{
    TProtList list;
    list.Assign({Prot(1, 3, "Alfa"), Prot(2, 2, "Beta alfa"), Prot(3, 1, "Gamma")});
    ASSERT_TRUE(list.Locate(2));
    // Protocols 1 and 2 both match and 1 comes first, so a jump to the top row would show up here
    // as 1.
    list.SetFilterText(QStringLiteral("alfa"));
    EXPECT_EQ(list.CurrentId(), 2);
    // This hides protocol 2, so the current row moves to one that still shows.
    list.SetFilterText(QStringLiteral("gamma"));
    EXPECT_EQ(list.CurrentId(), 3);
    EXPECT_FALSE(list.Locate(1)); // hidden: the current row stays
    EXPECT_EQ(list.CurrentId(), 3);
}

// A new list sorts from the highest number down. Equal numbers go by rising id and missing numbers
// come last in both directions, so ascending order is not simply the reverse of descending.
TEST(ProtList, SortByNumberPutsProtocolsWithoutOneLastAndBreaksTiesById)
{
    TProtList list;
    list.Assign({Prot(5, std::nullopt, "a"), Prot(2, 10, "b"), Prot(9, 10, "c"), Prot(1, 20, "d"), Prot(3, std::nullopt, "e")});
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 9, 3, 5}));
    // Protocol 9 moves from the third place to the second in the next sort; a list that remembered
    // the position instead of the id would end up on protocol 1.
    list.Locate(9);
    list.Sort(false);
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 9, 1, 3, 5}));
    EXPECT_EQ(list.CurrentId(), 9);
    list.Sort(true);
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 9, 3, 5}));
}
