// The group writer of DXF export: code/value line pairs ended by CR LF, numbers with a
// period and at most 15 significant digits in any locale, texts in code page 1250, entity
// handles counted from 20, and the extents of everything written. A shape's entities are
// written between Begin and Commit, so a shape that turns out to give a value no reader can
// take (NaN, infinity) leaves nothing behind, its handles included.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <limits>

namespace tarvok {

class TDxfWriter {
public:
    static constexpr int kFirstHandle = 20;

    // Group code and value, each on its own line.
    void Text(int code, QStringView value);
    void Ascii(int code, const char* value);
    void Number(int code, double value);
    void Integer(int code, long long value);
    // Group 5 with the next handle.
    void Handle();
    // Groups 10/20/30 (or 11/21/31 with base 11) for a point already in DXF units; the Z
    // value is the literal "0.0".
    void Point(int base, double x, double y);
    // A point the shape's entities reach besides the ones written (a circle's rim, a
    // text's box), joined to the extents with them.
    void Extend(double x, double y);

    // The shape's entities start; Commit keeps them, anything else drops them.
    void Begin();
    // False, with the shape's entities and handles dropped, when a value was not finite.
    bool Commit();

    const QByteArray& Bytes() const { return m_out; }
    QByteArray TakeBytes() { return std::move(m_out); }
    int NextHandle() const { return m_handle; }
    // Extents of the points committed; empty before the first.
    bool HasExtents() const { return m_minX <= m_maxX; }
    double MinX() const { return m_minX; }
    double MinY() const { return m_minY; }
    double MaxX() const { return m_maxX; }
    double MaxY() const { return m_maxY; }
    void AddExtents(double x, double y);

    // The number as written: general format, 15 significant digits, "." separator,
    // no negative zero.
    static QByteArray FormatNumber(double value);

private:
    void Code(int code);
    QByteArray m_out;
    int m_handle = kFirstHandle;
    bool m_bad = false;
    qsizetype m_mark = 0;
    int m_markHandle = kFirstHandle;
    double m_minX = std::numeric_limits<double>::max(), m_minY = std::numeric_limits<double>::max();
    double m_maxX = std::numeric_limits<double>::lowest(), m_maxY = std::numeric_limits<double>::lowest();
    // Points of the shape being written, joined to the extents when it is committed.
    double m_pMinX = 0, m_pMinY = 0, m_pMaxX = 0, m_pMaxY = 0;
    bool m_pAny = false;
};

} // namespace tarvok
