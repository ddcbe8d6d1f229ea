// The spline solve and evaluation, the padded chain of a Bezier being drawn and the
// nearness tests of the curves' hit testing.
#include "engine/shapes/curve_geometry.h"

#include "engine/shapes/shape_pixels.h"
#include "platform/gdi/path.h"
#include "platform/gdi/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tarvok {

namespace {

void setPhantoms(std::vector<TSplineRow>& V, int N)
{
    if (N >= 2) {
        V[0] = {2 * V[1].X - V[2].X, 2 * V[1].Y - V[2].Y};
        V[size_t(N) + 1] = {2 * V[size_t(N)].X - V[size_t(N) - 1].X, 2 * V[size_t(N)].Y - V[size_t(N) - 1].Y};
    } else if (N == 1) {
        // A single point: both phantoms on it, so the curve is that point rather than a
        // pull towards whatever the table held.
        V[0] = V[2] = V[1];
    }
}

bool sameWithin(const TSplineRow& a, const TSplineRow& b)
{
    return std::fabs(double(a.X) - b.X) <= 1e-5 && std::fabs(double(a.Y) - b.Y) <= 1e-5;
}

} // namespace

int BuildSplineVertices(std::span<const TMyPoint> pts, std::vector<TSplineRow>& V)
{
    const int N = int(pts.size());
    if (V.size() < size_t(N) + 2)
        V.resize(size_t(N) + 2);
    for (int i = 1; i <= N; ++i)
        V[size_t(i)] = {pts[size_t(i - 1)].X, pts[size_t(i - 1)].Y};
    setPhantoms(V, N);
    if (N < 3)
        return N;
    // Tridiagonal rows (a, b, c) on columns i - 1, i, i + 1: (1/6, 2/3, 1/6), or (0, 1, 0)
    // on a held row: the two ends, and three equal points in a row, which make a corner
    // the curve is held on. Plain elimination without pivoting touches nothing else, so
    // it runs in O(N); a and c follow from the held rows, so only b is kept.
    std::vector<uint8_t> held(size_t(N) + 2, 0);
    held[1] = held[size_t(N)] = 1;
    for (int i = 2; i <= N - 1; ++i)
        if (sameWithin(V[size_t(i) - 1], V[size_t(i)]) && sameWithin(V[size_t(i)], V[size_t(i) + 1]))
            held[size_t(i) - 1] = held[size_t(i)] = held[size_t(i) + 1] = 1;
    // Every row held: the system is the identity and the points are their own vertices (a
    // damaged file's millions of equal points cost this one pass).
    if (std::find(held.begin() + 1, held.begin() + N + 1, uint8_t(0)) == held.begin() + N + 1)
        return N;
    const auto side = [&held](int r) { return held[size_t(r)] ? 0.0 : 1.0 / 6; };
    std::vector<double> b(size_t(N) + 1), x(size_t(N) + 1), y(size_t(N) + 1);
    for (int i = 1; i <= N; ++i) {
        b[size_t(i)] = held[size_t(i)] ? 1.0 : 2.0 / 3;
        x[size_t(i)] = V[size_t(i)].X;
        y[size_t(i)] = V[size_t(i)].Y;
    }
    if (std::fabs(b[1]) < 1e-6)
        return N;
    for (int i = 2; i <= N; ++i) {
        const double m = side(i) / b[size_t(i) - 1];
        b[size_t(i)] -= m * side(i - 1);
        x[size_t(i)] -= m * x[size_t(i) - 1];
        y[size_t(i)] -= m * y[size_t(i) - 1];
        if (std::fabs(b[size_t(i)]) < 1e-6)
            return N;   // left as entered
    }
    x[size_t(N)] /= b[size_t(N)];
    y[size_t(N)] /= b[size_t(N)];
    for (int i = N - 1; i >= 1; --i) {
        x[size_t(i)] = (x[size_t(i)] - side(i) * x[size_t(i) + 1]) / b[size_t(i)];
        y[size_t(i)] = (y[size_t(i)] - side(i) * y[size_t(i) + 1]) / b[size_t(i)];
    }
    for (int i = 1; i <= N; ++i)
        V[size_t(i)] = {float(x[size_t(i)]), float(y[size_t(i)])};
    setPhantoms(V, N);
    return N;
}

QPointF EvalSpline(const std::vector<TSplineRow>& V, int N, double t)
{
    const double u = (N - 1) * t;
    const int d = int(u);
    double X = 0, Y = 0;
    for (int j = d - 2; j <= d + 3; ++j) {
        if (j < 0 || j > N + 1 || size_t(j) >= V.size())
            continue;
        const double e = std::fabs(u - (j - 1));
        if (e >= 2)
            continue;
        const double w = e < 1 ? 2.0 / 3 - e * e + e * e * e / 2 : (2 - e) * (2 - e) * (2 - e) / 6;
        X += w * V[size_t(j)].X;
        Y += w * V[size_t(j)].Y;
    }
    return {X, Y};
}

TArrPoint TraceSpline(const std::vector<TSplineRow>& V, int N)
{
    TArrPoint line;
    if (N <= 0)
        return line;
    line.reserve(kSplinePieces + 1);
    for (int i = 0; i <= kSplinePieces; ++i) {
        const QPointF p = EvalSpline(V, N, double(i) / kSplinePieces);
        line.emplace_back(Round(p.x()), Round(p.y()));
    }
    return line;
}

TArrPoint SplinePixels(std::span<const TMyPoint> pts)
{
    if (pts.empty())
        return {};
    std::vector<TSplineRow> V;
    const int N = BuildSplineVertices(pts, V);
    return TraceSpline(V, N);
}

TArrPoint BezierCreatingChain(const TArrPoint& pts, TPoint Current)
{
    const int count = int(pts.size());
    const int q = (count - 4) / 3;
    const size_t total = size_t(1 + 3 * (q + 2));
    TArrPoint chain = pts;
    while (chain.size() < total)
        chain.push_back(Current);
    chain.resize(BezierPrefix(chain.size()));
    while (chain.size() >= 4) {
        const size_t n = chain.size();
        const TPoint e = chain[n - 1];
        if (!(chain[n - 2] == e && chain[n - 3] == e && chain[n - 4] == e))
            break;
        chain.resize(n - 3);
    }
    if (chain.size() < 4)
        chain.clear();
    return chain;
}

std::vector<QPointF> FlattenBezierChain(std::span<const TPoint> pts)
{
    const size_t n = BezierPrefix(pts.size());
    std::vector<QPointF> out;
    if (n == 0)
        return out;
    std::vector<QPointF> f;
    f.reserve(n);
    for (size_t i = 0; i < n; ++i)
        f.emplace_back(pts[i].X, pts[i].Y);
    TPath path;
    path.AddPolyBezier(f);
    for (TPolyline& fig : path.Figures())
        out.insert(out.end(), fig.Points.begin(), fig.Points.end());
    return out;
}

int FirstNearIndex(const std::vector<QPointF>& poly, QPointF P, double Tolerance)
{
    const double t2 = Tolerance * Tolerance;
    for (size_t j = 0; j < poly.size(); ++j) {
        const QPointF a = poly[j];
        QPointF nearest = a;
        if (j + 1 < poly.size()) {
            const QPointF ab = poly[j + 1] - a;
            const double len2 = ab.x() * ab.x() + ab.y() * ab.y();
            if (len2 > 0) {
                double s = ((P.x() - a.x()) * ab.x() + (P.y() - a.y()) * ab.y()) / len2;
                s = s < 0 ? 0 : (s > 1 ? 1 : s);
                nearest = a + s * ab;
            }
        }
        const double dx = P.x() - nearest.x(), dy = P.y() - nearest.y();
        if (dx * dx + dy * dy < t2)
            return int(j);
    }
    return -1;
}

} // namespace tarvok
