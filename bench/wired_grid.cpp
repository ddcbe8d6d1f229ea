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
    const int wires = WiredGridWires(n);
    for (int k = 0; k < wires; ++k) {
        TMyShape* a = symbols[size_t(k % n)];
        TMyShape* b = symbols[size_t((k * 7 + 1 + k / n) % n)];
        if (a == b)
            b = symbols[size_t((k + 1) % n)];
        cad.CreateLink(QStringLiteral("W%1").arg(k), a, k % 4, b, (k + 1) % 4);
    }
    return symbols;
}

} // namespace tarvok
