// The wire of a wiring diagram: a line whose two ends may sit on link points of other
// shapes. An end names its shape by number and the link point by index (-1, -1 when free);
// the drawing renumbers both when it removes or reorders shapes. Routing, jumps and editing
// are added with the connection line behaviour.
#pragma once

#include "engine/shapes/lines.h"

namespace tarvok {

class TMyLinkLine : public TMyLine {
public:
    explicit TMyLinkLine(TShapeHost* AOwner);
    QString ClassName() const override { return QStringLiteral("TMyLinkLine"); }

    int32_t StartSpNo() const { return FStartSpNo; }
    int32_t StartSpPtId() const { return FStartSpPtId; }
    int32_t EndSpNo() const { return FEndSpNo; }
    int32_t EndSpPtId() const { return FEndSpPtId; }
    // Plain stores of an end; keeping the other shape's LinkShapesNo in step is the
    // drawing's business.
    void SetStart(int32_t SpNo, int32_t SpPtId);
    void SetEnd(int32_t SpNo, int32_t SpPtId);
    TLinkLineDrawStyle LinkLineDrawStyle() const { return FLinkLineDrawStyle; }
    void SetLinkLineDrawStyle(TLinkLineDrawStyle v) { FLinkLineDrawStyle = v; }

    // The shape at each end, null when the end is free.
    TMyShape* GetStartShape() const;
    TMyShape* GetEndShape() const;
    // Free an end (or both); the shapes' LinkShapesNo are left as they are.
    void RemoveSrcLink() { SetStart(-1, -1); }
    void RemoveDestLink() { SetEnd(-1, -1); }
    void RemoveAllLink()
    {
        RemoveSrcLink();
        RemoveDestLink();
    }

    void Assign(const TMyShape& Source) override;
    void RenumberRelations(const std::vector<int32_t>& newNo) override;

    // The route is rebuilt whole when an attached shape moves, until the user drags a bend.
    bool IsAutoMode = true;
    // Radius of the jump arcs, drawing units.
    int32_t R = 8;

protected:
    int32_t FEndSpNo = -1;
    int32_t FEndSpPtId = -1;
    TLinkLineDrawStyle FLinkLineDrawStyle = TLinkLineDrawStyle::lldsHV;
    int32_t FStartSpNo = -1;
    int32_t FStartSpPtId = -1;
};

} // namespace tarvok
