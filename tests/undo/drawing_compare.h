// Whole-drawing comparison for round trips: every field and relation of every shape in
// list order, and the layers, written out as "field=value" lines so that a failure names
// what differs. A class that gains fields adds them to DescribeShape.
#pragma once

#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/link_points.h"

#include <QStringList>
#include <vector>

namespace tarvok::testing {

// 17 significant digits tell any two different doubles apart, so a tiny drift is not rounded away.
// The price is text such as 0.10000000000000001 for 0.1.
inline QString num(double v) { return QString::number(v, 'g', 17); }

// Two points read as "10,20 30,40"; an empty list gives an empty string. Order counts, so the same
// corners started from another one are a difference.
inline QString points(const TArrMyPoint& pts)
{
    QStringList out;
    for (const TMyPoint& p : pts)
        out << num(p.X) + QLatin1Char(',') + num(p.Y);
    return out.join(QLatin1Char(' '));
}

// The order is kept here too: children 6 7 and 7 6 do not compare equal.
inline QString numbers(const TMyShapeNo& nos)
{
    QStringList out;
    for (uint32_t n : nos)
        out << QString::number(n);
    return out.join(QLatin1Char(' '));
}

// Pictures by their pixels, so that two drawings built alike compare equal.
inline QString picture(const QImage& image)
{
    if (image.isNull())
        return QStringLiteral("none");
    // Row by row: the padding at the end of a row holds no pixels.
    QByteArray bytes;
    // Bytes that hold pixels, which can be fewer than the scan line takes: 9 pixels of 24 bits are
    // 27 bytes in a line of 28. The padding may differ between equal pictures.
    const qsizetype row = qsizetype(image.width()) * image.depth() / 8;
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), row);
    // The size is written beside the hash because 2 x 3 and 3 x 2 pictures can hold the same
    // bytes.
    return QStringLiteral("%1x%2/%3").arg(image.width()).arg(image.height()).arg(qHash(bytes));
}

// Differences compares two of these lists index by index, so the fixed fields come first and in
// one order. What varies in number, the user data and the fields of single classes, follows at the
// end.
inline QStringList DescribeShape(const TMyShape& s)
{
    auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    // 64 bits wide, so that a negative id and an unsigned 32-bit number both keep their value in
    // the text.
    auto i = [](int64_t v) { return QString::number(v); };
    const TPen& pen = s.Pen();
    const TBrush& brush = s.Brush();
    const TFont& font = s.Font();
    QStringList out{
        QStringLiteral("class=") + s.ClassName(),
        QStringLiteral("Name=") + s.Name(),
        QStringLiteral("Tag=") + i(s.Tag()),
        QStringLiteral("Angle=") + num(s.Angle()),
        QStringLiteral("Pen=%1/%2/%3/%4").arg(pen.Color()).arg(int(pen.Style())).arg(pen.Width()).arg(int(pen.Mode())),
        QStringLiteral("Brush=%1/%2/%3")
            .arg(brush.Color())
            .arg(int(brush.Style()))
            .arg(brush.Bitmap() ? picture(brush.Bitmap()->Image()) : QStringLiteral("none")),
        QStringLiteral("Font=%1/%2/%3/%4/%5/%6")
            .arg(font.Name())
            .arg(font.Charset())
            .arg(font.Color())
            .arg(font.Height())
            .arg(int(font.Pitch()))
            .arg(font.Style()),
        QStringLiteral("Caption=") + s.Caption(),
        QStringLiteral("CaptionShow=") + b(s.CaptionShow()),
        QStringLiteral("ColorBegin=") + i(s.ColorBegin()),
        QStringLiteral("ColorEnd=") + i(s.ColorEnd()),
        QStringLiteral("DragEnable=") + b(s.DragEnable()),
        QStringLiteral("GradientStyle=") + i(int(s.GradientStyle())),
        QStringLiteral("HotShow=") + b(s.HotShow()),
        QStringLiteral("Info=") + s.Info(),
        QStringLiteral("IsFlipHorz=") + b(s.IsFlipHorz()),
        QStringLiteral("IsFlipVert=") + b(s.IsFlipVert()),
        QStringLiteral("Locked=") + b(s.Locked()),
        QStringLiteral("LogHeight=") + i(s.LogHeight()),
        QStringLiteral("LogUse=") + b(s.LogUse()),
        QStringLiteral("LogWidth=") + i(s.LogWidth()),
        QStringLiteral("MultiInfo=") + s.MultiInfo().join(QLatin1Char('|')),
        QStringLiteral("MultiInfoAlignment=") + i(int(s.MultiInfoAlignment())),
        QStringLiteral("PenStyleJoinType=") + i(int(s.PenStyleJoinType())),
        QStringLiteral("PenStyleEndCapType=") + i(int(s.PenStyleEndCapType())),
        QStringLiteral("ResizeEnable=") + b(s.ResizeEnable()),
        QStringLiteral("RotateEnable=") + b(s.RotateEnable()),
        QStringLiteral("Visible=") + b(s.Visible()),
        QStringLiteral("GradBmp=") + picture(s.GradBmp.Image()),
        QStringLiteral("CenterPoint=") + points({s.CenterPoint}),
        QStringLiteral("TextOutPoint=") + points({s.TextOutPoint}),
        QStringLiteral("ThePoints=") + points(s.ThePoints),
        QStringLiteral("LinkPoints=") + points(s.LinkPoints),
        QStringLiteral("ShapeId=") + i(s.ShapeId),
        QStringLiteral("ShapeNo=") + i(s.ShapeNo),
        QStringLiteral("LayerId=") + i(s.LayerId),
        QStringLiteral("ParentShapeNo=") + i(s.ParentShapeNo),
        QStringLiteral("ChildShapesNo=") + numbers(s.ChildShapesNo),
        QStringLiteral("LinkShapesNo=") + numbers(s.LinkShapesNo),
        QStringLiteral("SelectedHotId=") + i(s.SelectedHotId),
    };
    // One line per record, in stored order, so records that merely change places are reported.
    for (const TUserDataRecord& r : s.UserData().UserDataRecord())
        out << QStringLiteral("UserData=") + r.Key + QLatin1Char('=') + r.Value;
    // The cast gives null for other classes, which then add no such lines. Both ends are written
    // as shape number and point id.
    if (const auto* line = dynamic_cast<const TMyLinkLine*>(&s)) {
        out << QStringLiteral("Start=%1/%2").arg(line->StartSpNo()).arg(line->StartSpPtId())
            << QStringLiteral("End=%1/%2").arg(line->EndSpNo()).arg(line->EndSpPtId())
            << QStringLiteral("LinkLineDrawStyle=") + i(int(line->LinkLineDrawStyle()))
            << QStringLiteral("IsAutoMode=") + b(line->IsAutoMode) << QStringLiteral("R=") + i(line->R);
    }
    if (const auto* point = dynamic_cast<const TMyLinkPoint*>(&s))
        out << QStringLiteral("Size=") + i(point->Size());
    return out;
}

// Holds text alone and no pointers to shapes, so it stays valid after the drawing is edited or
// gone.
struct TDrawingSnapshot {
    QStringList Layers;
    std::vector<QStringList> Shapes;
};

// Shapes go in by list order, so an index in the snapshot is the shape's place in the drawing, and
// a mere change of order shows as a difference.
inline TDrawingSnapshot Snapshot(const TMyCAD& cad)
{
    TDrawingSnapshot snap;
    for (const LayerRec& l : cad.MyLayers())
        snap.Layers << QStringLiteral("%1/%2/%3").arg(l.LayerName).arg(l.LayerId).arg(l.Visible);
    for (const auto& s : cad.MyShapes())
        snap.Shapes.push_back(DescribeShape(*s));
    return snap;
}

// Empty when both are the same; else the first differences, one per line.
inline QString Differences(const TDrawingSnapshot& a, const TDrawingSnapshot& b, int limit = 12)
{
    QStringList out;
    if (a.Layers != b.Layers)
        out << QStringLiteral("layers: [%1] vs [%2]").arg(a.Layers.join(QLatin1Char(' ')), b.Layers.join(QLatin1Char(' ')));
    // Reported apart because the loop below stops at the shorter list and would miss shapes added
    // at the end.
    if (a.Shapes.size() != b.Shapes.size())
        out << QStringLiteral("shape count %1 vs %2").arg(a.Shapes.size()).arg(b.Shapes.size());
    // The limit is tested in both loops, and the lines for layers and count use it up too: with 12
    // and both of those present, ten field lines remain.
    for (size_t i = 0; i < std::min(a.Shapes.size(), b.Shapes.size()) && out.size() < limit; ++i) {
        const QStringList& x = a.Shapes[i];
        const QStringList& y = b.Shapes[i];
        // Runs to the longer list and takes a missing line as empty, so a user data record on one
        // side alone is still reported. The lines after it are then shifted and show up as
        // differences as well.
        for (qsizetype f = 0; f < std::max(x.size(), y.size()) && out.size() < limit; ++f) {
            const QString xf = f < x.size() ? x[f] : QString();
            const QString yf = f < y.size() ? y[f] : QString();
            if (xf != yf)
                out << QStringLiteral("shape %1: %2 vs %3").arg(i).arg(xf, yf);
        }
    }
    return out.join(QLatin1Char('\n'));
}

// A macro rather than a function, so that a failure names the line of the test that used it. The
// names are written out from the global namespace because the text is expanded wherever the test
// stands. The first argument is a snapshot taken earlier, the second the drawing itself, which is
// read at this moment.
#define EXPECT_SAME_DRAWING(before, cad) \
    EXPECT_EQ(::tarvok::testing::Differences(before, ::tarvok::testing::Snapshot(cad)).toStdString(), "")

} // namespace tarvok::testing
