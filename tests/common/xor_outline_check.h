// Outlines are drawn in XOR so that drawing one twice erases it; a check shared by the
// shape classes' paint tests.
#pragma once

#include "engine/shapes/shape_paint.h"
#include "platform/gdi/image_canvas.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvok::testing {

// Draws the outline twice over a white canvas with a filled block: the first pass must
// change the picture, the second must give back exactly the picture it was drawn on.
inline void ExpectErasedTwice(const std::function<void(TCanvas&)>& outline, const char* what,
                              int width, int height, const TRect& block)
{
    TImageCanvas canvas(width, height, clWhite);
    canvas.Brush().SetColor(clGreen);
    canvas.FillRect(block);
    const QImage before = canvas.Image().copy();
    SetRubberBandPen(canvas);
    outline(canvas);
    EXPECT_NE(canvas.Image(), before) << what;
    SetRubberBandPen(canvas);
    outline(canvas);
    EXPECT_EQ(canvas.Image(), before) << what;
}

} // namespace tarvok::testing
