#include "engine/shapes/text_layout.h"

#include "platform/gdi/rounding.h"

namespace tarvok {

namespace {

// Cuts one line that is wider than W. The scan measures growing prefixes of the rest; at the
// first prefix wider than the box, the prefix without its last character is one line and
// the rest starts at that character. After a cut of more than one character the scan starts
// again at length 1; after an empty cut it goes on at length 2, so that a character wider
// than the box is taken alone on the next step instead of being cut off again for ever.
void CutLine(const QString& line, int W, const TTextMeasure& measure, QStringList& out)
{
    QString rest = line;
    qsizetype len = 1;
    while (len <= rest.size()) {
        if (measure(rest.left(len)).cx > W) {
            out << rest.left(len - 1);
            rest = rest.mid(len - 1);
            len = len > 1 ? 1 : 2;
            continue;
        }
        ++len;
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
