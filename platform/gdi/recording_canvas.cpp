/*
 * Wires a canvas to itself as recorder and answers queries with copies taken from the stored
 * calls, in the order they were made.
 */
#include "platform/gdi/recording_canvas.h"

namespace tarvok {

// Surface sits in a base class listed before TCanvas, so it exists by the time TCanvas receives
// it.
TRecordingCanvas::TRecordingCanvas() : TCanvas(Surface)
{
    SetTextMeasurer(std::make_shared<TFixedTextMeasurer>());
    SetRecorder(this);
}

QStringList TRecordingCanvas::Lines() const
{
    QStringList out;
    for (const TCanvasCall& c : m_calls)
        out << c.ToString();
    return out;
}

QStringList TRecordingCanvas::Ops() const
{
    QStringList out;
    for (const TCanvasCall& c : m_calls)
        out << c.Op;
    return out;
}

std::vector<TCanvasCall> TRecordingCanvas::Find(const QString& op) const
{
    std::vector<TCanvasCall> out;
    for (const TCanvasCall& c : m_calls)
        if (c.Op == op)
            out.push_back(c);
    return out;
}

} // namespace tarvok
