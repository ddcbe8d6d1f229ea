/*
 * Paints the editor's own cursors at run time and hands them out by number. A constant table pairs
 * each number with a function that draws its glyph; LoadAppCursors runs every entry through Build,
 * which adds the shared cross-hair, and keeps the results in one hash for the whole process.
 * AppCursor only reads that hash, so LoadAppCursors has to run first, once the GUI application
 * exists.
 */
#include "app/frame/app_cursors.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace tarvok {

namespace {

using TGlyph = std::function<void(QPainter&)>;

// Glyphs are drawn in the lower right quarter, away from the hot spot at (7, 7).
const std::pair<int, TGlyph> kGlyphs[] = {
    {1000, [](QPainter& p) { p.drawLine(15, 29, 29, 15); }},                              // line
    {1001, [](QPainter& p) { p.drawPolyline(QPolygon({{15, 29}, {19, 17}, {25, 25}, {29, 15}})); }}, // polyline
    {1002, [](QPainter& p) { p.drawArc(14, 16, 16, 16, 0, 180 * 16); }},                   // arc
    {1003, [](QPainter& p) { p.drawEllipse(14, 18, 16, 10); }},                            // ellipse
    {1004, [](QPainter& p) { p.drawRect(15, 17, 14, 11); }},                               // rectangle
    {1005, [](QPainter& p) { p.drawPolygon(QPolygon({{16, 29}, {15, 20}, {22, 15}, {29, 21}, {26, 29}})); }}, // polygon
    {1006, [](QPainter& p) {                                                              // dimension
         // The two uprights stand at x 15 and 29, and the arrow tips below touch them at y 22.
         p.drawLine(15, 16, 15, 28);
         p.drawLine(29, 16, 29, 28);
         p.drawLine(15, 22, 29, 22);
         p.drawPolyline(QPolygon({{18, 19}, {15, 22}, {18, 25}}));
         p.drawPolyline(QPolygon({{26, 19}, {29, 22}, {26, 25}}));
     }},
    {1007, [](QPainter& p) {                                                              // text
         p.drawLine(15, 16, 29, 16);
         p.drawLine(22, 16, 22, 29);
     }},
    {1008, [](QPainter& p) {                                                              // connection
         p.drawRect(14, 14, 4, 4);
         p.drawRect(26, 26, 4, 4);
         p.drawPolyline(QPolygon({{18, 16}, {22, 16}, {22, 28}, {26, 28}}));
     }},
    {1009, [](QPainter& p) {                                                              // pick
         p.drawEllipse(16, 16, 12, 12);
         p.drawPoint(22, 22);
         p.drawEllipse(21, 21, 2, 2);
     }},
    {1010, [](QPainter& p) {                                                              // junction
         // The fill follows the pen, so the dot is white in the outline pass and black in the
         // second.
         p.setBrush(p.pen().color());
         p.drawEllipse(18, 18, 8, 8);
     }},
    {1011, [](QPainter& p) {                                                              // curve
         QPainterPath path({15, 29});
         path.cubicTo(15, 14, 29, 30, 29, 15);
         p.drawPath(path);
     }},
};

QCursor Build(const TGlyph& glyph)
{
    QPixmap pm(32, 32);
    // A new pixmap holds undefined pixels, so it has to be cleared before anything is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // A white outline under the black strokes keeps the cursor visible on any background.
    for (const auto& [color, width] : {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
        // Width 3 under width 1 leaves a white rim of one pixel on both sides of a stroke.
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawLine(0, 7, 14, 7);
        p.drawLine(7, 0, 7, 14);
        glyph(p);
    }
    // Painting must be finished before the pixmap is handed to the cursor.
    p.end();
    // The hot spot is where the two lines of the cross-hair meet.
    return QCursor(pm, 7, 7);
}

// Never destroyed: cursor pixmaps must not outlive the GUI application, and the table
// lives as long as the process.
QHash<int, QCursor>& Table()
{
    static auto* table = new QHash<int, QCursor>;
    return *table;
}

} // namespace

void LoadAppCursors()
{
    // A filled table means an earlier call did the work.
    if (!Table().isEmpty())
        return;
    for (const auto& [number, glyph] : kGlyphs)
        Table().insert(number, Build(glyph));
}

QCursor AppCursor(int number)
{
    if (number == kPanCursor)
        return QCursor(Qt::OpenHandCursor);
    const auto it = Table().constFind(number);
    // This also answers for numbers 1000 to 1011 while the table is still empty.
    if (it == Table().constEnd())
        return QCursor(Qt::CrossCursor);
    return *it;
}

} // namespace tarvok
