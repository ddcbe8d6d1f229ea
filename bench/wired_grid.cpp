#include "wired_grid.h"

#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"

namespace tarvok {

int WiredGridWires(int n) { return n * 5 / 2; }

std::vector<TMyShape*> BuildWiredGrid(TMyCAD& cad, int n, int cols)
{
    std::vector<TMyShape*> symbols;
    for (int i = 0; i < n; ++i) {
        const float x = float((i % cols) * 120), y = float((i / cols) * 120);
        TMyShape* s = cad.CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
        s->ThePoints = {{x, y}, {x + 40, y}, {x + 40, y + 40}, {x, y + 40}};
        s->LinkPoints = {{x, y + 20}, {x + 40, y + 20}, {x + 20, y}, {x + 20, y + 40}};
        s->CenterPoint = s->ComputeCenterPoint(4);
        symbols.push_back(s);
    }
    // Wires are stored with their ends on the link points, as a file holds them, and routed
    // in one pass: routed one by one, each would gather the symbols' bounds anew.
    const int wires = WiredGridWires(n);
    for (int k = 0; k < wires; ++k) {
        TMyShape* a = symbols[size_t(k % n)];
        TMyShape* b = symbols[size_t((k * 7 + 1 + k / n) % n)];
        if (a == b)
            b = symbols[size_t((k + 1) % n)];
        auto* line = static_cast<TMyLinkLine*>(cad.CreateAddShapeByName(QStringLiteral("TMyLinkLine"), nullptr));
        line->SetName(QStringLiteral("W%1").arg(k));
        line->ThePoints = {a->LinkPoints[size_t(k % 4)], b->LinkPoints[size_t((k + 1) % 4)]};
        line->SetStart(a->ShapeNo, k % 4);
        line->SetEnd(b->ShapeNo, (k + 1) % 4);
        a->AddLinkShapeNo(uint32_t(line->ShapeNo));
        b->AddLinkShapeNo(uint32_t(line->ShapeNo));
    }
    cad.RerouteLinkLines(symbols);
    cad.ClearAllUndoStuff();
    return symbols;
}

} // namespace tarvok
