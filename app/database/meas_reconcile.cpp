/*
 * Decides which side's designation and description win, and reports the outcome without touching
 * the drawing or the database. The result starts as the drawing's values; the direction then
 * replaces them with the protocol's or marks them for writing. The caller carries out the write
 * when Write is set.
 */
#include "app/database/meas_reconcile.h"

namespace tarvok {

TMeasDirection MeasDirectionOf(int stored)
{
    switch (stored) {
    case 1: return TMeasDirection::ToDrawing;
    case 2: return TMeasDirection::ToProtocol;
    default: return TMeasDirection::Ask;
    }
}

QString ReconcileQuestionText()
{
    return QStringLiteral("Symbol posiada wartości zarówno w protokole jak i na rysunku.\nKtórą wartość zachować?");
}

TReconcileResult Reconcile(const TReconcileInput& in, const TKeepProtocolQuestion& keepProtocol)
{
    TReconcileResult r;
    r.Designation = in.Designation;
    r.Description = in.Description;
    const QString circuit = in.ProtCircuit.isNull() ? QString() : in.ProtCircuit.toString();
    const auto takeCircuit = [&] {
        if (!circuit.isEmpty())
            r.Description = circuit;
    };
    const auto write = [&] {
        r.Write = true;
        r.WriteSymbol = r.Designation;
        // A circuit that is empty but not NULL is left as it is, so WriteCircuit stays unset for
        // it.
        if (in.ProtCircuit.isNull())
            r.WriteCircuit = r.Description;
    };

    switch (MeasDirectionOf(in.Direction)) {
    case TMeasDirection::ToDrawing:
        if (!in.ProtSymbol.isEmpty())
            r.Designation = in.ProtSymbol;
        takeCircuit();
        break;
    case TMeasDirection::ToProtocol:
        if (!r.Designation.isEmpty())
            write();
        takeCircuit();
        break;
    case TMeasDirection::Ask: {
        QString protSymbol = in.ProtSymbol;
        // Asked only when both sides have a value and they differ; one empty side or equal texts
        // settle it silently.
        if (!protSymbol.isEmpty() && !r.Designation.isEmpty() && protSymbol != r.Designation) {
            r.Asked = true;
            // With no question supplied the protocol's value is kept. Answering false for "QF1"
            // against "QF2" clears the local copy, so the branch below writes "QF2".
            if (!(keepProtocol ? keepProtocol(protSymbol, r.Designation) : true))
                protSymbol.clear();
        }
        if (!protSymbol.isEmpty()) {
            r.Designation = protSymbol;
            takeCircuit();
        } else if (!r.Designation.isEmpty()) {
            write();
        }
        break;
    }
    }
    return r;
}

} // namespace tarvok
