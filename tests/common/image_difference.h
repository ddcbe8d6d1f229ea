// Where two pictures first differ, for tests that hold a partial paint to a fresh one.
#pragma once

#include <QImage>

#include <sstream>
#include <string>

namespace tarvok::testing {

// Empty when equal, else where the first difference is; alpha is not compared.
inline std::string FirstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) {
                std::ostringstream os;
                os << "pixel (" << x << "," << y << "): " << std::hex << (a.pixel(x, y) & 0xFFFFFF) << " vs "
                   << (b.pixel(x, y) & 0xFFFFFF);
                return os.str();
            }
    return std::string();
}

} // namespace tarvok::testing
