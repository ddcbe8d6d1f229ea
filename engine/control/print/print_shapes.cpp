// Which shapes a print or preview draws, and in what order: the top-level shapes of the
// layers asked for (or the selection, or every visible shape), each tree drawn children
// first. A hidden shape hides what it holds; a walk over a damaged tree visits each shape
// once.
#include "engine/control/print/page_run.h"

#include "platform/gdi/canvas.h"

#include <QHash>
#include <algorithm>

namespace tarvok {

// The ids of the visible layers in ascending order, for printing what is shown; a
// drawing whose layers are all hidden gets a filter that matches none.
TMyCAD::TLayerFilter TMyCAD::VisibleLayerFilter() const
{
    TLayerFilter ids;
    for (const LayerRec& l : FMyLayers)
        if (l.Visible)
            ids.push_back(l.LayerId);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // An empty filter would take every layer; -1 is no layer's id.
    if (ids.empty())
        ids.push_back(-1);
    return ids;
}

std::vector<TMyShape*> TPageRun::roots() const
{
    std::vector<TMyShape*> out;
    if (m_set == TSet::Selection) {
        for (TMyShape* s : m_cad.WorkingShapes)
            if (s && m_cad.isStored(*s) && s->Visible() && !s->HasParentShape())
                out.push_back(s);
        return out;
    }
    QHash<int32_t, int> listed;
    for (int32_t id : m_layers)
        ++listed[id];
    for (const auto& owned : m_cad.MyShapes()) {
        TMyShape* s = owned.get();
        if (!s->Visible())
            continue;
        if (m_set == TSet::Filter && s->HasParentShape())
            continue;
        int times = m_layers.empty() ? 1 : listed.value(s->LayerId, 0);
        if (m_set == TSet::EveryVisible)
            times = std::min(times, 1);
        for (int i = 0; i < times; ++i)
            out.push_back(s);
    }
    return out;
}

void TPageRun::reportDrawn(const std::vector<TMyShape*>& ARoots)
{
    if (m_set != TSet::Filter)
        return;
    for (const TMyShape* r : ARoots)
        m_cad.FWillDrawShapesNo.push_back(uint32_t(r->ShapeNo));
}

} // namespace tarvok
