// How a designation and a description travel between a symbol and the protocol line it is
// linked to, by the data direction: taken from the protocol, written into it, or, when the
// two sides differ, asked. A plain function of its inputs so every case is a table row.
#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace tarvok {

// 0 ask, 1 from the protocol to the drawing, 2 from the drawing to the protocol; any other
// value is taken as 0.
enum class TMeasDirection { Ask = 0, ToDrawing = 1, ToProtocol = 2 };
TMeasDirection MeasDirectionOf(int stored);

struct TReconcileInput {
    int Direction = 0;
    QString ProtSymbol;   // the line's symbol as read
    QVariant ProtCircuit; // the line's circuit as read; null when the column is NULL
    QString Designation;  // the symbol's "Symbol"
    QString Description;  // the symbol's "Opis"
};

struct TReconcileResult {
    QString Designation;
    QString Description;
    bool Asked = false;
    // Whether the line is to be written: its symbol becomes WriteSymbol, and its circuit
    // WriteCircuit when that is set (only for a NULL circuit).
    bool Write = false;
    QString WriteSymbol;
    std::optional<QString> WriteCircuit;
};

// The prompt's answer: true keeps the protocol's value, false the drawing's.
using TKeepProtocolQuestion = std::function<bool(const QString& protocolValue, const QString& drawingValue)>;

TReconcileResult Reconcile(const TReconcileInput& in, const TKeepProtocolQuestion& keepProtocol);

QString ReconcileQuestionText();

} // namespace tarvok
