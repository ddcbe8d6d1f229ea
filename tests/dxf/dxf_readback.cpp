/*
 * Reads DXF bytes back in two independent ways for checking. One runs dxflib, whose callbacks fill
 * a flat record of entities and handles in reading order; the other ignores DXF meaning and cuts
 * the bytes into code/value pairs, rejecting input with broken line structure.
 */
#include "dxf_readback.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <cmath>
#include <sstream>

namespace tarvok::testing {

namespace {

class TCollector : public DL_CreationAdapter {
public:
    TReadBack* Out = nullptr;

    // The returned reference points into Out->Entities, so fill it before the next add, which may
    // move the elements.
    TReadEntity& add(const char* kind)
    {
        TReadEntity e;
        e.Kind = kind;
        e.Handle = getAttributes().getHandle();
        e.Layer = getAttributes().getLayer();
        Out->Handles.push_back(e.Handle);
        Out->Entities.push_back(std::move(e));
        return Out->Entities.back();
    }
    void addLine(const DL_LineData& d) override { add("LINE").V = {d.x1, d.y1, d.x2, d.y2}; }
    void addArc(const DL_ArcData& d) override { add("ARC").V = {d.cx, d.cy, d.radius, d.angle1, d.angle2}; }
    void addCircle(const DL_CircleData& d) override { add("CIRCLE").V = {d.cx, d.cy, d.radius}; }
    void addPolyline(const DL_PolylineData& d) override
    {
        add("POLYLINE").Flags = d.flags;
        m_inPolyline = true;
    }
    void addVertex(const DL_VertexData& d) override
    {
        // Vertices and sequence ends record a handle but create no entity, so Handles can outgrow
        // Entities.
        Out->Handles.push_back(getAttributes().getHandle());
        if (m_inPolyline)
            Out->Entities.back().Vertices.emplace_back(d.x, d.y);
    }
    void endSequence() override
    {
        Out->Handles.push_back(getAttributes().getHandle());
        m_inPolyline = false;
    }
    void addText(const DL_TextData& d) override
    {
        TReadEntity& e = add("TEXT");
        // The angle arrives in radians and is stored in degrees.
        e.V = {d.ipx, d.ipy, d.height, d.angle * 180.0 / M_PI};
        e.Text = d.text;
    }

private:
    bool m_inPolyline = false;
};

} // namespace

int TReadBack::Count(const std::string& kind) const
{
    int n = 0;
    for (const TReadEntity& e : Entities)
        n += e.Kind == kind;
    return n;
}

TReadBack ReadWithDxflib(const QByteArray& file)
{
    TReadBack out;
    TCollector c;
    // Must be set before parsing, since the callbacks write through this pointer.
    c.Out = &out;
    std::istringstream in(file.toStdString());
    DL_Dxf dxf;
    out.Ok = dxf.in(in, &c);
    return out;
}

// On failure, out may still hold the pairs read before the bad one.
bool SplitGroups(const QByteArray& file, QList<TGroup>& out)
{
    out.clear();
    const QList<QByteArray> lines = file.split('\n');
    // The last piece follows the final line end and is empty.
    if (lines.isEmpty() || !lines.back().isEmpty())
        return false;
    // "0\r\nEOF\r\n" splits into three pieces; dropping the empty last leaves two, one pair.
    if ((lines.size() - 1) % 2 != 0)
        return false;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        if (!lines[i].endsWith('\r') || !lines[i + 1].endsWith('\r'))
            return false;
        bool ok = false;
        // Padding around the code is accepted, while the value keeps its spaces.
        const int code = lines[i].chopped(1).trimmed().toInt(&ok);
        if (!ok)
            return false;
        out.push_back({code, lines[i + 1].chopped(1)});
    }
    return true;
}

} // namespace tarvok::testing
