/*
 * Lays out a drawing's title block and page frame and keeps their shapes in a drawing control.
 * TitleBlockLayout turns sizes in page units into named parts in control pixels, and
 * TitleBlockBuild replaces the top-level shapes on the block's layer with new ones made from those
 * parts. TitleBlockReadTexts and TitleBlockToFront later find the shapes by the same names, so a
 * name changed in the layout has to change in them too.
 */
#include "app/frame/title_block.h"

#include "engine/control/mycad.h"
#include "engine/shapes/text_box.h"

namespace tarvok {

namespace {

// The casts are needed because braces refuse the narrowing from int to float.
TMyPoint P(int x, int y) { return {float(x), float(y)}; }

std::vector<TMyPoint> Box(int l, int t, int r, int b) { return {P(l, t), P(r, t), P(r, b), P(l, b)}; }

// Repeats the first corner so that the line runs back to its start; with the four points of Box
// the left side would have no segment.
std::vector<TMyPoint> Frame(int l, int t, int r, int b) { return {P(l, t), P(r, t), P(r, b), P(l, b), P(l, t)}; }

} // namespace

double TitleBlockPixelsPerUnit(int controlWidth, int pageWidth)
{
    // A page of no width has no scale; the block then collapses into its corner instead of
    // dividing by zero.
    if (pageWidth <= 0 || controlWidth <= 0)
        return 0;
    // Both operands are ints, so the fraction is dropped before the conversion: 1000 pixels on 210
    // units give 4, not 4.76, and 200 pixels give 0.
    return double(controlWidth / pageWidth); // whole pixels per unit
}

TTitleBlockGeometry TitleBlockLayout(const TTitleBlockInput& in)
{
    TTitleBlockGeometry g;
    g.K = TitleBlockPixelsPerUnit(in.ControlWidth, in.PageWidth);
    // A page wider than the control in pixels would give k = 0 and fold the block into a
    // point; such a page takes the exact fraction instead.
    if (g.K == 0 && in.PageWidth > 0 && in.ControlWidth > 0)
        g.K = double(in.ControlWidth) / double(in.PageWidth);
    const auto px = [&](double v) { return int(v * g.K); };
    g.W = in.ControlWidth - in.BorderRight;
    g.H = in.ControlHeight - in.BorderBottom;
    g.L = g.W - px(in.TabWidth);
    g.N = g.W - px(0.35 * in.TabWidth);
    g.T = g.H - px(in.TabHeight);
    // Rows are fractions of the table height from its top: the title down to 0.4, the number and
    // the two labels down to 0.8, the user name below. With T = 1215 and a height of 250 pixels,
    // y(0.4) is 1315 and y(0.8) is 1415.
    const auto y = [&](double f) { return g.T + px(f * in.TabHeight); };
    // Truncated like the other sizes: the default 0.3 gives 1 pixel at K = 4 (1.2) but 0 at K = 3
    // (0.9).
    g.Pen = px(in.BorderThick);
    const int W = g.W, H = g.H, L = g.L, N = g.N, T = g.T;
    const bool tab = in.PageTable;
    auto& parts = g.Parts;
    using D = TDrawTool;
    if (tab) {
        parts.push_back({"Title", D::SpText, Box(L + 5, T, W - 15, y(0.4)), 12, true, true});
        parts.push_back({"TitleLine", D::SpLine, {P(L, y(0.4)), P(W, y(0.4))}, 0, false, true});
        parts.push_back({"UserLine", D::SpLine, {P(L, y(0.8)), P(W, y(0.8))}, 0, false, false});
    }
    parts.push_back({"UserName1", D::SpText, Box(L + 5, y(0.8), W - 5, H), 8, false, false});
    if (tab) {
        parts.push_back({"NumberLine", D::SpLine, {P(N, y(0.8)), P(N, y(0.4))}, 0, false, true});
        parts.push_back({"Number_label", D::SpText, Box(N + 5, y(0.4), W - 5, y(0.5)), 8, false, true});
    }
    // Without the table the number and the two label texts still become shapes, shrunk to this one
    // point at font size 1, so TitleBlockReadTexts can still get them back by name.
    const std::vector<TMyPoint> corner(4, P(W, H));
    parts.push_back({"Number", D::SpText, tab ? Box(N + 5, y(0.5), W - 5, y(0.8)) : corner, tab ? 12 : 1, true, true});
    const int small = tab ? in.ControlFontSize : 1;
    parts.push_back({"Projektowal_label", D::SpText, tab ? Box(L + 5, y(0.4), N, y(0.6)) : corner, small, false, true});
    parts.push_back({"Sprawdzil_label", D::SpText, tab ? Box(L + 5, y(0.6), N, y(0.8)) : corner, small, false, true});
    if (tab)
        parts.push_back({"WykonalLine", D::SpLine, {P(L, y(0.6)), P(N, y(0.6))}, 0, false, true});
    // Without the table the outline shrinks to the bottom row, around the user name.
    parts.push_back({"Tab_obwoluta", D::SpPolyLine, tab ? Frame(L, T, W, H) : Frame(L, y(0.8), W, H), 0, false, false});
    if (in.PageFrame)
        parts.push_back({"Ramka_Strony", D::SpPolyLine,
                         Frame(in.BorderLeft, in.BorderTop, in.ControlWidth - in.BorderRight,
                               in.ControlHeight - in.BorderBottom),
                         0, false, false});
    return g;
}

// Of the input only the table sizes, the border thickness and the two flags count; the control and
// page sizes, borders and font size are read anew from the control.
void TitleBlockBuild(TMyCAD& cad, const TTitleBlockInput& inAtAnyZoom, const TTitleBlockTexts& texts,
                     const QString& userName)
{
    // Taken before the first change and put back as the very last step, so that restoring the zoom
    // and layer cannot leave the drawing marked as changed either.
    const bool changed = cad.Global_Changed;
    const int layer = cad.CurrentLayerId();
    const double zoom = cad.Zoom();
    // Has to come before the sizes are read, since the layout expects control pixels at zoom 1.
    cad.SetZoom(1.0);

    TTitleBlockInput in = inAtAnyZoom;
    in.ControlWidth = cad.PixelWidth();
    in.ControlHeight = cad.PixelHeight();
    in.PageWidth = int(cad.PageWidth());
    in.BorderLeft = cad.PrintABordertoLeft();
    in.BorderTop = cad.PrintABordertoTop();
    in.BorderRight = cad.PrintABordertoRight();
    in.BorderBottom = cad.PrintABordertoBottom();
    in.ControlFontSize = cad.Font().Size();
    const TColor colour = in.PageTable ? clBlack : clWhite;

    int blockLayer = cad.GetLayerIdByName(kTitleBlockLayer);
    if (blockLayer < 0)
        blockLayer = cad.NewLayer(kTitleBlockLayer, true);
    // When the layer can be neither found nor made, no shapes are touched, but the zoom and the
    // flag are still restored below.
    if (blockLayer >= 0) {
        cad.SetCurrentLayerId(blockLayer);
        // An earlier build left its shapes locked, so they are unlocked before the delete. Shapes
        // inside a parent are passed over, here and in the list of ids.
        for (TMyShape* s : cad.GetShapesByLayerId(blockLayer)) {
            if (cad.GetTopParentShape(s) != s)
                continue;
            s->SetLocked(false);
        }
        // Ids are gathered first, so no walk over the layer's shapes is under way while shapes are
        // being deleted.
        std::vector<int> ids;
        for (TMyShape* s : cad.GetShapesByLayerId(blockLayer))
            if (cad.GetTopParentShape(s) == s)
                ids.push_back(s->ShapeId);
        for (int id : ids)
            cad.DeleteShapeById(id, false);

        const TTitleBlockGeometry g = TitleBlockLayout(in);
        for (const TTitleBlockPart& part : g.Parts) {
            const int id = cad.AddShapeByCode(part.Tool, part.Name, part.Points, 0, QString());
            // A part that could not be added is skipped and the others are still built.
            TMyShape* s = id >= 0 ? cad.GetShapeByID(id) : nullptr;
            if (!s)
                continue;
            if (auto* t = dynamic_cast<TMyText*>(s)) {
                // A text part whose name has no branch here gets an empty text, so a new text in
                // the layout needs a branch too.
                QString text;
                if (part.Name == QLatin1String("Title")) text = texts.Title;
                else if (part.Name == QLatin1String("Number")) text = texts.Number;
                else if (part.Name == QLatin1String("Projektowal_label")) text = texts.Performer;
                else if (part.Name == QLatin1String("Sprawdzil_label")) text = texts.Inspector;
                else if (part.Name == QLatin1String("Number_label")) text = QStringLiteral("Nr rysunku:");
                else if (part.Name == QLatin1String("UserName1")) text = userName;
                t->TakeTypedText(text);
                t->SetHAlignment(TAlignment::taLeftJustify);
                TFont f = t->Font();
                f.SetSize(part.FontSize);
                if (part.Bold)
                    f.SetStyle(uint8_t(f.Style() | fsBold));
                // Parts without TableColour, such as the user name and the outlines, keep the
                // colour their new shape came with.
                if (part.TableColour)
                    f.SetColor(colour);
                t->SetFont(f);
                if (part.Name == QLatin1String("Title"))
                    t->SetWordWrap(true);
            } else {
                TPen pen = s->Pen();
                pen.SetWidth(g.Pen);
                pen.SetStyle(TPenStyle::psSolid);
                if (part.TableColour)
                    pen.SetColor(colour);
                s->SetPen(pen);
            }
            s->SetLocked(true);
        }
    }

    cad.SetZoom(zoom);
    if (layer >= 0 && cad.GetLayerNoById(layer) < cad.GetLayersCount())
        cad.SetCurrentLayerId(layer);
    cad.Global_Changed = changed;
}

// The result tells only whether the layer exists. A text whose shape is missing keeps the caller's
// value, as Title does for a block built without the table, so fill texts beforehand.
bool TitleBlockReadTexts(const TMyCAD& cad, TTitleBlockTexts& texts)
{
    if (cad.GetLayerIdByName(kTitleBlockLayer) < 0)
        return false;
    const auto read = [&](const char* name, QString& into) {
        const auto* t = dynamic_cast<const TMyText*>(cad.GetShapeByName(QString::fromLatin1(name)));
        if (!t)
            return;
        // Each line is followed by a line break, the last one included: "A" and "B" give "A\nB\n".
        QString all;
        for (const QString& line : t->Lines())
            all += line + QLatin1Char('\n');
        into = all;
    };
    read("Title", texts.Title);
    read("Number", texts.Number);
    read("Projektowal_label", texts.Performer);
    read("Sprawdzil_label", texts.Inspector);
    return true;
}

void TitleBlockToFront(TMyCAD& cad)
{
    if (cad.GetLayerIdByName(kTitleBlockLayer) < 0)
        return;
    const bool changed = cad.Global_Changed;
    const int layer = cad.CurrentLayerId();
    // Each name goes to the front in turn, so later ones end up above earlier ones.
    // TitleBlockLayout makes no UserStreet or UserPost; a name without a shape is passed over.
    static const char* const names[] = {"Title", "Number", "Projektowal_label", "Sprawdzil_label", "Tab_obwoluta",
                                        "UserName1", "UserStreet", "UserPost", "TitleLine", "UserLine",
                                        "NumberLine", "Number_label", "WykonalLine"};
    for (const char* n : names)
        if (TMyShape* s = cad.GetShapeByName(QString::fromLatin1(n)))
            cad.BringToFront(s, true);
    if (layer >= 0)
        cad.SetCurrentLayerId(layer);
    cad.Global_Changed = changed;
}

} // namespace tarvok
