// Hand-built file bytes for the readers' tests: little-endian fields appended in order.
#pragma once

#include <QByteArray>

#include <cstdint>

namespace tarvok::testing {

// Little-endian bytes, appended field by field.
class TBytes {
public:
    QByteArray data;
    TBytes& i32(int32_t v) { return raw(&v, 4); }
    TBytes& i64(int64_t v) { return raw(&v, 8); }
    TBytes& u8(uint8_t v) { return raw(&v, 1); }
    TBytes& f32(float v) { return raw(&v, 4); }
    TBytes& f64(double v) { return raw(&v, 8); }
    TBytes& ext(double v);
    // A counted text of Latin-1 or cp1250 bytes given as they are.
    TBytes& text(const QByteArray& bytes);
    TBytes& fixed(const QByteArray& bytes, int width);
    TBytes& bytes(const QByteArray& b)
    {
        data.append(b);
        return *this;
    }
    int size() const { return int(data.size()); }

private:
    TBytes& raw(const void* p, int n)
    {
        data.append(static_cast<const char*>(p), n);
        return *this;
    }
};

} // namespace tarvok::testing
