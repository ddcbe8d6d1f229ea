/*
 * Checks the two ways one shape takes over another's values: CloneShape, which makes a new object,
 * and CopyShapeValues, which fills an existing one of the same class. A source gets values unlike
 * those of a new shape, is copied, and both are compared through DescribeShape. The last test then
 * changes copy and source in turn to see whose children follow.
 */
#include "undo/undo_fixture.h"

#include "engine/shapes/shape_factory.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace tarvok;
using tarvok::testing::DescribeShape;
using tarvok::testing::CheckedDrawing;
using tarvok::testing::Drawing;

// Undo restores a changed shape with these copies, so every class must come out whole.
TEST(ShapeCopy, EveryClassCopiesEveryFieldOfItsOwnClass)
{
    ASSERT_EQ(ShapeClassNames().size(), 17);
    for (const QString& name : ShapeClassNames()) {
        SCOPED_TRACE(name.toStdString());
        // Relations made up for the copy, not a drawing to check.
        Drawing d;
        TMyShape& source = d.Add(name.toLatin1().constData(), {{1, 2}, {30, 2}, {30, 40}, {1, 40}});
        source.LinkPoints = {{5, 5}};
        source.ChildShapesNo = {7, 9};
        source.LinkShapesNo = {3};
        source.ParentShapeNo = 4;
        source.SetAngle(0.25f);
        tarvok::testing::Decorate(source, 3);

        const std::unique_ptr<TMyShape> clone = CloneShape(source);
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->ClassName(), name);
        EXPECT_EQ(typeid(*clone), typeid(source));
        EXPECT_EQ(DescribeShape(*clone), DescribeShape(source));
        EXPECT_EQ(clone->Owner(), source.Owner());
        EXPECT_EQ(clone->Brush().Bitmap().get(), source.Brush().Bitmap().get());

        // A newly created target holds none of the source's values, so the match below can come
        // from CopyShapeValues alone.
        std::unique_ptr<TMyShape> target = CreateShapeByClassName(name, &d.cad);
        ASSERT_TRUE(CopyShapeValues(*target, source));
        EXPECT_EQ(DescribeShape(*target), DescribeShape(source));
    }
}

TEST(ShapeCopy, CopiesBetweenClassesAreRefused)
{
    CheckedDrawing d;
    TMyShape& line = d.Add("TMyLine");
    TMyShape& link = d.Add("TMyLinkLine");
    line.SetInfo(QStringLiteral("kept"));
    EXPECT_FALSE(CopyShapeValues(line, link));
    EXPECT_FALSE(CopyShapeValues(link, line));
    EXPECT_EQ(line.Info(), QStringLiteral("kept"));
}

// A copy's pen, brush and font notify the copy, never the shape it was made from.
TEST(ShapeCopy, ACopyHandsItsStyleToNobodyElsesChildren)
{
    CheckedDrawing d;
    TMyShape& child = d.Add("TMyLine");
    TMyShape& group = d.Add("TMyGroup");
    Drawing::Group(group, {&child});
    const std::unique_ptr<TMyShape> clone = CloneShape(group);
    // The copied list still names the group's child, so it is emptied first; the red and the -40
    // must then stay on the clone.
    clone->ChildShapesNo.clear();
    clone->Pen().SetColor(clRed);
    clone->Font().SetHeight(-40);
    EXPECT_NE(child.Pen().Color(), clRed);
    EXPECT_NE(child.Font().Height(), -40);
    // The group itself still hands its style down: blue reaches the child, while the clone keeps
    // its red.
    group.Pen().SetColor(clBlue);
    EXPECT_EQ(child.Pen().Color(), clBlue);
    EXPECT_EQ(clone->Pen().Color(), clRed);
}
