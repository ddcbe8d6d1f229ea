/*
 * Appends the fields that take more than a plain copy of a value: an extended float, a counted
 * text and a padded one.
 */
#include "common/byte_builder.h"

#include "engine/control/files/extended_float.h"

namespace tarvok::testing {

TBytes& TBytes::ext(double v)
{
    const auto b = EncodeExtended(v);
    data.append(reinterpret_cast<const char*>(b.data()), 10);
    return *this;
}

TBytes& TBytes::text(const QByteArray& bytes)
{
    i32(int32_t(bytes.size()));
    data.append(bytes);
    return *this;
}

TBytes& TBytes::fixed(const QByteArray& bytes, int width)
{
    data.append(bytes.left(width));
    // Three bytes at width 5 get two spaces.
    data.append(width - int(qMin<qsizetype>(bytes.size(), width)), ' ');
    return *this;
}

} // namespace tarvok::testing
