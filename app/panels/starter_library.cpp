/*
 * Builds the supplied symbol libraries from tables whose rows each hold a small drawing routine.
 * Both public build functions end in BuildSymbols, which lets each row draw through a
 * TSymbolSketch into a scratch drawing, adds the designation keys, measures the result and appends
 * it to the caller's library. The first row of kFiles is the main library, and the functions
 * without a file name argument rely on that position. Coordinates have y growing downwards.
 */
#include "app/panels/starter_library.h"

#include "engine/control/mycad.h"
#include "engine/control/library/symbol_library.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace tarvok {

namespace {

// One symbol being drawn: its shapes live in a scratch drawing until stored.
class TSymbolSketch {
public:
    // Keeps a reference to the drawing and plain pointers to the shapes made in it, so the sketch
    // must not be used after that drawing is gone.
    explicit TSymbolSketch(TMyCAD& cad) : FCad(cad) {}

    void Line(float x1, float y1, float x2, float y2) { Add("TMyLine", {{x1, y1}, {x2, y2}}); }
    void Poly(TArrMyPoint points) { Add("TMyPolyLine", std::move(points)); }
    void Rect(float l, float t, float r, float b) { Add("TMyRectangle", Box(l, t, r, b)); }
    void Ellipse(float l, float t, float r, float b) { Add("TMyEllipse", Box(l, t, r, b)); }
    // Half a circle about (cx, cy) from angle a0 on, as a polyline (y grows downwards).
    void HalfCircle(float cx, float cy, float r, double a0)
    {
        TArrMyPoint points;
        // Thirteen points, 15 degrees apart. With a0 = 0 the arc runs from the right end over the
        // top to the left: centre (15, 15) and radius 12 give (27, 15), then (15, 3) halfway, then
        // (3, 15).
        for (int i = 0; i <= 12; ++i) {
            const double a = a0 + M_PI * i / 12;
            points.push_back({float(cx + r * std::cos(a)), float(cy - r * std::sin(a))});
        }
        Poly(std::move(points));
    }
    // A wire end: a small box whose centre is the link point.
    void Link(float x, float y) { Add("TMyLinkPoint", Box(x - 2, y - 2, x + 2, y + 2)); }

    const std::vector<TMyShape*>& Shapes() const { return FShapes; }

private:
    // Corners run from the top left by way of the top right, so points 0 and 2 are opposite each
    // other. The first point is not repeated at the end.
    static TArrMyPoint Box(float l, float t, float r, float b) { return {{l, t}, {r, t}, {r, b}, {l, b}}; }
    void Add(const char* cls, TArrMyPoint points)
    {
        // If no shape is made, that stroke is left out and the rest of the symbol is still drawn;
        // Shapes() therefore holds no null pointer.
        TMyShape* s = FCad.CreateAddShapeByName(QLatin1String(cls), nullptr);
        if (!s)
            return;
        s->ThePoints = std::move(points);
        FShapes.push_back(s);
    }

    TMyCAD& FCad;
    std::vector<TMyShape*> FShapes;
};

// One table row. Name becomes both the library entry's name and its description, Stem the text its
// designation starts with, and NoNumber excludes it from numbering. The texts are read as UTF-8.
// Draw is a plain function pointer, so the lambdas in the tables cannot capture anything.
struct TStarterSymbol {
    const char* Name;
    const char* Stem;
    bool NoNumber;
    void (*Draw)(TSymbolSketch&);
};

// A switch: the circle of its box, the wire end below, and its first contact arm upwards.
void SwitchBase(TSymbolSketch& s)
{
    // This is the whole drawing of the single switch, and the two other switches add strokes to
    // it, so a change here alters all three.
    s.Ellipse(14, 24, 26, 36);
    s.Line(20, 36, 20, 40);
    s.Link(20, 40);
    s.Line(24, 26, 34, 6);
    s.Line(34, 6, 39, 9);
}

// A breaker: the open contact between two wire ends; the release drawn beside it differs.
void BreakerContact(TSymbolSketch& s)
{
    // The slanted arm ends at (20, 32), to the side of the lower wire that starts at (10, 34);
    // that gap shows the contact as open. The callers add the link points at (10, 0) and (10, 50).
    s.Line(10, 0, 10, 14);
    s.Line(10, 14, 20, 32);
    s.Line(10, 34, 10, 50);
}

const TStarterSymbol kInstallationSymbols[] = {
    {"Gniazdo pojedyncze", "G", false,
     [](TSymbolSketch& s) {
         s.HalfCircle(15, 15, 12, 0);
         s.Line(3, 15, 27, 15);
         s.Line(15, 15, 15, 30);
         s.Link(15, 30);
     }},
    {"Gniazdo podwójne", "G", false,
     [](TSymbolSketch& s) {
         s.HalfCircle(15, 15, 12, 0);
         s.HalfCircle(15, 15, 7, 0);
         s.Line(3, 15, 27, 15);
         s.Line(15, 15, 15, 30);
         s.Link(15, 30);
     }},
    {"Gniazdo ze stykiem ochronnym", "G", false,
     [](TSymbolSketch& s) {
         s.HalfCircle(15, 15, 12, 0);
         s.Line(3, 15, 27, 15);
         s.Line(3, 1, 27, 1);
         s.Line(15, 1, 15, 3);
         s.Line(15, 15, 15, 30);
         s.Link(15, 30);
     }},
    {"Łącznik jednobiegunowy", "Ł", false, SwitchBase},
    {"Łącznik świecznikowy", "Ł", false,
     [](TSymbolSketch& s) {
         SwitchBase(s);
         // A second tick parallel to the one at the tip, starting on the arm itself: where x is 31
         // the arm is at y 12.
         s.Line(31, 12, 36, 15);
     }},
    {"Łącznik schodowy", "Ł", false,
     [](TSymbolSketch& s) {
         SwitchBase(s);
         // The base arm mirrored about the centre line x = 20: 24 becomes 16, 34 becomes 6 and 39
         // becomes 1.
         s.Line(16, 26, 6, 6);
         s.Line(6, 6, 1, 9);
     }},
    {"Oprawa oświetleniowa", "E", false,
     [](TSymbolSketch& s) {
         s.Ellipse(3, 0, 27, 24);
         // The cross ends on the circle of centre (15, 12) and radius 12. Along a diagonal that is
         // about 8.5 each way, hence 6.5 and 23.5 across, 3.5 and 20.5 down.
         s.Line(6.5f, 3.5f, 23.5f, 20.5f);
         s.Line(23.5f, 3.5f, 6.5f, 20.5f);
         s.Line(15, 24, 15, 34);
         s.Link(15, 34);
     }},
    {"Rozdzielnica", "R", false,
     [](TSymbolSketch& s) {
         s.Rect(0, 0, 40, 20);
         // The first point is repeated at the end to close the triangle below the diagonal.
         s.Poly({{0, 20}, {40, 0}, {40, 20}, {0, 20}});
         s.Line(20, 20, 20, 30);
         s.Link(20, 30);
     }},
    {"Puszka rozgałęźna", "P", false,
     [](TSymbolSketch& s) {
         s.Ellipse(9, 9, 21, 21);
         s.Line(0, 15, 9, 15);
         s.Line(21, 15, 30, 15);
         s.Line(15, 21, 15, 30);
         s.Link(0, 15);
         s.Link(30, 15);
         s.Link(15, 30);
     }},
    {"Uziemienie", "PE", true,
     [](TSymbolSketch& s) {
         s.Line(12, 0, 12, 16);
         s.Line(0, 16, 24, 16);
         s.Line(4, 22, 20, 22);
         s.Line(8, 28, 16, 28);
         s.Link(12, 0);
     }},
    {"Wyłącznik różnicowoprądowy", "Q", false,
     [](TSymbolSketch& s) {
         BreakerContact(s);
         s.Line(16, 20, 26, 20);
         s.Ellipse(4, 38, 16, 44);
         s.Line(16, 41, 26, 41);
         s.Line(26, 20, 26, 41);
         s.Link(10, 0);
         s.Link(10, 50);
     }},
    {"Wyłącznik nadprądowy", "F", false,
     [](TSymbolSketch& s) {
         BreakerContact(s);
         s.Rect(20, 6, 26, 12);
         s.Line(16, 22, 23, 22);
         s.Line(23, 12, 23, 22);
         s.Link(10, 0);
         s.Link(10, 50);
     }},
};

// The drawing wizard's default choices: a plug socket, drawn standing on its wall (the
// bottom edge), and the measuring point of a lighting grid.
const TStarterSymbol kSocketSymbols[] = {
    {"Wtykowe", "G", false,
     [](TSymbolSketch& s) {
         s.HalfCircle(12, 12, 10, 0);
         s.Line(2, 12, 22, 12);
         s.Line(12, 12, 12, 22);
         s.Link(12, 22);
     }},
};
const TStarterSymbol kLightingPlanSymbols[] = {
    {"Punkt pomiarowy", "P", false,
     [](TSymbolSketch& s) {
         s.Ellipse(0, 0, 20, 20);
         s.Line(0, 10, 20, 10);
         s.Line(10, 0, 10, 20);
         s.Link(10, 10);
     }},
};

// The span only refers to one of the static tables above; no symbol rows are copied.
struct TStarterFile {
    const char* FileName;
    std::span<const TStarterSymbol> Symbols;
};
// The main library must stay first, because two functions below take entry 0 without looking at
// its name.
const TStarterFile kFiles[] = {
    {"Instalacje elektryczne.lib", kInstallationSymbols},
    {"Gniazda.lib", kSocketSymbols},
    {"Oswietlenie - rzuty.lib", kLightingPlanSymbols},
};

bool BuildSymbols(std::span<const TStarterSymbol> symbols, TLibManager& lib, QString& error)
{
    for (const TStarterSymbol& symbol : symbols) {
        // A new drawing for each symbol keeps the strokes of the one before out of it. The
        // sketch's pointers are used only within this pass.
        TMyCAD scratch;
        scratch.NewLayer(QStringLiteral("0"), true);
        TSymbolSketch sketch(scratch);
        symbol.Draw(sketch);
        TUserData data;
        data.AddKeyandValue(QStringLiteral("Rdzeń Oznaczenia"), QString::fromUtf8(symbol.Stem));
        data.AddKeyandValue(QStringLiteral("Opis"), QString::fromUtf8(symbol.Name));
        // The presence of the key is what counts; AssignSymbolCaptionTo does not look at its
        // value.
        if (symbol.NoNumber)
            data.AddKeyandValue(QStringLiteral("Beznumeru"), QStringLiteral("1"));
        // The nominal size is the drawn size, so the symbol keeps its proportions.
        std::vector<TMyShape*> drawn;
        // Link points are stored with the symbol but not measured, since their boxes reach 2 units
        // past the wire end. In the single socket the strokes end at y 30, while the link box goes
        // on to 32.
        for (TMyShape* s : sketch.Shapes())
            if (s->ClassName() != QLatin1String("TMyLinkPoint"))
                drawn.push_back(s);
        const TMyRect box = scratch.GetShapesLTRB(drawn);
        // At least 1, so a drawing that is flat in one direction, such as a single level line,
        // still gets a usable size.
        const int width = std::max(1, int(std::lround(box.Right - box.Left)));
        const int height = std::max(1, int(std::lround(box.Bottom - box.Top)));
        // The first symbol that fails ends the run. Those appended before it stay in the library,
        // and the error names the symbol followed by the library's own reason.
        if (!lib.AppendNewShape(QString::fromUtf8(symbol.Name), sketch.Shapes(), data, width, height)) {
            error = QStringLiteral("%1: %2").arg(QString::fromUtf8(symbol.Name), lib.LastError());
            return false;
        }
    }
    return true;
}

} // namespace

QString StarterLibraryFileName() { return QString::fromUtf8(kFiles[0].FileName); }

QStringList StarterLibraryFileNames()
{
    QStringList names;
    for (const TStarterFile& f : kFiles)
        names << QString::fromUtf8(f.FileName);
    return names;
}

bool BuildStarterLibrary(TLibManager& lib, QString& error) { return BuildSymbols(kFiles[0].Symbols, lib, error); }

bool BuildStarterLibraryFile(const QString& fileName, TLibManager& lib, QString& error)
{
    // The name must match exactly, including case. The error text is written only on failure.
    for (const TStarterFile& f : kFiles)
        if (QString::fromUtf8(f.FileName) == fileName)
            return BuildSymbols(f.Symbols, lib, error);
    error = QStringLiteral("%1: no such starter library").arg(fileName);
    return false;
}

} // namespace tarvok
