// Painting never changes the model, so an edit never depends on whether the drawing was
// painted before it: the same seeded edits on two copies of one drawing, one painted after
// every edit as a window paints it and one never painted, leave every field of every
// shape the same, and the two paint the same pixels.
#include "undo/undo_fixture.h"

#include "engine/shapes/link_line.h"
#include "engine/shapes/picture.h"
#include "engine/shapes/text_box.h"
#include "platform/sys/system_clipboard.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <random>

using namespace tarvok;
using tarvok::testing::CheckedDrawing;
using tarvok::testing::Differences;
using tarvok::testing::Drawing;
using tarvok::testing::Snapshot;

namespace {

// Lines, polylines, free lines and dimension lines at every slope, boxes, and symbols
// joined by wires, all placed by the seed.
void Build(Drawing& d, unsigned seed, double zoom)
{
    d.cad.SetPageStyle(TPageStyle::A4);
    d.cad.SetSnap(false);
    d.cad.SetZoom(zoom);
    std::mt19937 rng(seed);
    auto at = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<TMyShape*> symbols;
    for (int i = 0; i < 36; ++i) {
        const float x = at(40, 420), y = at(40, 600);
        switch (i % 6) {
        case 0: d.Add("TMyLine", {{x, y}, {x + at(-60, 60), y + at(-60, 60)}}); break;
        case 1: d.Add("TMyPolyLine", {{x, y}, {x + at(-50, 50), y + at(-50, 50)}, {x + at(-50, 50), y + at(0, 50)}}); break;
        case 2: {
            TArrMyPoint stroke{{x, y}};
            for (int k = 0; k < 8; ++k)
                stroke.push_back({stroke.back().X + at(-6, 9), stroke.back().Y + at(-6, 9)});
            d.Add("TMyFreeLine", stroke);
            break;
        }
        case 3: d.Add("TMyRuleLine", {{x, y}, {x + at(-80, 80), y + at(-80, 80)}}); break;
        case 4: d.Add("TMyRectangle", {{x, y}, {x + 30, y}, {x + 30, y + 20}, {x, y + 20}}); break;
        default: {
            TMyShape& s = d.Add("TMyCombine", {{x, y}, {x + 40, y}, {x + 40, y + 40}, {x, y + 40}});
            s.LinkPoints = {{x, y + 20}, {x + 40, y + 20}};
            symbols.push_back(&s);
        }
        }
    }
    for (size_t k = 0; k + 1 < symbols.size(); ++k)
        d.cad.CreateLink(QStringLiteral("W"), symbols[k], 1, symbols[k + 1], 0);
    d.cad.ClearWorkingShapes();
    d.cad.ClearAllUndoStuff();
}

// Texts, gradient-filled ellipses and symbols with a caption, placed by the seed: the
// shapes whose painting keeps the most between paints.
void AddFilledAndWritten(Drawing& d, unsigned seed)
{
    std::mt19937 rng(seed * 31);
    auto at = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int i = 0; i < 8; ++i) {
        const float x = at(40, 420), y = at(40, 600);
        if (i % 2) {
            auto& t = static_cast<TMyText&>(d.Add("TMyText", {{x, y}, {x + 60, y}, {x + 60, y + 24}, {x, y + 24}}));
            t.SetLines({QStringLiteral("Gniazdo %1").arg(i), QStringLiteral("obwód 2")});
        } else {
            TMyShape& e = d.Add("TMyEllipse", {{x, y}, {x + 32, y}, {x + 32, y + 58}, {x, y + 58}});
            e.Brush().SetStyle(TBrushStyle::bsSolid);
            e.SetColorBegin(TColor(0x00FF00));
            e.SetColorEnd(TColor(0x004000));
            e.SetGradientStyle(TGradientStyle(i % 4 == 0 ? 0 : 9));
            e.SetInfo(QStringLiteral("E%1").arg(i));
        }
    }
    d.cad.ClearWorkingShapes();
    d.cad.ClearAllUndoStuff();
}

// One shape of every other outline kind, gradient-filled in a style the seed moves on,
// turned and mirrored by the seed, some with a caption that is not shown.
void AddEveryOutline(Drawing& d, unsigned seed)
{
    std::mt19937 rng(seed * 53);
    auto at = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    static const char* const kKinds[] = {"TMyRectangle", "TMyPolygon", "TMyElliArc", "TMyPolyBezier", "TMyBLine", "TMyImage"};
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        const float x = at(40, 380), y = at(80, 560), w = at(10, 70), h = at(10, 70);
        const std::string kind = kKinds[i];
        const TArrMyPoint points = kind == "TMyPolygon" ? TArrMyPoint{{x, y}, {x + w, y + h / 3}, {x + w / 2, y + h}, {x, y}}
                                   : kind == "TMyElliArc" || kind == "TMyPolyBezier" || kind == "TMyBLine"
                                       ? TArrMyPoint{{x, y}, {x + w / 2, y - h}, {x + w, y}}
                                       : TArrMyPoint{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        TMyShape& s = d.Add(kKinds[i], points);
        s.Brush().SetStyle(TBrushStyle::bsSolid);
        s.SetColorBegin(TColor(0x00FF00));
        s.SetColorEnd(TColor(0x004000));
        s.SetGradientStyle(TGradientStyle((seed * 7 + i * 4) % 25));
        s.SetInfo(QStringLiteral("S%1").arg(i));
        s.SetCaptionShow(i % 2 == 0);
        if (auto* picture = dynamic_cast<TMyImage*>(&s)) {
            QImage q(9, 7, QImage::Format_RGB32);
            for (int py = 0; py < q.height(); ++py)
                for (int px = 0; px < q.width(); ++px)
                    q.setPixel(px, py, qRgb(0, 28 * px, 36 * py));
            picture->SetBitmap(q);
        }
        d.cad.Rotate(&s, at(-3.2f, 3.2f));
        if (at(0, 1) < 0.5f)
            d.cad.FlipHoriz(&s);
        if (at(0, 1) < 0.5f)
            d.cad.FlipVert(&s);
    }
    d.cad.ClearWorkingShapes();
    d.cad.ClearAllUndoStuff();
}

std::vector<TMyShape*> TopLevel(const TMyCAD& cad)
{
    std::vector<TMyShape*> out;
    for (const auto& s : cad.MyShapes())
        if (!s->HasParentShape())
            out.push_back(s.get());
    return out;
}

const char* const kEdits[] = {"move", "rotate", "point edit", "point edit", "flip", "z-order", "group",
                               "ungroup", "copy and paste", "undo", "undo"};

// Edit number AEdit of kEdits on a shape the generator picks, the same on either copy.
void Edit(Drawing& d, int AEdit, std::mt19937& rng, TMemorySystemClipboard& clipboard)
{
    TMyCAD& cad = d.cad;
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    auto real = [&rng](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    const std::vector<TMyShape*> top = TopLevel(cad);
    TMyShape* s = top[size_t(pick(int(top.size())))];
    const bool wire = dynamic_cast<TMyLinkLine*>(s) != nullptr;
    switch (AEdit) {
    case 0:
        cad.Move(s, float(real(-30, 30)), float(real(-30, 30)));
        return;
    case 1:
        cad.Rotate(s, float(real(-3, 3)));
        return;
    case 2:
    case 3: {
        // A handle dragged: a point of a line, a corner of a box or a group.
        const int hot = pick(std::max(1, std::min(s->GetPointsCount(), 4)));
        cad.SizeShape(s, hot, TPoint(int(real(40, 600)), int(real(40, 800))));
        return;
    }
    case 4:
        if (wire)
            return;
        pick(2) ? cad.FlipHoriz(s) : cad.FlipVert(s);
        return;
    case 5:
        pick(2) ? cad.BringToFront(s, true) : cad.SendToBack(s, true);
        return;
    case 6: {
        cad.ClearWorkingShapes();
        cad.AddWorkingShape(s);
        cad.AddWorkingShape(top[size_t(pick(int(top.size())))]);
        cad.GroupWorkingShape();
        return;
    }
    case 7:
        if (s->HasChildShapes())
            cad.UnGroupShape(s, true);
        return;
    case 8:
        if (pick(4))
            return;
        cad.SetSystemClipboard(&clipboard);
        cad.ClearWorkingShapes();
        cad.AddWorkingShape(s);
        cad.Copy();
        cad.Paste();
        return;
    default:
        cad.PopFromUndoRedoShapeList();
        return;
    }
}

// The whole control painted at once, as a window shows it after a scroll or an expose.
QImage Picture(TMyCAD& cad)
{
    QImage image(cad.PixelWidth(), cad.PixelHeight(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    cad.Paint(painter, TRect(0, 0, cad.PixelWidth(), cad.PixelHeight()));
    return image;
}

// How many pixels differ, with the first one and the box round all of them.
std::string PixelDifferences(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    int n = 0, left = a.width(), top = a.height(), right = -1, bottom = -1;
    QString first;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (ra[x] == rb[x])
                continue;
            if (n++ == 0)
                first = QStringLiteral("(%1, %2): %3 against %4").arg(x).arg(y).arg(ra[x] & 0xFFFFFF, 6, 16, QLatin1Char('0')).arg(rb[x] & 0xFFFFFF, 6, 16, QLatin1Char('0'));
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (n == 0)
        return "";
    return QStringLiteral("%1 pixels in %2..%3 x %4..%5, first %6").arg(n).arg(left).arg(right).arg(top).arg(bottom).arg(first).toStdString();
}

} // namespace

// Turns, mirrors and zoom changes between the edits, as a window makes them: the screen of
// the copy painted after every edit, each paint over what the ones before it left, shows
// the same pixels as the copy painted only now and then, painted whole.
TEST(PaintIndependence, TurnsMirrorsAndZoomChangesPaintTheSamePixelsPaintedOrNot)
{
    // Edits of Edit, -1 for a zoom change from the zoom box, and -2 for the painted copy
    // alone shown at another zoom and brought back, as a look round between edits.
    const struct { int edit; const char* what; } kSteps[] = {
        {0, "move"}, {1, "rotate"}, {1, "rotate"}, {4, "flip"}, {4, "flip"}, {2, "point edit"},
        {-1, "zoom"}, {-1, "zoom"}, {6, "group"}, {7, "ungroup"}, {8, "copy and paste"}, {9, "undo"},
        {-2, "zoom away and back"},
    };
    const double kZooms[] = {4.0, 1.5, 0.25, 1.0, 2.0, 0.75};
    for (const unsigned seed : {11u, 12u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        CheckedDrawing painted;
        Drawing plain;
        for (Drawing* d : {static_cast<Drawing*>(&painted), &plain}) {
            Build(*d, seed, 4.0);
            AddFilledAndWritten(*d, seed);
            AddEveryOutline(*d, seed);
            // Half the pixels of each picture at 400 %; every shape still lies on the page.
            d->cad.SetPageStyle(TPageStyle::A5);
        }
        TMemorySystemClipboard clipPainted, clipPlain;
        painted.host.Steps.KeepScreen();
        painted.cad.RepaintView();
        painted.host.Steps.Settle("after the first paint");
        std::mt19937 steps(seed), rngPainted(seed * 7919), rngPlain(seed * 7919);
        for (int step = 0; step < 80; ++step) {
            const auto& [edit, what] = kSteps[std::uniform_int_distribution<int>(0, std::size(kSteps) - 1)(steps)];
            SCOPED_TRACE(::testing::Message() << "step " << step << ", " << what);
            if (edit == -2) {
                const double back = painted.cad.Zoom();
                painted.cad.SetZoom(kZooms[std::uniform_int_distribution<int>(0, std::size(kZooms) - 1)(steps)]);
                painted.cad.RepaintView();
                painted.host.Steps.Settle("zoomed away");
                painted.cad.SetZoom(back);
                painted.cad.RepaintView();
            } else if (edit < 0) {
                const double zoom = kZooms[std::uniform_int_distribution<int>(0, std::size(kZooms) - 1)(steps)];
                for (Drawing* d : {static_cast<Drawing*>(&painted), &plain}) {
                    d->cad.SetZoom(zoom);
                    d->cad.RepaintView();
                }
            } else {
                Edit(painted, edit, rngPainted, clipPainted);
                Edit(plain, edit, rngPlain, clipPlain);
            }
            painted.host.Steps.Settle(what);
            ASSERT_EQ(Differences(Snapshot(plain.cad), Snapshot(painted.cad)).toStdString(), "")
                << "after step " << step << ", " << what;
            if (step % 20 == 19) {
                ASSERT_EQ(PixelDifferences(Picture(plain.cad), painted.host.Steps.Screen()), "")
                    << "after step " << step << ", " << what << " at zoom " << plain.cad.Zoom();
            }
        }
    }
}

TEST(PaintIndependence, TheSameEditsGiveTheSameDrawingPaintedOrNot)
{
    for (const auto& [seed, zoom] : {std::pair{1u, 1.0}, {2u, 1.5}, {3u, 0.75}, {4u, 1.0}}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed << " zoom " << zoom);
        CheckedDrawing painted;
        Drawing plain;
        Build(painted, seed, zoom);
        Build(plain, seed, zoom);
        TMemorySystemClipboard clipPainted, clipPlain;
        painted.cad.RepaintView();
        painted.host.Steps.Settle("after the first paint");
        std::mt19937 edits(seed), rngPainted(seed * 7919), rngPlain(seed * 7919);
        for (int step = 0; step < 150; ++step) {
            const int edit = std::uniform_int_distribution<int>(0, std::size(kEdits) - 1)(edits);
            const char* what = kEdits[edit];
            SCOPED_TRACE(::testing::Message() << "step " << step << ", " << what);
            Edit(painted, edit, rngPainted, clipPainted);
            painted.host.Steps.Settle(what);
            Edit(plain, edit, rngPlain, clipPlain);
            const QString diff = Differences(Snapshot(plain.cad), Snapshot(painted.cad));
            ASSERT_EQ(diff.toStdString(), "") << "after step " << step << ", " << what;
        }
    }
}

// A window paints what an edit changed, in pieces that may cut a text: the pieces put
// together show the pixels of one paint of the whole control.
TEST(PaintIndependence, TextsPaintedInPiecesShowThePixelsOfOnePaint)
{
    const auto build = [](Drawing& d, double zoom, double turn) {
        d.cad.SetPageStyle(TPageStyle::A5);
        d.cad.SetZoom(zoom);
        auto& t = static_cast<TMyText&>(d.Add("TMyText", {{60, 60}, {200, 60}, {200, 110}, {60, 110}}));
        t.SetLines({QStringLiteral("Gniazdo 230 V"), QStringLiteral("obwód 2")});
        t.Font().SetColor(TColor(0x00FF00));
        t.Font().SetHeight(-15);
        TMyShape& e = d.Add("TMyEllipse", {{60, 140}, {100, 140}, {100, 200}, {60, 200}});
        e.SetInfo(QStringLiteral("E1 zasilanie"));
        e.Font().SetColor(TColor(0x00FF00));
        d.cad.Rotate(&t, float(turn));
        d.cad.Rotate(&e, float(turn));
    };
    for (const double zoom : {4.0, 1.5}) {
        for (const double turn : {0.0, 0.5236, -1.2}) {
            SCOPED_TRACE(::testing::Message() << "zoom " << zoom << " turn " << turn);
            Drawing once, cut;
            build(once, zoom, turn);
            build(cut, zoom, turn);
            const QImage whole = Picture(once.cad);
            QImage pieces(whole.size(), QImage::Format_RGB32);
            pieces.fill(Qt::magenta);
            {
                QPainter painter(&pieces);
                for (int y = 0; y < whole.height(); y += 37)
                    for (int x = 0; x < whole.width(); x += 53)
                        cut.cad.Paint(painter, TRect(x, y, std::min(x + 53, whole.width()), std::min(y + 37, whole.height())));
            }
            EXPECT_EQ(PixelDifferences(whole, pieces), "");
        }
    }
}
