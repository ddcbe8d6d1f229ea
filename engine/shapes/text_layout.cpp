#include "engine/shapes/text_layout.h"

#include "platform/gdi/rounding.h"

namespace tarvok {

namespace {

// Cuts one line that is wider than W. The rule: with the rest of the line, measure its
// prefixes of growing length; at the first prefix wider than the box, the prefix without its
// last character is one line and the rest starts at that character. After a cut of more than
// one character the next scan starts at length 1; after an empty cut (a first character wider
// than the box) it starts at length 2, so that character is taken alone next instead of being
// cut off again for ever. When no prefix is wider, the rest is the last line.
//
// A prefix never gets narrower as it grows, so the first wider prefix is found by halving
// instead of by a scan: the same cut with a handful of measurements, not one per character.
// A measurer that breaks that rule still gets every character placed once and an end.
void CutLine(const QString& line, int W, const TTextMeasure& measure, QStringList& out)
{
    QString rest = line;
    qsizetype first = 1;
    const auto wider = [&](qsizetype len) { return measure(rest.left(len)).cx > W; };
    for (;;) {
        const qsizetype n = rest.size();
        if (first > n || !wider(n))
            break;
        // The first length in [first, n] whose prefix is wider; n is known to be.
        qsizetype lo = first, hi = n;
        while (lo < hi) {
            const qsizetype mid = lo + (hi - lo) / 2;
            if (wider(mid))
                hi = mid;
            else
                lo = mid + 1;
        }
        out << rest.left(lo - 1);
        rest = rest.mid(lo - 1);
        first = lo > 1 ? 1 : 2;
    }
    out << rest;
}

} // namespace

QStringList WrapTextLines(const QStringList& lines, int W, const TTextMeasure& measure)
{
    QStringList out;
    for (const QString& line : lines) {
        if (measure(line).cx <= W)
            out << line;
        else
            CutLine(line, W, measure, out);
    }
    return out;
}

namespace {

TPlacedTextLine Place(const QString& text, TSize e, double x, double y, const TTextFrame& f)
{
    TPlacedTextLine p;
    p.Text = text;
    p.Extent = e;
    p.Unturned = {float(x), float(y)};
    const TMyPoint turned = RotateMyPoint(p.Unturned, f.Centre, f.Angle);
    p.At = TPoint(Round(turned.X), Round(turned.Y));
    return p;
}

} // namespace

std::vector<TPlacedTextLine> PlaceTextLines(const QStringList& lines, TAlignment h, TVAlignment v,
                                            const TTextFrame& f, const TTextMeasure& measure)
{
    std::vector<TPlacedTextLine> out;
    out.reserve(size_t(lines.size()));
    const double n = double(lines.size());
    double e = 0;
    for (const QString& line : lines) {
        const TSize ext = measure(line);
        const double w = ext.cx, lh = ext.cy;
        double x = f.Origin.X;
        switch (h) {
        case TAlignment::taLeftJustify: break;
        case TAlignment::taRightJustify: x = f.Origin.X + f.W - w; break;
        case TAlignment::taCenter: x = f.Origin.X + (f.W - w) / 2; break;
        }
        double y = f.Origin.Y + e * lh;
        switch (v) {
        case TVAlignment::vaTop: break;
        case TVAlignment::vaMiddle: y = f.Origin.Y + (f.H - n * lh) / 2 + e * lh; break;
        case TVAlignment::vaBottom: y = f.Origin.Y + f.H - (n - e) * lh; break;
        }
        out.push_back(Place(line, ext, x, y, f));
        e += 1;
    }
    return out;
}

TPlacedTextLine PlaceCentredTextLine(const QString& text, const TTextFrame& f, const TTextMeasure& measure)
{
    const TSize ext = measure(text);
    return Place(text, ext, f.Origin.X + (f.W - double(ext.cx)) / 2, f.Origin.Y + (f.H - double(ext.cy)) / 2, f);
}

std::vector<TMyPoint> PlacedLineCorners(const TPlacedTextLine& line, const TTextFrame& f)
{
    const float l = line.Unturned.X, t = line.Unturned.Y;
    const float r = float(double(l) + line.Extent.cx), b = float(double(t) + line.Extent.cy);
    return {RotateMyPoint({l, t}, f.Centre, f.Angle), RotateMyPoint({r, t}, f.Centre, f.Angle),
            RotateMyPoint({r, b}, f.Centre, f.Angle), RotateMyPoint({l, b}, f.Centre, f.Angle)};
}

QStringList TextToLines(const QString& typed)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = typed.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = typed[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << typed.mid(start, i - start);
        if (c == u'\r' && i + 1 < n && typed[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << typed.mid(start);
    return lines;
}

} // namespace tarvok
