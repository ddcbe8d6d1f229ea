// The tables keyed by shape class name: each has exactly one row for every class the factory
// knows, and a class the table has nothing for says so in its row (or, for the drawing
// commands, in the list below). A new class missing from any of them fails here.
#include "app/frame/draw_tools.h"
#include "engine/control/dxf/dxf_export.h"
#include "engine/control/files/records/record_tails.h"
#include "engine/control/store/shape_tools.h"
#include "engine/shapes/shape_factory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace tarvok;

namespace {

// The row names of one table against the factory's classes: none missing, none unknown,
// none twice.
void ExpectOneRowPerClass(const char* table, const QStringList& rows)
{
    SCOPED_TRACE(table);
    const QStringList& classes = ShapeClassNames();
    ASSERT_FALSE(classes.isEmpty());
    for (const QString& c : classes)
        EXPECT_EQ(rows.count(c), 1) << "class " << c.toStdString() << " has " << rows.count(c) << " rows";
    for (const QString& r : rows)
        EXPECT_TRUE(classes.contains(r)) << "row for " << r.toStdString() << ", a class the factory does not know";
}

} // namespace

TEST(ShapeClassTables, EveryTableHasOneRowForEveryClass)
{
    QStringList tails;
    for (const TRecordTail& t : RecordTails()) {
        tails << QString::fromLatin1(t.ClassName);
        // A tail is read and written, or neither.
        EXPECT_EQ(t.Load == nullptr, t.Save == nullptr) << t.ClassName;
        EXPECT_EQ(FindRecordTail(tails.back()), &t);
    }
    ExpectOneRowPerClass("record tails", tails);

    QStringList dxf;
    for (const TDxfClassRow& r : DxfExportClassRows())
        dxf << r.Class;
    ExpectOneRowPerClass("DXF export", dxf);

    QStringList tools;
    for (const TShapeToolRow& r : ShapeToolRows())
        tools << QString::fromLatin1(r.ClassName);
    ExpectOneRowPerClass("drawing tools", tools);
}

TEST(ShapeClassTables, ToolsAndCommandsNameOneClassEach)
{
    // Each tool draws one class, and finds it again.
    std::set<TDrawTool> seen;
    for (const TShapeToolRow& r : ShapeToolRows()) {
        if (!r.Tool)
            continue;
        EXPECT_TRUE(seen.insert(*r.Tool).second) << "tool of " << r.ClassName << " draws another class too";
        EXPECT_STREQ(ShapeClassOfTool(*r.Tool), r.ClassName);
    }
    EXPECT_EQ(ShapeClassOfTool(TDrawTool::SpSelecting), nullptr);
    EXPECT_EQ(ShapeClassOfTool(TDrawTool::SpDragWhole), nullptr);

    // The editor has a drawing command for every class a tool draws, except these, which
    // the control draws only when code asks it to; the list must stay true both ways.
    const QStringList withoutCommand = {QStringLiteral("TMyFreeLine"), QStringLiteral("TMyBLine")};
    const auto commands = DrawToolCommands();
    for (const TShapeToolRow& r : ShapeToolRows()) {
        if (!r.Tool)
            continue;
        const bool commanded = std::any_of(commands.begin(), commands.end(),
                                           [&](const TDrawToolCommand& c) { return c.Tool == r.Tool; });
        EXPECT_NE(commanded, withoutCommand.contains(QString::fromLatin1(r.ClassName))) << r.ClassName;
    }
}
