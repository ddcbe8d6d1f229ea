// Integer pixel types of the drawing platform: a point, a size and a rectangle whose right
// and bottom edges lie outside it (a point on them is not in the rectangle).
#pragma once

#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cstdint>

namespace tarvok {

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;

    constexpr TPoint() = default;
    constexpr TPoint(int32_t x, int32_t y) : X(x), Y(y) {}
    friend constexpr bool operator==(TPoint a, TPoint b) { return a.X == b.X && a.Y == b.Y; }
    QPoint ToQPoint() const { return QPoint(X, Y); }
};

struct TSize {
    int32_t cx = 0;
    int32_t cy = 0;
    friend constexpr bool operator==(TSize a, TSize b) { return a.cx == b.cx && a.cy == b.cy; }
};

struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int32_t l, int32_t t, int32_t r, int32_t b) : Left(l), Top(t), Right(r), Bottom(b) {}
    constexpr int32_t Width() const { return Right - Left; }
    constexpr int32_t Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    // Left and top edges inside, right and bottom edges outside.
    constexpr bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    // The same rectangle with Left <= Right and Top <= Bottom.
    constexpr TRect Normalized() const
    {
        return TRect(std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom));
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    constexpr TRect United(const TRect& b) const
    {
        if (IsEmpty())
            return b;
        if (b.IsEmpty())
            return *this;
        return TRect(std::min(Left, b.Left), std::min(Top, b.Top), std::max(Right, b.Right), std::max(Bottom, b.Bottom));
    }
    // The area both hold; an empty rectangle when they share none.
    constexpr TRect Intersected(const TRect& b) const
    {
        const TRect r(std::max(Left, b.Left), std::max(Top, b.Top), std::min(Right, b.Right), std::min(Bottom, b.Bottom));
        return r.IsEmpty() ? TRect() : r;
    }
    // Whether the inner rectangle lies inside this one; an empty one lies anywhere.
    constexpr bool Holds(const TRect& inner) const
    {
        return inner.IsEmpty()
               || (!IsEmpty() && inner.Left >= Left && inner.Top >= Top && inner.Right <= Right && inner.Bottom <= Bottom);
    }
    // Both hold area and they share some of it (a shared edge is not shared area).
    constexpr bool Intersects(const TRect& b) const
    {
        return !IsEmpty() && !b.IsEmpty() && Left < b.Right && b.Left < Right && Top < b.Bottom && b.Top < Bottom;
    }
    friend constexpr bool operator==(const TRect& a, const TRect& b)
    {
        return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
    }
    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
};

} // namespace tarvok
