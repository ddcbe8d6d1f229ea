// Hit tests of the line family at their boundary pixels: the 8-pixel band beside a
// segment, the excluded right and bottom edges, the ends of slanted segments, handle
// squares and the polygon's fill rule.
#include "engine/shapes/lines.h"

#include "common/fake_shape_host.h"
#include "platform/gdi/recording_canvas.h"
#include "platform/gdi/region.h"

#include <gtest/gtest.h>

using namespace tarvok;
using tarvok::testing::TFakeShapeHost;

namespace {

// Places shapes on a fake host and asks them about single pixels on either side of a boundary.
// Shapes are given in drawing units and clicks in pixels, with the host's zoom between them. A
// table of cases drives the plain line through IsClickedMe; the other tests cover the index of the
// segment hit, the handle under the mouse, the free line's frame and the polygon's interior.
struct HitCase {
    const char* what;
    TArrMyPoint points;
    double zoom;
    TPoint click;
    bool hit;
};

class LineHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(LineHit, SegmentBand)
{
    const HitCase& c = GetParam();
    TFakeShapeHost host;
    host.zoom = c.zoom;
    // At zoom 4 the point (25, 25) lies at pixel (100, 100), while the band beside the segment
    // keeps its width in pixels.
    TMyLine& line = host.Add<TMyLine>(c.points);
    TRecordingCanvas canvas;
    // For a horizontal segment at y = 100 the band covers rows 100 - 8 = 92 to 107, so 8 above is
    // hit and 8 below is not. On a slant both sides reach 8: at x = 50 the line (0, 0)-(100, 50)
    // is at y = 25, and rows 17 and 33 are both hits.
    EXPECT_EQ(line.IsClickedMe(canvas, c.click), c.hit) << c.what;
}

// Horizontal (100,100)-(200,100), vertical (100,100)-(100,200), a flat slant (0,0)-(100,50)
// and a steep one (0,0)-(20,100).
INSTANTIATE_TEST_SUITE_P(Cases, LineHit, ::testing::Values(
    HitCase{"8 above a horizontal segment", {{100, 100}, {200, 100}}, 1, {150, 92}, true},
    HitCase{"9 above", {{100, 100}, {200, 100}}, 1, {150, 91}, false},
    HitCase{"7 below", {{100, 100}, {200, 100}}, 1, {150, 107}, true},
    HitCase{"8 below: the bottom edge is outside", {{100, 100}, {200, 100}}, 1, {150, 108}, false},
    HitCase{"left end", {{100, 100}, {200, 100}}, 1, {100, 100}, true},
    HitCase{"right end is outside", {{100, 100}, {200, 100}}, 1, {200, 100}, false},
    HitCase{"left of the left end", {{200, 100}, {100, 100}}, 1, {99, 100}, false},
    HitCase{"8 left of a vertical segment", {{100, 100}, {100, 200}}, 1, {92, 150}, true},
    HitCase{"9 left", {{100, 100}, {100, 200}}, 1, {91, 150}, false},
    HitCase{"7 right", {{100, 100}, {100, 200}}, 1, {107, 150}, true},
    HitCase{"8 right", {{100, 100}, {100, 200}}, 1, {108, 150}, false},
    HitCase{"bottom end is outside", {{100, 100}, {100, 200}}, 1, {100, 200}, false},
    HitCase{"on a flat slant", {{0, 0}, {100, 50}}, 1, {50, 25}, true},
    HitCase{"8 under a flat slant", {{0, 0}, {100, 50}}, 1, {50, 33}, true},
    HitCase{"9 under a flat slant", {{0, 0}, {100, 50}}, 1, {50, 34}, false},
    HitCase{"8 over a flat slant", {{0, 0}, {100, 50}}, 1, {50, 17}, true},
    HitCase{"beyond the end, on the extension", {{0, 0}, {100, 50}}, 1, {102, 51}, false},
    HitCase{"the far end itself", {{0, 0}, {100, 50}}, 1, {100, 50}, false},
    HitCase{"before the start, within 8 of the line", {{10, 10}, {110, 60}}, 1, {9, 10}, false},
    HitCase{"8 beside a steep slant", {{0, 0}, {20, 100}}, 1, {18, 50}, true},
    HitCase{"9 beside a steep slant", {{0, 0}, {20, 100}}, 1, {19, 50}, false},
    HitCase{"zoom 4: still 8 pixels", {{25, 25}, {50, 25}}, 4, {150, 92}, true},
    HitCase{"zoom 4: 9 pixels", {{25, 25}, {50, 25}}, 4, {150, 91}, false},
    HitCase{"zoom 0.5: 8 pixels", {{200, 200}, {400, 200}}, 0.5, {150, 92}, true},
    HitCase{"a single point is never hit", {{100, 100}}, 1, {100, 100}, false},
    HitCase{"a segment of no length", {{100, 100}, {100, 100}}, 1, {100, 100}, false}));

TEST(LineHit, SegmentIndexIsTheHitSegmentsEndPoint)
{
    TFakeShapeHost host;
    TMyPolyLine& p = host.Add<TMyPolyLine>({{0, 0}, {100, 0}, {100, 100}, {200, 100}});
    // Starts at a value that none of the calls should give, so an output left unwritten shows up;
    // a miss has to write -1.
    int index = 7;
    EXPECT_TRUE(p.GetSegmentAtPoint(index, {104, 50}));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(p.GetSegmentAtPoint(index, {150, 95}));
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(p.GetSegmentAtPoint(index, {50, 50}));
    EXPECT_EQ(index, -1);
}

struct HotCase {
    TPoint click;
    int hot;
};

TEST(LineHit, HandleSquaresExcludeRightAndBottom)
{
    TFakeShapeHost host;
    host.hotSize = 4;
    TMyLine& line = host.Add<TMyLine>({{100, 100}, {200, 100}});
    const HotCase cases[] = {{{96, 96}, 0},  {{103, 103}, 0}, {{104, 100}, -1}, {{95, 100}, -1},
                             {{100, 104}, -1}, {{196, 100}, 1}, {{204, 100}, -1}, {{150, 100}, -1}};
    for (const HotCase& c : cases) {
        EXPECT_EQ(line.InWhichHot(c.click), c.hot) << c.click.X << "," << c.click.Y;
        // InWhichHot also stores its answer, a miss included, and ResizeByHot takes the handle to
        // move from this field.
        EXPECT_EQ(line.SelectedHotId, c.hot);
    }
    // The square is the control's HotSize in pixels, at any zoom.
    host.zoom = 3;
    // The first point lies at pixel 300 now, with a square from 296 to 303. Were the size scaled
    // too, it would reach 311 and 304 would be a hit.
    EXPECT_EQ(line.InWhichHot({303, 300}), 0);
    EXPECT_EQ(line.InWhichHot({304, 300}), -1);
}

TEST(LineHit, TheClosingPointOfAPolygonWinsItsHandle)
{
    TFakeShapeHost host;
    TMyPolygon& p = host.Add<TMyPolygon>({{0, 0}, {100, 0}, {100, 100}, {0, 0}});
    // Points 0 and 3 share a place and the later one is reported. Either will do for dragging,
    // since ResizeByHot moves both.
    EXPECT_EQ(p.InWhichHot({1, 1}), 3);
}

TEST(LineHit, FreeLineIsHitInsideItsFrame)
{
    TFakeShapeHost host;
    host.zoom = 2;
    TMyFreeLine& f = host.Add<TMyFreeLine>({{10, 10}, {30, 12}, {20, 40}});   // frame 20,20 - 60,80
    TRecordingCanvas canvas;
    EXPECT_TRUE(f.IsClickedMe(canvas, {20, 20}));
    // The last pixel inside: at zoom 2 the right edge is 30 * 2 = 60 and the bottom edge 40 * 2 =
    // 80, and both are excluded.
    EXPECT_TRUE(f.IsClickedMe(canvas, {59, 79}));
    EXPECT_TRUE(f.IsClickedMe(canvas, {40, 70}));   // far from the stroke, inside the frame
    EXPECT_FALSE(f.IsClickedMe(canvas, {60, 50}));
    EXPECT_FALSE(f.IsClickedMe(canvas, {40, 80}));
    EXPECT_FALSE(f.IsClickedMe(canvas, {19, 50}));
}

// A pentagram crosses itself: its middle is inside by the winding rule and outside by the
// alternate rule, which polygons use; its points are inside by both.
TEST(LineHit, SelfIntersectingPolygonUsesTheAlternateRule)
{
    TFakeShapeHost host;
    const TArrMyPoint star{{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}, {50, 0}};
    TMyPolygon& p = host.Add<TMyPolygon>(star);
    TArrPoint px;
    for (const TMyPoint& q : star)
        px.push_back(MyPointToPoint(q));
    // Both regions are built from the same pixels to check the probe table itself. Only (50, 50)
    // gets different answers from the two rules, so that probe alone shows which one the polygon
    // uses.
    const TRegion winding = TRegion::FromPolygon(px, TFillRule::Winding);
    const TRegion alternate = TRegion::FromPolygon(px, TFillRule::Alternate);
    TRecordingCanvas canvas;
    // (98, 36) is one pixel below the tip at (98, 35) and still a miss: the polygon has no 8-pixel
    // band around its outline.
    struct Probe {
        TPoint at;
        bool winding, alternate;
    } probes[] = {{{50, 50}, true, false}, {{50, 10}, true, true},  {{10, 37}, true, true},
                  {{50, 95}, false, false}, {{2, 35}, true, true},   {{98, 36}, false, false}};
    for (const Probe& pr : probes) {
        EXPECT_EQ(winding.Contains(pr.at), pr.winding) << pr.at.X << "," << pr.at.Y;
        EXPECT_EQ(alternate.Contains(pr.at), pr.alternate) << pr.at.X << "," << pr.at.Y;
        EXPECT_EQ(p.IsClickedMe(canvas, pr.at), pr.alternate) << pr.at.X << "," << pr.at.Y;
    }
    // Zoomed, the same pixels of the zoomed outline decide.
    host.zoom = 2;
    EXPECT_FALSE(p.IsClickedMe(canvas, {100, 100}));
    EXPECT_TRUE(p.IsClickedMe(canvas, {100, 20}));
}

} // namespace
