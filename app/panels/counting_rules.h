// The counting dialog's rules over a window's NextNumbers ("stem=next number" lines): the
// rows it shows, the numbers recomputed from the designations on a drawing, and the rows
// typed back by the user.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace tarvok {

class TMyCAD;

// A designation split into the stem and the run of digits 0-9 at its end. Number is -1
// when there is no run or it does not fit below the largest 32-bit number (no successor).
struct TDesignationParts {
    QString Stem;
    int Number = -1;
};
TDesignationParts SplitDesignation(const QString& designation);

// Sorts the lines by stem, case-insensitively, and gives one (stem, number) row per line.
using TCountingRows = QList<std::pair<QString, QString>>;
TCountingRows CountingRows(QStringList& nextNumbers);

// Raises each stem's next number past the highest number already given on the drawing;
// numbers only grow, a stem without a line starts at 1, designations without a stem (only
// digits, or empty) are left out.
void CountDesignations(QStringList& nextNumbers, const QStringList& designations);
// The "Symbol" values of every symbol of the drawing, nested ones too, in list order.
QStringList SymbolDesignations(const TMyCAD& cad);

// Takes the typed rows: a whole number above 0 becomes the stem's next number, an empty
// value, 0 or less leaves it. Every row is checked first: a value that is no whole number
// gives the message naming it and nothing is stored.
std::optional<QString> ApplyCountingRows(QStringList& nextNumbers, const TCountingRows& rows);

} // namespace tarvok
