// Painting never changes the model, so an edit never depends on whether the drawing was
// painted before it: the same seeded edits on two copies of one drawing, one painted after
// every edit as a window paints it and one never painted, leave every field of every
// shape the same.
#include "undo/undo_fixture.h"

#include "engine/shapes/link_line.h"
#include "platform/sys/system_clipboard.h"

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

} // namespace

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
