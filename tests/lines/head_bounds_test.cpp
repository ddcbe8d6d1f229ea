// Painted bounds of the classes that draw arrow heads, over a table of heads, pens, joins
// and zooms: every pixel the paint touches lies inside them, and a repaint of a strip just
// outside them draws nothing.
#include "engine/shapes/lines.h"

#include "common/fake_shape_host.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/rule_line.h"
#include "platform/gdi/image_canvas.h"
#include "platform/gdi/region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace tarvok;
using tarvok::testing::TFakeShapeHost;

namespace {

constexpr TPenStyleJoinType kJoins[] = {TPenStyleJoinType::psjtROUND, TPenStyleJoinType::psjtBEVEL,
                                        TPenStyleJoinType::psjtMITER};

struct THeadCase {
    int length;
    int angle;
};
constexpr THeadCase kHeads[] = {{8, 5}, {30, 10}, {30, 35}, {90, 3}, {120, 60}};
constexpr int kPens[] = {1, 2, 4, 7, 10};
constexpr double kZooms[] = {1, 4};

// The non-white pixels of an image outside the rectangle, as "x,y" of the first, and how many.
std::pair<int, std::string> PixelsOutside(const QImage& img, const TRect& r, TPoint origin)
{
    int count = 0;
    std::string first;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                continue;
            const TPoint p{x - origin.X, y - origin.Y};
            if (r.Contains(p))
                continue;
            if (count++ == 0)
                first = std::to_string(p.X) + "," + std::to_string(p.Y);
        }
    }
    return {count, first};
}

// One shape of each head-drawing class, with a corner where the class has one, in a
// direction that changes from case to case so the heads meet the pixel grid at many angles.
using TMaker = std::function<TMyLine&(TFakeShapeHost&, double)>;
const std::pair<const char*, TMaker> kClasses[] = {
    {"TMyLine",
     [](TFakeShapeHost& h, double a) -> TMyLine& {
         return h.Add<TMyLine>({{100, 100}, {float(100 + 45 * std::cos(a)), float(100 + 45 * std::sin(a))}});
     }},
    {"TMyPolyLine",
     [](TFakeShapeHost& h, double a) -> TMyLine& {
         return h.Add<TMyPolyLine>({{float(100 - 40 * std::cos(a)), float(100 - 40 * std::sin(a))},
                                    {100, 100},
                                    {float(100 + 40 * std::sin(a)), float(100 - 40 * std::cos(a))}});
     }},
    {"TMyLinkLine",
     [](TFakeShapeHost& h, double a) -> TMyLine& {
         const float d = float(20 + 20 * std::abs(std::cos(a)));
         return h.Add<TMyLinkLine>({{100 - d, 100}, {100, 100}, {100, 100 + d}});
     }},
    {"TMyRuleLine",
     [](TFakeShapeHost& h, double a) -> TMyLine& {
         return h.Add<TMyRuleLine>({{100, 100}, {float(100 + 45 * std::cos(a)), float(100 + 45 * std::sin(a))}});
     }},
};

TEST(HeadBounds, EveryHeadPixelLiesInsideThePaintedBounds)
{
    int step = 0;
    for (const auto& [name, make] : kClasses)
        for (const double zoom : kZooms)
            for (const TPenStyleJoinType join : kJoins)
                for (const int pen : kPens)
                    for (const THeadCase& head : kHeads) {
                        TFakeShapeHost host;
                        host.zoom = zoom;
                        TMyLine& l = make(host, 0.37 * ++step);
                        l.SetArrowStyle(TArrowStyle::ADouble);
                        l.SetArrowLength(uint8_t(head.length));
                        l.SetArrowAngle(head.angle);
                        l.Pen().SetWidth(pen);
                        l.SetPenStyleJoinType(join);
                        const std::string what = std::string(name) + " zoom " + std::to_string(zoom) + " join "
                                                 + std::to_string(int(join)) + " pen " + std::to_string(pen)
                                                 + " head " + std::to_string(head.length) + "/"
                                                 + std::to_string(head.angle);
                        const TRect bounds = [&] {
                            TImageCanvas probe(1, 1);
                            return l.GetPaintedBounds(probe);
                        }();
                        // The image holds the bounds with room around them for what leaks out.
                        constexpr int margin = 48;
                        const TPoint origin{margin - bounds.Left, margin - bounds.Top};
                        const int w = bounds.Width() + 2 * margin, h = bounds.Height() + 2 * margin;
                        TImageCanvas whole(w, h);
                        whole.SetOrigin(origin);
                        l.Draw(whole);
                        const auto [outside, first] = PixelsOutside(whole.Image(), bounds, origin);
                        EXPECT_EQ(outside, 0) << what << ": first at " << first;
                        // A dirty ring just outside the bounds, three pixels wide.
                        TImageCanvas ring(w, h);
                        ring.SetOrigin(origin);
                        const TRect grown(bounds.Left - 3, bounds.Top - 3, bounds.Right + 3, bounds.Bottom + 3);
                        ring.SelectClipRegion(TRegion::Combine(TRegion::FromRect(grown), TRegion::FromRect(bounds),
                                                               TCombineMode::Diff));
                        l.Draw(ring);
                        EXPECT_EQ(PixelsOutside(ring.Image(), TRect(), origin).first, 0) << what;
                    }
}

TEST(HeadBounds, RoundAndBevelJoinsKeepTheHeadBoundsTight)
{
    // A thin head at zoom 1: its corners grow by two pixels and the pen, no more.
    TFakeShapeHost host;
    TMyLine& l = host.Add<TMyLine>({{100, 100}, {200, 100}});
    l.SetArrowStyle(TArrowStyle::ARight);
    l.SetArrowLength(60);
    l.SetArrowAngle(30);   // barbs at (152, 70) and (152, 130)
    l.Pen().SetWidth(4);
    TImageCanvas probe(1, 1);
    for (const TPenStyleJoinType join : {TPenStyleJoinType::psjtROUND, TPenStyleJoinType::psjtBEVEL}) {
        l.SetPenStyleJoinType(join);
        const TRect r = l.GetPaintedBounds(probe);
        EXPECT_EQ(r.Top, 70 - 6) << int(join);
        EXPECT_EQ(r.Bottom, 130 + 7) << int(join);
    }
    l.SetPenStyleJoinType(TPenStyleJoinType::psjtMITER);
    EXPECT_LT(l.GetPaintedBounds(probe).Top, 70 - 6);
}

} // namespace
