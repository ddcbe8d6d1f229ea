/*
 * Turns one grid layout into two pictures of the same plan: linked shapes added to a TMyCAD, and
 * bare QPainter calls. Both take each cell's place, texts and wire flag from TPlanLayout::Cell,
 * but each spells out the offsets inside a cell itself, so a change to one needs the same change
 * in the other. The shapes are built in two passes, first the symbols with their text boxes, then
 * the wires, which refer to symbols by number.
 */
#include "plan_drawing.h"

#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/text_box.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace tarvok {

// The side is the rounded root of the cell count: 1000 shapes give 100 cells and a side of 10. At
// least 2, so that one cell has a neighbour down and right to wire to.
TPlanLayout::TPlanLayout(int shapes) : Side(std::max(2, int(std::lround(std::sqrt(shapes / 10.0))))) {}

TPlanCell TPlanLayout::Cell(int i) const
{
    TPlanCell c;
    // Cells run row by row: with a side of 10, cell 23 is column 3, row 2, its origin at (320,
    // 220).
    const int col = i % Side, row = i / Side;
    c.Origin = QPointF(col * kCell + 20, row * kCell + 20);
    c.Caption = QStringLiteral("Q%1").arg(i);
    c.Text = {QStringLiteral("Gniazdo %1").arg(i), QStringLiteral("obwód L%1").arg(i % 3 + 1)};
    c.WireRight = col + 1 < Side && row + 1 < Side;
    return c;
}

namespace {

TMyShape* add(TMyCAD& cad, const char* cls, std::vector<TMyPoint> pts)
{
    TMyShape* s = cad.CreateAddShapeByName(QString::fromLatin1(cls), nullptr);
    s->ThePoints = std::move(pts);
    // Needs the points already in place, as both the centre and the count come from them.
    s->CenterPoint = s->ComputeCenterPoint(int(s->ThePoints.size()));
    return s;
}

std::vector<TMyPoint> box(float x, float y, float w, float h) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }

} // namespace

std::vector<int> BuildPlanDrawing(TMyCAD& cad, int shapes)
{
    const TPlanLayout plan(shapes);
    const double side = plan.Side * TPlanLayout::kCell + 40;
    cad.SetPageStyle(TPageStyle::CustomerPage);
    // Units become millimetres at 96 to the inch, rounded up so the page is not smaller than the
    // plan: a side of 10 gives 1040 units, so 276 mm.
    cad.SetPageWidth(uint32_t(std::ceil(side * 25.4 / 96)));
    cad.SetPageHeight(uint32_t(std::ceil(side * 25.4 / 96)));
    // A custom page leaves the pixels alone: the control takes the page's size.
    cad.SizeToPage();
    std::vector<int> symbols(size_t(plan.Cells()), -1);
    for (int i = 0; i < plan.Cells(); ++i) {
        const TPlanCell c = plan.Cell(i);
        const float x = float(c.Origin.x()), y = float(c.Origin.y());
        std::vector<TMyShape*> parts{add(cad, "TMyRectangle", box(x, y, 40, 40)),
                                     add(cad, "TMyRectangle", box(x + 8, y + 8, 24, 12)),
                                     add(cad, "TMyLine", {{x, y + 20}, {x + 8, y + 20}}),
                                     add(cad, "TMyLine", {{x + 32, y + 20}, {x + 40, y + 20}}),
                                     add(cad, "TMyEllipse", box(x + 14, y + 24, 12, 12)),
                                     add(cad, "TMyElliArc", {{x + 10, y + 30}, {x + 20, y + 22}, {x + 30, y + 30}})};
        TMyShape* symbol = add(cad, "TMyCombine", box(x, y, 40, 40));
        // The order matters: left 0, right 1, top 2, bottom 3 are the indices the wires below use.
        symbol->LinkPoints = {{x, y + 20}, {x + 40, y + 20}, {x + 20, y}, {x + 20, y + 40}};
        symbol->SetInfo(c.Caption);
        symbol->TextOutPoint = {x + 20, y + 50};
        // Parent and child are tied both ways, by shape number.
        for (TMyShape* p : parts) {
            p->ParentShapeNo = symbol->ShapeNo;
            symbol->ChildShapesNo.push_back(uint32_t(p->ShapeNo));
        }
        symbols[size_t(i)] = symbol->ShapeNo;
        auto* text = static_cast<TMyText*>(add(cad, "TMyText", box(x + 44, y + 44, 40, 24)));
        text->SetLines(c.Text);
    }
    // Wires from each symbol to the one down and right: A leaves right and comes in from
    // the left, B leaves down and comes in from the top; B's run crosses A's leg.
    for (int i = 0; i < plan.Cells(); ++i) {
        const TPlanCell c = plan.Cell(i);
        if (!c.WireRight)
            continue;
        TMyShape* from = cad.GetShapeByNo(symbols[size_t(i)]);
        // One row and one column on; WireRight keeps this index inside the grid.
        TMyShape* to = cad.GetShapeByNo(symbols[size_t(i + plan.Side + 1)]);
        const float x = float(c.Origin.x()), y = float(c.Origin.y());
        const auto wire = [&](std::vector<TMyPoint> pts, int fromPt, int toPt) {
            auto* line = static_cast<TMyLinkLine*>(add(cad, "TMyLinkLine", std::move(pts)));
            line->IsAutoMode = false;
            line->SetStart(from->ShapeNo, fromPt);
            line->SetEnd(to->ShapeNo, toPt);
            // Each end's symbol also records the line, so the link can be followed from either
            // side.
            from->AddLinkShapeNo(uint32_t(line->ShapeNo));
            to->AddLinkShapeNo(uint32_t(line->ShapeNo));
        };
        // The next origin is 100 further both ways, so (x + 100, y + 120) is its left point and (x
        // + 120, y + 100) its top one.
        wire({{x + 40, y + 20}, {x + 70, y + 20}, {x + 70, y + 120}, {x + 100, y + 120}}, 1, 0);
        wire({{x + 20, y + 40}, {x + 20, y + 60}, {x + 120, y + 60}, {x + 120, y + 100}}, 3, 2);
    }
    return symbols;
}

void DrawPlanBare(QPainter& p, const TPlanLayout& plan, const QRect& view, double zoom)
{
    const double cell = TPlanLayout::kCell * zoom;
    // One cell more than the view's edge falls in, because wires reach 120 units from their
    // origin: at zoom 1 a left edge of 230 falls in column 2, yet column 1 reaches 240. A view
    // wholly off the grid leaves an empty range.
    const int c0 = std::max(0, int(std::floor((view.left() - 20 * zoom) / cell)) - 1);
    const int r0 = std::max(0, int(std::floor((view.top() - 20 * zoom) / cell)) - 1);
    const int c1 = std::min(plan.Side - 1, int(std::ceil(view.right() / cell)) + 1);
    const int r1 = std::min(plan.Side - 1, int(std::ceil(view.bottom() / cell)) + 1);
    QFont font(QStringLiteral("Liberation Sans"));
    // Qt takes only pixel sizes above zero, hence the floor of 1 at tiny zooms.
    font.setPixelSize(std::max(1, int(std::lround(11 * zoom))));
    p.setFont(font);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    for (int r = r0; r <= r1; ++r)
        for (int col = c0; col <= c1; ++col) {
            const TPlanCell c = plan.Cell(r * plan.Side + col);
            // Scales the coordinates instead of the painter, so the pen stays 1 wide at every
            // zoom.
            const auto at = [&](double dx, double dy) { return QPointF((c.Origin.x() + dx) * zoom, (c.Origin.y() + dy) * zoom); };
            p.drawRect(QRectF(at(0, 0), at(40, 40)));
            p.drawRect(QRectF(at(8, 8), at(32, 20)));
            p.drawLine(at(0, 20), at(8, 20));
            p.drawLine(at(32, 20), at(40, 20));
            p.drawEllipse(QRectF(at(14, 24), at(26, 36)));
            QPainterPath arc(at(10, 30));
            // The middle point only pulls the curve, which peaks at 24, halfway between 30 and 18.
            arc.quadTo(at(20, 18), at(30, 30));
            p.drawPath(arc);
            p.drawText(at(12, 58), c.Caption);
            p.drawText(at(46, 56), c.Text[0]);
            p.drawText(at(46, 68), c.Text[1]);
            if (c.WireRight) {
                const QPointF a[] = {at(40, 20), at(70, 20), at(70, 120), at(100, 120)};
                p.drawPolyline(a, 4);
                const QPointF b[] = {at(20, 40), at(20, 60), at(120, 60), at(120, 100)};
                p.drawPolyline(b, 4);
            }
        }
}

} // namespace tarvok
