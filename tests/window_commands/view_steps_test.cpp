// The zoom box's rules: where the zoom commands step, and the grid and snap steps of a zoom
// with a grid scale and a snap divisor.
#include "app/frame/view_steps.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tarvok;

TEST(ViewSteps, GridAndSnapStepsOfZoomScaleAndDivisor)
{
    struct Row {
        double zoom;
        double scale;
        int factor;
        TViewSteps steps;
    };
    const Row rows[] = {
        {4, 1, 1, {40, 39}},
        {0.5, 1, 1, {10, 9}},    // below 100% the step stays 10
        {0.25, 0.5, 1, {5, 4}},
        {1, 1, 5, {10, 2}},
        {1, 1, 2, {10, 5}},
        {8, 1, 10, {80, 8}},
        {1.5, 0.5, 2, {7, 3}},   // 15 x 0.5 truncated
        {2, 1, 0, {20, 19}},     // a divisor not in the list: one below the grid
        // A snap step above a byte is held at 255, not cut to its low byte.
        {16, 5, 1, {800, 255}},
        {16, 2, 1, {320, 255}},
        {16, 2, 2, {320, 160}},
        // A step that would be 0 is one pixel.
        {0.25, 0.5, 10, {5, 1}},
        // No grid step leaves no snap step.
        {1, 0, 1, {0, 0}},
        {1, 0.1, 1, {1, 0}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(GridAndSnapSteps(r.zoom, r.scale, r.factor), r.steps)
            << r.zoom << " x" << r.scale << " 1:" << r.factor;
}

TEST(ViewSteps, ZoomCommandsStepToTheNextEntryFromAnyZoom)
{
    for (int i = 0; i < kZoomEntries; ++i) {
        EXPECT_EQ(SteppedZoomIndex(ZoomOfIndex(i), +1), i + 1 < kZoomEntries ? i + 1 : -1) << i;
        EXPECT_EQ(SteppedZoomIndex(ZoomOfIndex(i), -1), i - 1) << i;
    }
    // Zooms without an entry step to the nearest entry in the direction asked.
    EXPECT_EQ(SteppedZoomIndex(3, +1), 5);      // 400%
    EXPECT_EQ(SteppedZoomIndex(3, -1), 4);      // 200%
    EXPECT_EQ(SteppedZoomIndex(0.6666, +1), 2); // 100%
    EXPECT_EQ(SteppedZoomIndex(0.6666, -1), 1); // 50%
    EXPECT_EQ(SteppedZoomIndex(0.1, +1), 0);
    EXPECT_EQ(SteppedZoomIndex(0.1, -1), -1);
    EXPECT_EQ(SteppedZoomIndex(20, +1), -1);
    EXPECT_EQ(SteppedZoomIndex(20, -1), 7);
    EXPECT_EQ(SteppedZoomIndex(std::nan(""), +1), -1);
    EXPECT_EQ(SteppedZoomIndex(std::nan(""), -1), -1);
}
