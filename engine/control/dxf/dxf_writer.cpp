/*
 * Builds a DXF file in one growing byte array, each group a code line and a value line. Point
 * writes its coordinates and widens the pending bounds of the shape, which Commit joins to the
 * extents of the file. Begin marks the array's size and the next handle; Commit keeps what
 * followed or cuts back to those marks. Shapes therefore cannot nest: a second Begin moves the
 * marks.
 */
#include "engine/control/dxf/dxf_writer.h"

#include "platform/gdi/cp1250.h"

#include <charconv>
#include <cmath>

namespace tarvok {

namespace {
constexpr char kEol[] = "\r\n";
}

QByteArray TDxfWriter::FormatNumber(double value)
{
    if (value == 0)
        value = 0; // no "-0"
    // The longest finite result, such as -1.23456789012345e-308, has 22 characters, so the
    // conversion always has room.
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return QByteArray(buf, qsizetype(r.ptr - buf));
}

void TDxfWriter::Code(int code)
{
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, code);
    m_out.append(buf, qsizetype(r.ptr - buf));
    m_out.append(kEol, 2);
}

void TDxfWriter::Text(int code, QStringView value)
{
    Code(code);
    // A line break inside a value would end the group early and shift every later one.
    QByteArray bytes = ToCp1250(value);
    for (char& c : bytes)
        if (c == '\r' || c == '\n')
            c = ' ';
    m_out.append(bytes);
    m_out.append(kEol, 2);
}

void TDxfWriter::Ascii(int code, const char* value)
{
    Code(code);
    m_out.append(value);
    m_out.append(kEol, 2);
}

void TDxfWriter::Number(int code, double value)
{
    if (!std::isfinite(value)) {
        // The 0 keeps the pair whole for now; the flag makes Commit drop the shape.
        m_bad = true;
        value = 0;
    }
    Code(code);
    m_out.append(FormatNumber(value));
    m_out.append(kEol, 2);
}

void TDxfWriter::Integer(int code, long long value)
{
    Code(code);
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    m_out.append(buf, qsizetype(r.ptr - buf));
    m_out.append(kEol, 2);
}

void TDxfWriter::Handle() { Integer(5, m_handle++); }

void TDxfWriter::Point(int base, double x, double y)
{
    Number(base, x);
    Number(base + 10, y);
    Ascii(base + 20, "0.0");
    Extend(x, y);
}

void TDxfWriter::Extend(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    // The first point sets both corners, since the fields still hold zeros or an earlier shape's
    // bounds.
    if (!m_pAny) {
        m_pMinX = m_pMaxX = x;
        m_pMinY = m_pMaxY = y;
        m_pAny = true;
    } else {
        m_pMinX = std::min(m_pMinX, x);
        m_pMaxX = std::max(m_pMaxX, x);
        m_pMinY = std::min(m_pMinY, y);
        m_pMaxY = std::max(m_pMaxY, y);
    }
}

void TDxfWriter::AddExtents(double x, double y)
{
    m_minX = std::min(m_minX, x);
    m_maxX = std::max(m_maxX, x);
    m_minY = std::min(m_minY, y);
    m_maxY = std::max(m_maxY, y);
}

void TDxfWriter::Begin()
{
    m_mark = m_out.size();
    m_markHandle = m_handle;
    m_bad = false;
    m_pAny = false;
}

bool TDxfWriter::Commit()
{
    // A shape that wrote nothing also gives false, and its pending bounds are discarded.
    const bool ok = !m_bad && m_out.size() > m_mark;
    if (!ok) {
        m_out.truncate(m_mark);
        m_handle = m_markHandle;
    } else if (m_pAny) {
        AddExtents(m_pMinX, m_pMinY);
        AddExtents(m_pMaxX, m_pMaxY);
    }
    m_bad = false;
    m_pAny = false;
    return ok;
}

} // namespace tarvok
