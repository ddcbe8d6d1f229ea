// The text shape: lines of text in a turned rectangle. Its text, alignment and wrapping are
// added with the text box behaviour; until then it is a plain rectangle.
#pragma once

#include "engine/shapes/rectangles.h"

namespace tarvok {

class TMyText : public TMyRectangle {
public:
    using TMyRectangle::TMyRectangle;
    QString ClassName() const override { return QStringLiteral("TMyText"); }
};

} // namespace tarvok
