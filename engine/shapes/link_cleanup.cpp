// The tidy-up of a connection line's route: what routing and hand editing leave behind
// (repeated points, bends a few units apart, a straight line between two attached ends)
// becomes a clean orthogonal route. The control runs it as the last step of every edit of
// the line or of a shape it ends on; the painting itself draws the cleaned route of a
// copy, so it never changes the line.
#include "engine/shapes/link_line.h"

#include <algorithm>
#include <cmath>

namespace tarvok {

namespace {

bool DropRepeats(TArrMyPoint& p)
{
    const auto end = std::unique(p.begin(), p.end());
    if (end == p.end())
        return false;
    p.erase(end, p.end());
    return true;
}

bool Near(float u, float v) { return std::fabs(double(u) - double(v)) <= TMyLinkLine::kJogLimit; }

// Removes, one at a time and always the first of them, every inner point whose neighbours
// are within the jog limit of it on one axis, lining the next point up with the one
// before (an attached last point stays; the one before is lined up with it instead).
bool StraightenJogs(TArrMyPoint& p, bool EndAttached)
{
    bool changed = false;
    size_t a = 1;
    while (a + 1 < p.size()) {
        const bool onX = Near(p[a].X, p[a - 1].X) && Near(p[a].X, p[a + 1].X);
        const bool onY = !onX && Near(p[a].Y, p[a - 1].Y) && Near(p[a].Y, p[a + 1].Y);
        if (!onX && !onY) {
            ++a;
            continue;
        }
        const bool keepLast = EndAttached && a + 1 == p.size() - 1;
        TMyPoint& moved = keepLast ? p[a - 1] : p[a + 1];
        const TMyPoint& kept = keepLast ? p[a + 1] : p[a - 1];
        if (onX)
            moved.X = kept.X;
        else
            moved.Y = kept.Y;
        p.erase(p.begin() + std::ptrdiff_t(a));
        changed = true;
        // Only the triples around the removed point changed; those before it had no match.
        a = a > 2 ? a - 2 : 1;
    }
    return changed;
}

// A route of at most two points between two attached ends that it misses: S, two bends
// half-way across the larger span, E.
bool RebuildBetween(TArrMyPoint& p, TMyPoint S, TMyPoint E)
{
    if (p.size() > 2 || (p.front() == S && p.back() == E))
        return false;
    const double dx = std::fabs(double(S.X) - E.X);
    const double dy = std::fabs(double(S.Y) - E.Y);
    if (dy >= dx) {
        const float m = float(std::min(double(S.Y), double(E.Y)) + dy / 2);
        p = {S, {S.X, m}, {E.X, m}, E};
    } else {
        const float m = float(std::min(double(S.X), double(E.X)) + dx / 2);
        p = {S, {m, S.Y}, {m, E.Y}, E};
    }
    return true;
}

bool CleanOnce(TArrMyPoint& p, const std::optional<TMyPoint>& S, const std::optional<TMyPoint>& E)
{
    if (p.size() < 2)
        return false;
    bool changed = DropRepeats(p);
    const bool bothAttached = S && E;
    // Between two attached ends a short route keeps its bends: they are what leaves the
    // link points.
    if (!(bothAttached && p.size() <= 4))
        changed = StraightenJogs(p, E.has_value()) || changed;
    if (bothAttached)
        changed = RebuildBetween(p, *S, *E) || changed;
    return changed;
}

} // namespace

TArrMyPoint TMyLinkLine::CleanUpRoutePoints(TArrMyPoint Points, std::optional<TMyPoint> StartLink,
                                            std::optional<TMyPoint> EndLink)
{
    // A round may leave repeats or a shorter route that the next round tidies further;
    // rounds remove points, and the rebuild runs at most once, so this ends.
    const size_t rounds = Points.size() + 3;
    for (size_t i = 0; i < rounds && CleanOnce(Points, StartLink, EndLink); ++i) {
    }
    return Points;
}

TArrMyPoint TMyLinkLine::CleanedRoute() const { return CleanUpRoutePoints(ThePoints, StartLinkPoint(), EndLinkPoint()); }

bool TMyLinkLine::CleanUpRoute()
{
    TArrMyPoint cleaned = CleanedRoute();
    if (cleaned == ThePoints)
        return false;
    ThePoints = std::move(cleaned);
    return true;
}

} // namespace tarvok
