// Routes between symbols placed at random, at several zooms, with and without walking round
// the symbols, against a plain transcription of the routing rule written here: a linear
// scan of the drawing's symbols, every quantity in the rule's own order and precision,
// rounded only where the rule rounds (symbol bounds and probe points in the "in the way"
// test, and the bounds an exit point is taken from).
#include "connectors_fixture.h"

#include <cmath>
#include <random>

namespace tarvok::testing {
namespace {

// Y grows downwards, so kBottom means larger Y. kNone says that nothing arrives yet; Ortho then
// starts with the horizontal leg.
constexpr int kLeft = 0, kBottom = 1, kRight = 2, kTop = 3, kNone = 4;

// A leg keeps no start: it sets off from wherever the one before it ended.
struct Leg {
    int Dir;
    TMyPoint To;
};

double rounded(double v) { return std::nearbyint(v); }   // to nearest, halves to even

// The legs from From to To, turning across the direction that arrives at From.
std::vector<Leg> Ortho(TMyPoint From, TMyPoint To, int Previous)
{
    std::vector<Leg> out;
    // A coordinate that already agrees gives no leg. From (65,20) to (175,60) with kNone: right to
    // (175,20), then down; arriving by kRight instead: down to (65,60), then right.
    const auto horizontal = [&](TMyPoint end) {
        if (To.X != From.X)
            out.push_back({To.X > From.X ? kRight : kLeft, end});
    };
    const auto vertical = [&](TMyPoint end) {
        if (To.Y != From.Y)
            out.push_back({To.Y > From.Y ? kBottom : kTop, end});
    };
    if (Previous == kBottom || Previous == kTop || Previous == kNone) {
        horizontal({To.X, From.Y});
        vertical(To);
    } else if (Previous == kLeft || Previous == kRight) {
        vertical({From.X, To.Y});
        horizontal(To);
    }
    return out;
}

// Works in zoomed pixels and divides by zoom only in Route's result. zoom and around are copies,
// so they must match what the drawing is set to.
struct Rule {
    const TMyCAD& cad;
    double zoom;
    bool around;

    TMyPoint Exit(const TMyShape& s, TMyPoint P) const
    {
        const TMyRect z = cad.GetShapesLTRBInZoom({const_cast<TMyShape*>(&s)});
        const double l = rounded(z.Left), t = rounded(z.Top), r = rounded(z.Right), b = rounded(z.Bottom);
        const double dl = P.X - l, dr = r - P.X, dt = P.Y - t, db = b - P.Y;
        const double d = std::min(std::min(dl, dr), std::min(dt, db));
        const double gap = 25 * zoom;
        TMyPoint out = P;
        // Separate ifs, not a chain: on a tie the last match wins, bottom before top before right
        // before left. With bounds 0 .. 40 at zoom 1, (40,20) leaves to (65,20), but the corner
        // (40,40) leaves down to (40,65).
        if (dl == d)
            out = {float(l - gap), P.Y};
        if (dr == d)
            out = {float(r + gap), P.Y};
        if (dt == d)
            out = {P.X, float(t - gap)};
        if (db == d)
            out = {P.X, float(b + gap)};
        return out;
    }
    // The first symbol in list order whose rounded bounds, widened by 10, hold the point
    // rounded (left and top edges in, right and bottom out).
    const TMyShape* InTheWay(TMyPoint q) const
    {
        const double x = rounded(q.X), y = rounded(q.Y);
        for (const auto& s : cad.MyShapes()) {
            if (s->ClassName() != QLatin1String("TMyCombine") || s->ThePoints.empty())
                continue;
            const TMyRect z = cad.GetShapesLTRBInZoom({s.get()});
            // A symbol spanning 100 .. 140 holds x from 90 up to but not including 150.
            if (x >= rounded(z.Left) - 10 && x < rounded(z.Right) + 10 && y >= rounded(z.Top) - 10
                && y < rounded(z.Bottom) + 10)
                return s.get();
        }
        return nullptr;
    }
    // The route between two symbols' link points, in drawing units.
    TArrMyPoint Route(const TMyShape& start, TMyPoint S0, const TMyShape& end, TMyPoint E0) const
    {
        std::vector<TMyPoint> R{S0, E0};
        const TMyPoint X = Exit(start, S0);
        R.insert(R.begin() + 1, X);
        const TMyPoint Y = Exit(end, E0);
        R.insert(R.end() - 1, Y);
        // R ends with the second exit and the end point, so bends go in before those two. A last
        // leg that ends on the exit makes it appear twice.
        const auto bend = [&R](TMyPoint p) { R.insert(R.end() - 2, p); };
        TMyPoint S = X;
        const TMyPoint E = Y;
        std::vector<Leg> stack;
        // Pushed backwards, so that the first leg to run lies on top.
        const auto push = [&stack](const std::vector<Leg>& legs) {
            for (auto it = legs.rbegin(); it != legs.rend(); ++it)
                stack.push_back(*it);
        };
        push(Ortho(S, E, kNone));
        // Counted over the whole route, not per leg. Once ten are spent, the remaining legs run
        // straight to their ends and push no more detours, so the stack empties.
        int probes = 0;
        while (!stack.empty()) {
            Leg leg = stack.back();
            stack.pop_back();
            TMyPoint T = leg.To;
            // p is the last clear point, q the probe ahead of it. From (65,20) to (175,20) the
            // probes stand at 80, 95 and so on to 155, which is within 20 of the target and ends
            // the loop.
            TMyPoint p = S, q = p;
            while (std::fabs(double(q.X) - T.X) > 20 || std::fabs(double(q.Y) - T.Y) > 20) {
                const float sx = leg.Dir == kLeft ? -15.f : leg.Dir == kRight ? 15.f : 0.f;
                const float sy = leg.Dir == kTop ? -15.f : leg.Dir == kBottom ? 15.f : 0.f;
                q = {p.X + sx, p.Y + sy};
                if (++probes > 10)
                    break;
                const TMyShape* A = InTheWay(q);
                // A symbol that also holds the leg's target does not block, or a leg ending close
                // to a symbol could not arrive.
                if (!A || A == InTheWay(T)) {
                    p = q;
                    continue;
                }
                bend(p);
                // Without walking round, the detour has no length: q is 15 from p, so the loop
                // ends, p goes into the route a second time, and the new legs turn across the
                // blocked direction.
                Leg detour{leg.Dir, p};
                if (around) {
                    const TMyRect z = cad.GetShapesLTRBInZoom({const_cast<TMyShape*>(A)});
                    const double top = double(z.Top) - 20, bottom = double(z.Bottom) + 20;
                    const double left = double(z.Left) - 20, right = double(z.Right) + 20;
                    // The side nearer to the leg's target is taken, bottom or right on a tie. For
                    // a symbol from 0 to 40 and a target at Y = 20, both -20 and 60 are 40 away,
                    // so the detour runs to 60.
                    if (leg.Dir == kLeft || leg.Dir == kRight)
                        detour = std::fabs(T.Y - bottom) > std::fabs(T.Y - top) ? Leg{kTop, {p.X, float(top)}}
                                                                                 : Leg{kBottom, {p.X, float(bottom)}};
                    else
                        detour = std::fabs(T.X - right) > std::fabs(T.X - left) ? Leg{kLeft, {float(left), p.Y}}
                                                                                : Leg{kRight, {float(right), p.Y}};
                }
                // The next pending leg led on from the target now given up; new legs from the
                // detour's end to E replace it.
                if (!stack.empty())
                    stack.pop_back();
                push(Ortho(detour.To, E, detour.Dir));
                leg = detour;
                T = detour.To;
            }
            bend(T);
            S = T;
        }
        TArrMyPoint out;
        for (const TMyPoint& p : R)
            out.push_back({float(p.X / zoom), float(p.Y / zoom)});
        return out;
    }
};

std::string Far(const TArrMyPoint& got, const TArrMyPoint& want)
{
    // An empty result means agreement within 0.001 drawing units. The sizes are compared first
    // because the loop indexes both lists.
    if (got.size() != want.size())
        return "engine " + Points(got) + "\n  rule " + Points(want);
    for (size_t i = 0; i < got.size(); ++i)
        if (std::fabs(got[i].X - want[i].X) > 1e-3 || std::fabs(got[i].Y - want[i].Y) > 1e-3)
            return "point " + std::to_string(i) + ": engine " + Points(got) + "\n  rule " + Points(want);
    return "";
}

} // namespace

TEST(RoutingRule, RandomLayoutsRouteExactlyAsTheRuleSays)
{
    // At most 3 x 2 x 40 x 5 = 1200 routes. About one pair in eight is the same symbol twice and
    // is skipped, leaving some 1050; the last check fails if far fewer were compared.
    int routes = 0;
    for (double zoom : {0.75, 1.0, 1.5})
        for (bool around : {false, true})
            for (unsigned seed = 1; seed <= 40; ++seed) {
                SCOPED_TRACE(::testing::Message() << "zoom " << zoom << " around " << around << " seed " << seed);
                Drawing d;
                d.cad.SetZoom(zoom);
                d.cad.SetLinklineAroundShape(around);
                // Seeded alike for every zoom and mode, so a seed gives the same layout and pairs
                // in all six settings.
                std::mt19937 rng(seed);
                const auto at = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
                std::vector<TMyShape*> symbols;
                for (int i = 0; i < 8; ++i) {
                    TMyShape* s = d.cad.CreateAddShapeByName(QStringLiteral("TMyCombine"), nullptr);
                    const float x = at(0, 400), y = at(0, 400), w = at(20, 70), h = at(20, 70);
                    s->ThePoints = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
                    s->LinkPoints = {{x, y + h / 2}, {x + w, y + h / 2}, {x + w / 2, y}, {x + w / 2, y + h}};
                    s->CenterPoint = s->ComputeCenterPoint(4);
                    symbols.push_back(s);
                }
                const Rule rule{d.cad, zoom, around};
                for (int k = 0; k < 5; ++k) {
                    TMyShape* a = symbols[size_t(rng() % symbols.size())];
                    TMyShape* b = symbols[size_t(rng() % symbols.size())];
                    if (a == b)
                        continue;
                    const int pa = int(rng() % 4), pb = int(rng() % 4);
                    const TArrMyPoint want =
                        rule.Route(*a, a->GetLinkPointInZoom(pa), *b, b->GetLinkPointInZoom(pb));
                    TMyLinkLine& line = d.Link(*a, pa, *b, pb);
                    // The route itself, as every caller builds it.
                    d.cad.RouteLinkLine(nullptr, line, a, a->GetLinkPointInZoom(pa), b, b->GetLinkPointInZoom(pb), dNone);
                    EXPECT_EQ(Far(line.ThePoints, want), "") << "from " << a->ShapeNo << "." << pa << " to "
                                                             << b->ShapeNo << "." << pb;
                    ++routes;
                }
            }
    EXPECT_GT(routes, 1000);
}

} // namespace tarvok::testing
