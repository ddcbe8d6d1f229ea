// The bytes of a symbol library of many entries without shapes, for tests and benchmarks of
// long libraries.
#pragma once

#include "engine/control/library/symbol_library.h"

#include <QByteArray>
#include <QString>

namespace tarvok::testing {

// n entries named "Symbol 0" to "Symbol n-1", written from the bytes of one such entry:
// adding them one by one would rewrite the library n times. Empty if the one entry cannot
// be made.
inline QByteArray EmptyLibEntries(int n)
{
    TLibManager one;
    if (!one.AppendNewShape(QStringLiteral("x"), {}, TUserData(), 10, 10))
        return {};
    // The tag, then the name's length byte, the name, the size and the body.
    const QByteArray& bytes = one.LibStream();
    const QByteArray body = bytes.mid(kLibTagBytes + 1 + 1 + 4);
    QByteArray out = bytes.left(kLibTagBytes);
    out.reserve(qsizetype(n) * (body.size() + 20) + kLibTagBytes);
    for (int i = 0; i < n; ++i) {
        const QByteArray name = "Symbol " + QByteArray::number(i);
        const qint32 size = qint32(body.size());
        out.append(char(name.size())).append(name);
        for (int b = 0; b < 4; ++b)
            out.append(char((size >> (8 * b)) & 0xff));
        out.append(body);
    }
    return out;
}

} // namespace tarvok::testing
