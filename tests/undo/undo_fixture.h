// A sample drawing for undo and clipboard tests: a rectangle, a symbol holding a line, an
// ellipse and a nested group, two shapes joined by a connection line, and a shape on a
// hidden second layer. Every shape carries non-default values in every settable field.
#pragma once

#include "control/drawing_fixture.h"
#include "undo/drawing_compare.h"

#include "engine/shapes/link_points.h"

#include <memory>

namespace tarvok::testing {

// Every settable field gets a value derived from the seed, none of them a creation value.
inline void Decorate(TMyShape& s, int seed)
{
    s.SetTag(1000 + seed);
    s.Pen().SetColor(TColor(0x010203 * (seed + 1)));
    s.Pen().SetStyle(TPenStyle::psDash);
    s.Pen().SetWidth(2 + seed % 3);
    s.Pen().SetMode(TPenMode::pmNotXor);
    s.Brush().SetColor(TColor(0x030201 * (seed + 1)));
    s.Brush().SetStyle(TBrushStyle::bsCross);
    TBitmap24 pattern;
    pattern.SetSize(8, 8);
    pattern.Fill(0x00FF00);
    s.Brush().SetBitmap(std::make_shared<const TBitmap24>(pattern));
    s.Font().SetName(QStringLiteral("Courier New"));
    s.Font().SetHeight(-13 - seed);
    s.Font().SetStyle(fsBold | fsItalic);
    s.SetCaption(QStringLiteral("caption %1").arg(seed));
    s.SetCaptionShow(false);
    s.SetColorBegin(TColor(0x112233 + seed));
    s.SetColorEnd(TColor(0x445566 + seed));
    s.SetGradientStyle(TGradientStyle::gsRadialC);
    s.SetDragEnable(false);
    s.SetHotShow(false);
    s.SetInfo(QStringLiteral("info %1").arg(seed));
    s.SetLogHeight(20 + seed);
    s.SetLogUse(true);
    s.SetLogWidth(30 + seed);
    s.SetMultiInfo({QStringLiteral("line a%1").arg(seed), QStringLiteral("line b")});
    s.SetMultiInfoAlignment(TAlignment::taRightJustify);
    s.SetPenStyleJoinType(TPenStyleJoinType::psjtMITER);
    s.SetPenStyleEndCapType(TPenStyleEndCapType::psectFLAT);
    s.SetResizeEnable(false);
    s.SetRotateEnable(false);
    s.UserData().AddKeyandValue(QStringLiteral("Symbol"), QStringLiteral("X%1").arg(seed));
    s.UserData().AddKeyandValue(QStringLiteral("Opis"), QStringLiteral("opis"));
    s.TextOutPoint = {float(seed) + 0.25f, float(seed) * 2};
    s.CenterPoint = {float(seed) + 0.5f, 7.125f};
    s.GradBmp.SetSize(3, 2);
    s.GradBmp.Fill(0x123456);
    if (auto* line = dynamic_cast<TMyLinkLine*>(&s)) {
        line->IsAutoMode = false;
        line->R = 11;
    }
    if (auto* point = dynamic_cast<TMyLinkPoint*>(&s))
        point->SetSize(uint8_t(12 + seed));
}

struct Sample {
    Drawing d;
    int a = 0, c1 = 0, c2 = 0, c3 = 0, g2 = 0, g = 0, p1 = 0, p2 = 0, w = 0, b = 0;

    Sample()
    {
        TMyShape& sa = d.Add("TMyRectangle", {{0, 0}, {40, 0}, {40, 20}, {0, 20}});
        TMyShape& s1 = d.Add("TMyLine", {{100, 100}, {140, 120}});
        TMyShape& s2 = d.Add("TMyEllipse", {{100, 130}, {130, 130}, {130, 150}, {100, 150}});
        TMyShape& s3 = d.Add("TMyPolygon", {{150, 100}, {170, 100}, {160, 120}, {150, 100}});
        TMyShape& sg2 = d.Add("TMyGroup", {{150, 100}, {170, 100}, {170, 120}, {150, 120}});
        TMyShape& sg = d.Add("TMyCombine", {{100, 100}, {170, 100}, {170, 150}, {100, 150}});
        Drawing::Group(sg2, {&s3});
        Drawing::Group(sg, {&s1, &s2, &sg2});
        TMyShape& sp1 = d.AddWithLinkPoints(2, "TMyCombine");
        sp1.ThePoints = {{200, 0}, {220, 0}, {220, 20}, {200, 20}};
        TMyShape& sp2 = d.AddWithLinkPoints(1, "TMyLinkPoint");
        sp2.ThePoints = {{300, 0}, {308, 0}, {308, 8}, {300, 8}};
        TMyLinkLine& sw = d.Connect(&sp1, 1, &sp2, 0);
        d.cad.NewLayer(QStringLiteral("Second"), false);
        TMyShape& sb = d.Add("TMyRectangle", {{0, 300}, {10, 300}, {10, 310}, {0, 310}});
        d.cad.SetCurrentLayerId(0);
        // Parents first: a group hands its new style down, and the children keep their own.
        int seed = 0;
        for (TMyShape* s : {&sg, &sg2, &sa, &s1, &s2, &s3, &sp1, &sp2, static_cast<TMyShape*>(&sw), &sb})
            Decorate(*s, seed++);
        // The wire's ends sit on the link points it is attached to, as in a real drawing.
        sp1.LinkPoints = {{200, 10}, {220, 10}};
        sp2.LinkPoints = {{304, 4}};
        sw.ThePoints = {{220, 10}, {262, 10}, {262, 4}, {304, 4}};
        a = sa.ShapeId;
        c1 = s1.ShapeId;
        c2 = s2.ShapeId;
        c3 = s3.ShapeId;
        g2 = sg2.ShapeId;
        g = sg.ShapeId;
        p1 = sp1.ShapeId;
        p2 = sp2.ShapeId;
        w = sw.ShapeId;
        b = sb.ShapeId;
        d.CheckEveryStep();
    }
    // The operation before this one is painted and checked first.
    TMyCAD& cad()
    {
        d.host.Steps.Settle();
        return d.cad;
    }
    TMyShape& Id(int id) { return *d.cad.GetShapeByID(id); }
};

} // namespace tarvok::testing
