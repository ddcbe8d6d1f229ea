// A realistic installation plan for the window benchmarks: a square grid of cells, each a
// symbol of six primitives with four link points and a designation, a two-line text box
// and two wires to the next cell down and right, one crossing the other.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

namespace tarvok {

class TMyCAD;

struct TPlanCell {
    QPointF Origin;   // the symbol's top-left, in drawing units
    QString Caption;
    QStringList Text;
    bool WireRight = false;   // the cell down and right exists: both wires are drawn
};

// The grid side and each cell for a drawing of about `shapes` shapes (ten per cell).
struct TPlanLayout {
    int Side = 0;
    static constexpr double kCell = 100;
    explicit TPlanLayout(int shapes);
    TPlanCell Cell(int i) const;
    int Cells() const { return Side * Side; }
};

// Fills the drawing (page sized to the plan); returns the top-level symbols.
std::vector<int> BuildPlanDrawing(TMyCAD& cad, int shapes);

// Draws the cells whose reach meets `view` (drawing units at `zoom`, control pixels) with
// plain QPainter calls, as the shapes would look: the floor a paint is measured against.
void DrawPlanBare(QPainter& p, const TPlanLayout& plan, const QRect& view, double zoom);

} // namespace tarvok
