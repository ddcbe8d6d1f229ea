/*
 * Computes where the wizard's shapes go without touching the drawing. A scale turns real sizes
 * into pixels, and the room or the zones are then centred on the control. RoomOutline has to run
 * before SocketPlaces and SymbolGridPlaces, which work from the corner and sides it returns. No
 * state is kept between calls, and the count and range checks are left for the caller to make
 * before it draws.
 */
#include "app/panels/draw_assist_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvok {

namespace {

// Positions become whole pixels and shape points 32-bit floats; beyond this neither holds.
constexpr double kMaxCoordinate = 1e9;

int32_t Trunc(double v)
{
    // Converting NaN or a value outside the range of int32_t is undefined, so the first becomes 0
    // and the rest is clamped to a limit that fits. Fractions are cut towards zero: -2.7 gives -2.
    if (!std::isfinite(v))
        return 0;
    return int32_t(std::trunc(std::clamp(v, -kMaxCoordinate, kMaxCoordinate)));
}

// The whole-pixel step that divides a side into parts equal parts.
int32_t Step(double side, int parts) { return Trunc(std::ceil(side / parts)); }

std::array<TMyPoint, 5> Rectangle(double x0, double y0, double w, double h)
{
    const auto f = [](double v) { return float(v); };
    return {TMyPoint{f(x0), f(y0)}, TMyPoint{f(x0 + w), f(y0)}, TMyPoint{f(x0 + w), f(y0 + h)},
            TMyPoint{f(x0), f(y0 + h)}, TMyPoint{f(x0), f(y0)}};
}

} // namespace

std::optional<double> DrawAssistScale(double pageWidth, double ratio, double controlWidth)
{
    // A 297 mm page at 1:50 on 1485 pixels gives 297 * 50 / 1485 = 10 mm per pixel. A control
    // width of 0 gives infinity or NaN, which the next test turns away.
    const double s = pageWidth * ratio / controlWidth;
    if (!std::isfinite(s) || !(s > 0))
        return std::nullopt;
    return s;
}

TRoomOutline RoomOutline(double roomW, double roomH, double unitFactor, double scale, int controlWidth,
                         int controlHeight, const TGridSnap& snap)
{
    TRoomOutline r;
    // At 10 mm per pixel a 6 m wall is 6 * 1000 / 10 = 600 pixels; on a 1000 pixel control it
    // starts at 200. A room larger than the control gets a negative corner.
    r.W = roomW * unitFactor / scale;
    r.H = roomH * unitFactor / scale;
    r.X0 = (controlWidth - r.W) / 2;
    r.Y0 = (controlHeight - r.H) / 2;
    r.Outline = Rectangle(r.X0, r.Y0, r.W, r.H);
    if (snap) {
        // The fifth point equals the first and so gets the same offset, which keeps the outline
        // closed.
        for (TMyPoint& p : r.Outline) {
            const TMyPoint d = snap(p);
            p = {p.X + d.X, p.Y + d.Y};
        }
        // Read back from the moved corners, so that sockets and grid symbols follow the outline as
        // drawn.
        r.X0 = r.Outline[0].X;
        r.Y0 = r.Outline[0].Y;
        r.W = double(r.Outline[1].X) - r.Outline[0].X;
        r.H = double(r.Outline[2].Y) - r.Outline[1].Y;
    }
    return r;
}

std::array<int, 4> SocketCountsPerWall(int count)
{
    if (count <= 0)
        return {0, 0, 0, 0};
    const int q = count / 4;
    const int r = count % 4;
    // Six sockets give q = 1 and r = 2, so the walls take 2, 2, 1 and 1.
    return {q + (r > 0 ? 1 : 0), q + (r > 1 ? 1 : 0), q + (r > 2 ? 1 : 0), q};
}

std::vector<TSocketPlace> SocketPlaces(const TRoomOutline& room, int count)
{
    const std::array<int, 4> perWall = SocketCountsPerWall(count);
    std::vector<TSocketPlace> out;
    out.reserve(size_t(std::max(count, 0)));
    const double x0 = room.X0, y0 = room.Y0, w = room.W, h = room.H;
    for (int side = 0; side < 4; ++side) {
        const int n = perWall[size_t(side)];
        if (n <= 0)
            continue;
        // The cast relies on TWallSide having the same order as the counts.
        const auto wall = TWallSide(side);
        // One step more than sockets keeps them out of the corners: two on 600 pixels stand at 200
        // and 400. On 500 pixels the step rounds up to 167, giving 167 and 334, and the last gap
        // is a pixel shorter.
        const double step = Step(wall == TWallSide::Top || wall == TWallSide::Bottom ? w : h, n + 1);
        for (int k = 1; k <= n; ++k) {
            double x = 0, y = 0;
            switch (wall) {
            case TWallSide::Top: x = x0 + k * step, y = y0; break;
            case TWallSide::Right: x = x0 + w, y = y0 + k * step; break;
            case TWallSide::Bottom: x = x0 + w - k * step, y = y0 + h; break;
            case TWallSide::Left: x = x0, y = y0 + h - k * step; break;
            }
            out.push_back({wall, TPoint(Trunc(x), Trunc(y))});
        }
    }
    return out;
}

std::vector<TPoint> SymbolGridPlaces(const TRoomOutline& room, int nx, int ny)
{
    std::vector<TPoint> out;
    if (nx <= 0 || ny <= 0)
        return out;
    // Three columns on 600 pixels give a step of 200 and centres at 100, 300 and 500 from the
    // corner.
    const double stepX = Step(room.W, nx);
    const double stepY = Step(room.H, ny);
    out.reserve(size_t(nx) * size_t(ny));
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            out.push_back(TPoint(Trunc((i + 0.5) * stepX + room.X0), Trunc((j + 0.5) * stepY + room.Y0)));
    return out;
}

std::array<TMyPoint, 5> TZoneRect::Outline() const { return Rectangle(X0, Y0, W, H); }

std::array<TZoneRect, 3> WorkstationZones(double background, double surroundings, double taskW, double taskH,
                                          double scale, int controlWidth, int controlHeight)
{
    const double wz = taskW / scale, hz = taskH / scale;
    // Each band counts on both sides. At scale 1, a task 15 wide with bands of 5 and 30 gives 15 +
    // 10 = 25, then 25 + 60 = 85.
    const double wo = 2 * surroundings / scale + wz, ho = 2 * surroundings / scale + hz;
    const double wt = 2 * background / scale + wo, ht = 2 * background / scale + ho;
    TZoneRect tlo{(controlWidth - wt) / 2, (controlHeight - ht) / 2, wt, ht};
    TZoneRect otoczenie{tlo.X0 + (wt - wo) / 2, tlo.Y0 + (ht - ho) / 2, wo, ho};
    TZoneRect zadanie{otoczenie.X0 + (wo - wz) / 2, otoczenie.Y0 + (ho - hz) / 2, wz, hz};
    return {tlo, otoczenie, zadanie};
}

QString DrawAssistCountsError(int sockets, int lampsX, int lampsY)
{
    for (int n : {sockets, lampsX, lampsY})
        if (n > kDrawAssistMaxCount)
            return QStringLiteral("Liczba symboli w jednym rzędzie lub na obwodzie może wynosić najwyżej %1.")
                .arg(kDrawAssistMaxCount);
    // Negative counts become 0 first, or two of them would multiply into a positive total. A 100
    // by 100 grid just passes; one socket more is refused.
    const qint64 total = qint64(std::max(sockets, 0)) + qint64(std::max(lampsX, 0)) * qint64(std::max(lampsY, 0));
    if (total > kDrawAssistMaxSymbols)
        return QStringLiteral("Kreator wstawia najwyżej %1 symboli naraz, a wybrano %2.\n"
                              "Zmniejsz liczbę symboli na obwodzie lub w siatce.")
            .arg(kDrawAssistMaxSymbols)
            .arg(total);
    return {};
}

bool DrawAssistPointsFit(const std::vector<TMyPoint>& points)
{
    // The limit is the one Trunc clamps to, so coordinates that pass are not pulled in by it.
    for (const TMyPoint& p : points)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y) || std::abs(p.X) > kMaxCoordinate ||
            std::abs(p.Y) > kMaxCoordinate)
            return false;
    return true;
}

} // namespace tarvok
