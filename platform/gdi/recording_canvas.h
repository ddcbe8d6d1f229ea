// A canvas that draws nothing and keeps every call made on it, in order, with the state
// each call uses; painting routines are tested by reading what they asked for. It measures
// text with fixed metrics (TFixedTextMeasurer) unless given another measurer.
#pragma once

#include "platform/gdi/canvas.h"

#include <QStringList>
#include <vector>

namespace tarvok {

namespace detail {
struct TNullSurface {
    TNullDevice Surface;
};
} // namespace detail

class TRecordingCanvas : private detail::TNullSurface, public TCanvas, private TCanvasRecorder {
public:
    TRecordingCanvas();

    const std::vector<TCanvasCall>& Calls() const { return m_calls; }
    // Each call as ToString gives it.
    QStringList Lines() const;
    QStringList Ops() const;
    std::vector<TCanvasCall> Find(const QString& op) const;
    void Clear() { m_calls.clear(); }

private:
    void Record(TCanvasCall call) override { m_calls.push_back(std::move(call)); }
    std::vector<TCanvasCall> m_calls;
};

} // namespace tarvok
