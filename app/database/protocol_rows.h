// The rows of the protocol database as the editor holds them in memory: only the columns it
// reads, converted once when a query is read. A NULL becomes an empty value; a row whose
// key is not an integer is left out, so no later step meets a broken id.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace tarvok {

// A key or reference column: an integer, or nothing for NULL, text that is no integer,
// a fraction or a value beyond 32 bits.
std::optional<int> IntegerOf(const QVariant& value);
// A text column; NULL gives empty text.
QString TextOf(const QVariant& value);
// A date column, stored as a date and time or (SQLite) as ISO text; invalid when NULL or
// unreadable.
QDate DateOf(const QVariant& value);

struct TProtListRow;
// The protocol's number as the list shows it: the number text alone when the protocol
// asks for no parsing, else the text with "/" and the year it was printed (a missing date
// is the zero date of 1899).
QString NumberCalc(const TProtListRow& row);

// One row of the protocol list, with the fields the list adds.
struct TProtListRow {
    int id = 0;
    QDate print_date;
    std::optional<int> nonoparse;
    QString number_text;
    std::optional<int> number_sort;
    QString customer_firm;
    QString customer_address;
    QString object_description;
    QString object_address;
    std::optional<int> kind_id;
    std::optional<int> status_id;
    // Calculated when asked for (only the rows that show are ever asked).
    QString number_calc() const { return NumberCalc(*this); }
    // The looked-up kind and state: TTarvokData::kind_description, status_description and
    // status_symbol.
};

// One node of a protocol's structure tree.
struct TProtStructRow {
    int id = 0;
    std::optional<int> type;
    QString description;
    std::optional<int> parent_node_id;
    std::optional<int> parent_node_type;
    std::optional<int> sort;
    std::optional<int> selected;
    QString location;
};

// One measurement line of a protocol.
struct TMValueRow {
    int id = 0;
    std::optional<int> lp;
    std::optional<int> p_id;
    std::optional<int> struct_id;
    std::optional<int> type_id;
    QString lp_txt;
    QString symbol;
    QVariant circuit; // kept as read: a NULL circuit is filled when a designation is written
    QString result;
    std::optional<int> isgroup;

    QString CircuitText() const { return TextOf(circuit); }
    bool IsGroup() const { return isgroup == 1; }
};

// The widths of the two columns the editor writes.
constexpr int kSymbolColumnLength = 64;
constexpr int kCircuitColumnLength = 255;

} // namespace tarvok
