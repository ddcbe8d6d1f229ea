// The picture shape: a bitmap stretched into a turned rectangle. The bitmap and its
// adjustments are added with the picture behaviour; until then it is a plain rectangle.
#pragma once

#include "engine/shapes/rectangles.h"

namespace tarvok {

class TMyImage : public TMyRectangle {
public:
    using TMyRectangle::TMyRectangle;
    QString ClassName() const override { return QStringLiteral("TMyImage"); }
};

} // namespace tarvok
