/*
 * Turns the wizard's options into shapes on a drawing window. Both entry points test the scale and
 * the size before adding anything, so a result with Error set leaves the drawing as it was. They
 * then clear the selection, add shapes while collecting their ids in the result, and end by
 * selecting, grouping and repainting what those ids name. A symbol whose library or entry cannot
 * be found is noted in Missing and the rest is still drawn. Positions come from the layout
 * functions in control pixels, so values taken from a shape or for the grid are converted by the
 * zoom.
 */
#include "app/panels/draw_assist_draw.h"

#include "app/frame/mdi_cad_child.h"
#include "app/panels/arrange_geometry.h"
#include "app/panels/draw_assist_layout.h"
#include "app/panels/lib_files.h"
#include "engine/control/library/symbol_library.h"
#include "engine/control/mycad.h"
#include "engine/shapes/shape.h"

#include <cmath>

namespace tarvok {

namespace {

// Used for polyline and single-line walls; the rectangle outline keeps the pen it was created
// with.
constexpr int kWallPenWidth = 4;

QString ScaleError(const TMyCAD& cad)
{
    return QStringLiteral("Nie można narysować: skala rysunku (1:%1) i szerokość strony (%2 mm) nie pozwalają "
                          "przeliczyć wymiarów na rysunek.\nPopraw skalę w ustawieniach strony.")
        .arg(cad.Ratio())
        .arg(cad.PageWidth());
}

QString TooLargeError()
{
    return QStringLiteral("Nie można narysować: wymiary są zbyt duże dla skali tego rysunku.");
}

std::vector<TMyPoint> Points(const std::array<TMyPoint, 5>& a) { return {a.begin(), a.end()}; }

// Why the choice cannot be placed; empty when its library is open and holds the symbol.
QString WhyNotPlaceable(TLibManager* lib, const TAssistSymbol& choice)
{
    // Tested before the library, because an empty path also finds no library and would be reported
    // as one that is not open.
    if (choice.LibFile.isEmpty() || choice.Name.isEmpty())
        return QStringLiteral("nie wybrano symbolu");
    if (!lib)
        return QStringLiteral("biblioteka \"%1\" nie jest otwarta (%2)").arg(LibDisplayName(choice.LibFile), choice.LibFile);
    // Filled by the call but not used; only its yes or no matters here.
    int position = 0, size = 0;
    if (!lib->GetExistShape(choice.Name, position, size))
        return QStringLiteral("w bibliotece \"%1\" nie ma symbolu \"%2\"").arg(LibDisplayName(choice.LibFile), choice.Name);
    return {};
}

// Places the sockets clockwise along the walls, each turned to face into the room and
// shifted by half its size so that it stands on its wall.
void PlaceSockets(TMDICADChild& child, TLibManager& lib, const QString& name, const TRoomOutline& room, int count,
                  std::vector<int>& ids)
{
    TMyCAD& cad = child.Cad();
    for (const TSocketPlace& place : SocketPlaces(room, count)) {
        // The symbol goes in on the wall point itself and is turned and shifted afterwards, when
        // its real size can be read.
        const int id = child.InsertLibSymbolAt(lib, name, place.At.X, place.At.Y, 1);
        TMyShape* S = id >= 0 ? cad.GetShapeByID(id) : nullptr;
        // The window has said why; the same symbol would fail the same way again.
        if (!S)
            return;
        // A symbol as drawn is taken to face up, which suits the bottom wall; the other three
        // walls need a flip or a quarter turn.
        switch (place.Side) {
        case TWallSide::Top: cad.FlipVert(S); break;
        case TWallSide::Right: cad.Rotate(S, float(-M_PI / 2)); break;
        case TWallSide::Bottom: break;
        case TWallSide::Left: cad.Rotate(S, float(M_PI / 2)); break;
        }
        // Read after the turn, since a quarter turn swaps width and height. A 20 by 10 symbol on
        // the left wall is 10 wide once turned, so at zoom 2 it moves right by 10 / 2 * 2 = 10
        // pixels.
        const TMyPoint lt = S->GetLeftTop();
        const TMyPoint rb = S->GetRightBottom();
        const double halfW = (double(rb.X) - lt.X) / 2 * cad.Zoom();
        const double halfH = (double(rb.Y) - lt.Y) / 2 * cad.Zoom();
        // Each shift points into the room; Y grows downwards, so the top wall moves by a positive
        // amount and the bottom wall by a negative one.
        switch (place.Side) {
        case TWallSide::Top: cad.Move(S, 0, float(halfH)); break;
        case TWallSide::Right: cad.Move(S, float(-halfW), 0); break;
        case TWallSide::Bottom: cad.Move(S, 0, float(-halfH)); break;
        case TWallSide::Left: cad.Move(S, float(halfW), 0); break;
        }
        ids.push_back(id);
    }
}

void PlaceGrid(TMDICADChild& child, TLibManager& lib, const QString& name, const TRoomOutline& room, int nx, int ny,
               std::vector<int>& ids)
{
    for (const TPoint& at : SymbolGridPlaces(room, nx, ny)) {
        const int id = child.InsertLibSymbolAt(lib, name, at.X, at.Y, 1);
        // Stops at the first failure; symbols placed before it stay in the list and are still
        // selected and grouped.
        if (id < 0)
            return;
        ids.push_back(id);
    }
}

// Selects the shapes, each joining the selection, and groups them when asked and there is
// more than one.
void SelectAndGroup(TMyCAD& cad, TDrawAssistResult& r, bool group)
{
    if (r.Ids.empty())
        return;
    // Cleared again just before selecting, so that anything left selected while placing cannot
    // join the group.
    cad.DeSelectedAllShapesByCode();
    cad.SelectShapesByCode(r.Ids);
    // With a single shape GroupId stays -1, which RepaintPlaced reads as no group.
    if (group && r.Ids.size() > 1)
        r.GroupId = cad.GroupWorkingShape();
}

// The shapes a wizard placed (their styles were set after they were added) and their group.
void RepaintPlaced(TMyCAD& cad, const TDrawAssistResult& r)
{
    std::vector<TMyShape*> placed;
    // Shapes are looked up again by id, and an id that no longer finds one is skipped.
    for (const int id : r.Ids)
        if (TMyShape* s = cad.GetShapeByID(id))
            placed.push_back(s);
    if (TMyShape* g = r.GroupId >= 0 ? cad.GetShapeByID(r.GroupId) : nullptr)
        placed.push_back(g);
    cad.RepaintShapes(placed);
}

} // namespace

TLibManager* FindAssistLibrary(const std::vector<TLibManager*>& libs, const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    TLibManager* found = nullptr;
    // There is no stop at a match, so a later library replaces an earlier one. Part of the path is
    // enough: "el.lib" matches "/libs/el.lib".
    for (TLibManager* lib : libs)
        if (lib && lib->LibFileName().contains(path, Qt::CaseSensitive))
            found = lib;
    return found;
}

TDrawAssistResult DrawAssistRoom(TMDICADChild& child, const std::vector<TLibManager*>& libs, const TRoomOptions& o)
{
    TDrawAssistResult r;
    TMyCAD& cad = child.Cad();
    const std::optional<double> s = DrawAssistScale(cad.PageWidth(), cad.Ratio(), cad.PixelWidth());
    if (!s) {
        r.Error = ScaleError(cad);
        return r;
    }
    // A part that is switched off counts as 0, so numbers left in its fields cannot cause a
    // refusal.
    r.Error = DrawAssistCountsError(o.Sockets ? o.SocketCount : 0, o.Lamps ? o.LampsX : 0, o.Lamps ? o.LampsY : 0);
    if (!r.Error.isEmpty())
        return r;

    const double zoom = cad.Zoom();
    TGridSnap snap;
    // The outline is in zoomed pixels but the grid works unzoomed, so the point is divided by the
    // zoom and the offset multiplied back. At zoom 2, a point at 100 is asked about as 50, and an
    // offset of 3 comes back as 6. Without alignment snap stays empty and RoomOutline skips this.
    if (o.AlignToGrid)
        snap = [&cad, zoom](TMyPoint p) {
            const TMyPoint d = SnapPointToGrid(cad, {float(p.X / zoom), float(p.Y / zoom)});
            return TMyPoint{float(d.X * zoom), float(d.Y * zoom)};
        };
    const TRoomOutline room = RoomOutline(o.RoomW, o.RoomH, o.Metres ? 1000 : 1, *s, cad.PixelWidth(),
                                          cad.PixelHeight(), snap);
    if (!DrawAssistPointsFit(Points(room.Outline))) {
        r.Error = TooLargeError();
        return r;
    }

    // Nothing chosen before may join what the wizard groups.
    cad.DeSelectedAllShapesByCode();
    if (o.Contour) {
        const std::vector<TMyPoint> outline = Points(room.Outline);
        // Hands the id back unchanged, a negative one included, so that the callers can still test
        // it.
        const auto wide = [&cad](int id) {
            if (TMyShape* S = id >= 0 ? cad.GetShapeByID(id) : nullptr)
                S->Pen().SetWidth(kWallPenWidth);
            return id;
        };
        switch (o.Walls) {
        case TWallStyle::Polyline:
            if (const int id = wide(cad.AddShapeByCode(TDrawTool::SpPolyLine, QStringLiteral("Pomieszczenie"), outline, 0,
                                                       QString()));
                id >= 0)
                r.Ids.push_back(id);
            break;
        case TWallStyle::Lines:
            // Line i runs from corner i to corner i + 1: top, right, bottom, left. The last ends
            // at point 4, which repeats corner 0 and closes the room.
            for (int i = 0; i < 4; ++i) {
                const int id = wide(cad.AddShapeByCode(TDrawTool::SpLine, QStringLiteral("Sciana%1").arg(i),
                                                       {outline[size_t(i)], outline[size_t(i) + 1]}, 0, QString()));
                if (id >= 0)
                    r.Ids.push_back(id);
            }
            break;
        case TWallStyle::Rectangle:
            // The plain outline stays out of the list, so it is never grouped with the symbols.
            cad.AddShapeByCode(TDrawTool::SpPolyLine, QStringLiteral("Pomieszczenie"), outline, 0, QString());
            break;
        }
    }

    if (o.Sockets) {
        TLibManager* lib = FindAssistLibrary(libs, o.Socket.LibFile);
        // An empty answer also proves that lib is not null, which the dereference below relies on.
        const QString why = WhyNotPlaceable(lib, o.Socket);
        if (!why.isEmpty())
            r.Missing << QStringLiteral("Symbole na obwodzie (\"%1\"): %2.").arg(o.Socket.Name, why);
        else
            PlaceSockets(child, *lib, o.Socket.Name, room, o.SocketCount, r.Ids);
    }
    if (o.Lamps) {
        // Looked up separately, since the two symbols may come from different libraries.
        TLibManager* lib = FindAssistLibrary(libs, o.Lamp.LibFile);
        const QString why = WhyNotPlaceable(lib, o.Lamp);
        if (!why.isEmpty())
            r.Missing << QStringLiteral("Siatka symboli (\"%1\"): %2.").arg(o.Lamp.Name, why);
        else
            PlaceGrid(child, *lib, o.Lamp.Name, room, o.LampsX, o.LampsY, r.Ids);
    }

    // Grouping comes before repainting, because RepaintPlaced also needs the GroupId set here.
    SelectAndGroup(cad, r, o.Group);
    RepaintPlaced(cad, r);
    return r;
}

TDrawAssistResult DrawAssistWorkstation(TMDICADChild& child, const TWorkstationOptions& o)
{
    TDrawAssistResult r;
    if (!o.Draw)
        return r;
    TMyCAD& cad = child.Cad();
    const std::optional<double> s = DrawAssistScale(cad.PageWidth(), cad.Ratio(), cad.PixelWidth());
    if (!s) {
        r.Error = ScaleError(cad);
        return r;
    }
    const std::array<TZoneRect, 3> zones =
        WorkstationZones(o.Background, o.Surroundings, o.TaskW, o.TaskH, *s, cad.PixelWidth(), cad.PixelHeight());
    // Testing the outermost zone is enough while the band widths are not negative, as the other
    // two then lie inside it.
    if (!DrawAssistPointsFit(Points(zones[0].Outline()))) {
        r.Error = TooLargeError();
        return r;
    }
    // In the order of the zones and of o.Colors; one index ties the three together.
    static const char* const kNames[] = {"Tło", "Otoczenie", "zadanie"};
    cad.DeSelectedAllShapesByCode();
    // Largest first: the fills are solid, so a zone painted after those inside it would hide them.
    for (size_t i = 0; i < zones.size(); ++i) {
        const int id = cad.AddShapeByCode(TDrawTool::SpPolygon, QString::fromUtf8(kNames[i]), Points(zones[i].Outline()),
                                          0, QString());
        if (TMyShape* S = id >= 0 ? cad.GetShapeByID(id) : nullptr) {
            S->Brush().SetColor(o.Colors[i]);
            S->Brush().SetStyle(TBrushStyle::bsSolid);
            r.Ids.push_back(id);
        }
    }
    // The zones are grouped without asking, as the workstation has no option for it.
    SelectAndGroup(cad, r, true);
    RepaintPlaced(cad, r);
    return r;
}

} // namespace tarvok
