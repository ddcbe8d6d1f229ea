/*
 * Builds drawings with known values, turns drawings into lists of text lines, and writes raw bytes
 * in an older record layout, so that tests can compare what went into a file with what came out.
 * BuildSampleDrawing makes one shape of each class in RecordedClasses and passes it through
 * FillBase and then FillTail. DescribeDrawing lists the drawing's settings and calls DescribeShape
 * for each shape, and DiffLines compares two such lists. The running number k ties the builder
 * together: it varies the stored values and forms the names by which shapes are later found and
 * related.
 */
#include "file_fixture.h"

#include "engine/control/files/extended_float.h"
#include "engine/control/mycad.h"
#include "engine/shapes/arc.h"
#include "engine/shapes/lines.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/link_points.h"
#include "engine/shapes/picture.h"
#include "engine/shapes/rule_line.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/cp1250.h"

#include <bit>

namespace tarvok::testing {

// Compares floats by bit pattern, so a value that is merely close does not pass as equal. It also
// separates the two zeros: 0.0f gives "0" and -0.0f gives "80000000", though == calls them equal.
QString Bits(float v) { return QString::number(std::bit_cast<uint32_t>(v), 16); }

namespace {
QString pt(TMyPoint p) { return Bits(p.X) + QLatin1Char(',') + Bits(p.Y); }

// Keeps the stored order, so two lists with the same points in another order describe differently.
QString points(const TArrMyPoint& a)
{
    QStringList out;
    for (const TMyPoint& p : a)
        out << pt(p);
    return out.join(QLatin1Char(' '));
}

QString numbers(const TMyShapeNo& a)
{
    QStringList out;
    for (uint32_t n : a)
        out << QString::number(n);
    return out.join(QLatin1Char(' '));
}

QString userData(const TUserData& u)
{
    QStringList out;
    for (const TUserDataRecord& r : u.UserDataRecord())
        out << r.Key + QLatin1Char('=') + r.Value;
    return out.join(QLatin1Char('|'));
}

// Size and pixels (row padding left out).
QString image(const QImage& img)
{
    // The row loop copies width * depth / 8 bytes. A 24-bit picture five pixels wide gives 15
    // bytes a row, while QImage aligns each row to 16; the spare byte may hold anything and would
    // make equal pictures hash differently.
    QByteArray pixels;
    for (int y = 0; y < img.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * img.depth() / 8);
    // The hash keeps a description line short whatever the picture's size. Width and height stand
    // beside it because the joined rows alone do not tell a 2x3 picture from a 3x2 one.
    return QStringLiteral("%1x%2 #%3").arg(img.width()).arg(img.height()).arg(qHash(pixels));
}
} // namespace

// Gives one "field: value" line per property in a fixed order, so that two descriptions can be
// compared by position. The class blocks at the end are separate tests, not an else chain: a shape
// that passes several casts gets the lines of each. A property added here should also get a value
// in FillBase or FillTail, or the sample drawing will not exercise it.
QStringList DescribeShape(const TMyShape& s)
{
    QStringList d;
    auto add = [&d](const char* field, const QString& v) { d << QLatin1String(field) + QStringLiteral(": ") + v; };
    // Widening to int64_t lets one lambda print enums, flags, bytes and 32-bit numbers alike: a
    // uint8_t of 200 prints as "200", not as a character. Fractions would be cut off, which is why
    // the angle goes through Bits instead.
    auto num = [](auto v) { return QString::number(int64_t(v)); };
    add("class", s.ClassName());
    add("Name", s.Name());
    add("ShapeId", num(s.ShapeId));
    add("ShapeNo", num(s.ShapeNo));
    add("LayerId", num(s.LayerId));
    add("ParentShapeNo", num(s.ParentShapeNo));
    add("ChildShapesNo", numbers(s.ChildShapesNo));
    add("LinkShapesNo", numbers(s.LinkShapesNo));
    add("ThePoints", points(s.ThePoints));
    add("LinkPoints", points(s.LinkPoints));
    add("TextOutPoint", pt(s.TextOutPoint));
    add("CenterPoint", pt(s.CenterPoint));
    add("Tag", num(s.Tag()));
    add("Angle", Bits(s.Angle()));
    // A brush without a bitmap holds a null pointer, so it is tested before its image is read.
    add("brush bitmap", s.Brush().Bitmap() ? image(s.Brush().Bitmap()->Image()) : QStringLiteral("none"));
    add("brush colour", num(s.Brush().Color()));
    add("brush style", num(s.Brush().Style()));
    add("Caption", s.Caption());
    add("ColorBegin", num(s.ColorBegin()));
    add("ColorEnd", num(s.ColorEnd()));
    add("font name", s.Font().Name());
    add("font charset", num(s.Font().Charset()));
    add("font colour", num(s.Font().Color()));
    add("font height", num(s.Font().Height()));
    add("font pitch", num(s.Font().Pitch()));
    add("font style", num(s.Font().Style()));
    add("GradientStyle", num(s.GradientStyle()));
    add("Info", s.Info());
    add("pen colour", num(s.Pen().Color()));
    add("pen mode", num(s.Pen().Mode()));
    add("pen style", num(s.Pen().Style()));
    add("pen width", num(s.Pen().Width()));
    add("UserData", userData(s.UserData()));
    add("IsFlipHorz", num(s.IsFlipHorz()));
    add("IsFlipVert", num(s.IsFlipVert()));
    add("Visible", num(s.Visible()));
    add("MultiInfo", s.MultiInfo().join(QLatin1Char('|')));
    add("MultiInfoAlignment", num(s.MultiInfoAlignment()));
    add("LogHeight", num(s.LogHeight()));
    add("LogUse", num(s.LogUse()));
    add("LogWidth", num(s.LogWidth()));
    add("Locked", num(s.Locked()));
    add("PenStyleEndCapType", num(s.PenStyleEndCapType()));
    add("PenStyleJoinType", num(s.PenStyleJoinType()));
    add("HotShow", num(s.HotShow()));
    add("ResizeEnable", num(s.ResizeEnable()));
    add("RotateEnable", num(s.RotateEnable()));
    if (const auto* line = dynamic_cast<const TMyLine*>(&s)) {
        add("ArrowAngle", num(line->ArrowAngle()));
        add("ArrowLength", num(line->ArrowLength()));
        add("ArrowOffset", num(line->ArrowOffset()));
        add("ArrowStyle", num(line->ArrowStyle()));
    }
    if (const auto* rule = dynamic_cast<const TMyRuleLine*>(&s)) {
        add("ShowUserInfo", num(rule->ShowUserInfo()));
        add("TickStyle", num(rule->TickStyle()));
        add("UserInfo", rule->UserInfo());
    }
    if (const auto* link = dynamic_cast<const TMyLinkLine*>(&s)) {
        add("start", num(link->StartSpNo()) + QLatin1Char('/') + num(link->StartSpPtId()));
        add("end", num(link->EndSpNo()) + QLatin1Char('/') + num(link->EndSpPtId()));
        add("LinkLineDrawStyle", num(link->LinkLineDrawStyle()));
    }
    if (const auto* point = dynamic_cast<const TMyLinkPoint*>(&s))
        add("Size", num(point->Size()));
    if (const auto* arc = dynamic_cast<const TMyElliArc*>(&s)) {
        add("ArcMode", num(arc->ArcMode()));
        add("ArcStyle", num(arc->ArcStyle()));
    }
    if (const auto* text = dynamic_cast<const TMyText*>(&s)) {
        add("IsBorder", num(text->IsBorder()));
        add("IsSolid", num(text->IsSolid()));
        add("Lines", text->Lines().join(QLatin1Char('|')));
        // The joined text cannot tell an empty list from a list holding one empty string, since
        // both join to nothing. The count separates them: 0 against 1.
        add("line count", num(text->Lines().size()));
        add("VAlignment", num(text->VAlignment()));
        add("HAlignment", num(text->HAlignment()));
        add("WordWrap", num(text->WordWrap()));
    }
    if (const auto* picture = dynamic_cast<const TMyImage*>(&s)) {
        add("Bitmap", picture->Bitmap().Empty() ? QStringLiteral("none") : image(picture->Bitmap().Image()));
        add("Brightness", num(picture->Brightness()));
        add("Contrast", num(picture->Contrast()));
        add("Transparent", num(picture->Transparent()));
        add("Border", num(picture->Border()));
        add("GrayScale", num(picture->GrayScale()));
        add("stored TransparentColor", num(picture->FTransparentColor));
        add("TransparentMode", num(picture->TransparentMode()));
    }
    return d;
}

// Settings and layers come first, then the shapes in their stored order. The lines carry no index,
// so a shape missing from one drawing shifts all the lines behind it, and the first difference is
// the one to look at.
QStringList DescribeDrawing(const TMyCAD& cad)
{
    QStringList d;
    d << QStringLiteral("ColorOfBackGround %1").arg(cad.ColorOfBackGround());
    d << QStringLiteral("pixels %1 x %2").arg(cad.PixelWidth()).arg(cad.PixelHeight());
    d << QStringLiteral("TheUNIT %1").arg(int(cad.TheUNIT()));
    d << QStringLiteral("BkBitmap ") + (cad.BkBitmap().Empty() ? QStringLiteral("none") : image(cad.BkBitmap().Image()));
    d << QStringLiteral("BkBitmapMode %1").arg(int(cad.BkBitmapMode()));
    // Seventeen significant digits are enough to tell any two different doubles apart; the default
    // of six would hide small losses.
    d << QStringLiteral("Ratio %1").arg(cad.Ratio(), 0, 'g', 17);
    d << QStringLiteral("Tag %1").arg(cad.Tag);
    d << QStringLiteral("UserData ") + userData(cad.UserData());
    for (const LayerRec& l : cad.MyLayers())
        d << QStringLiteral("layer %1 %2 %3").arg(l.LayerName).arg(l.LayerId).arg(l.Visible);
    d << QStringLiteral("CurrentLayerId %1").arg(cad.CurrentLayerId());
    d << QStringLiteral("NextLayerId %1").arg(cad.NextLayerId());
    // The counters for the next ids are compared too: a drawing could match in every shape and
    // still number the next one differently.
    d << QStringLiteral("NextShapeId %1").arg(cad.NextShapeId);
    for (const auto& s : cad.MyShapes())
        d << DescribeShape(*s);
    return d;
}

// Gives a shape base values that depend on k, so that values swapped between two shapes show up.
// With k = 2 the name is Obiekt_2, the tag 1002 and the pen width 5. Points the shape already had
// are discarded.
void FillBase(TMyShape& s, int k)
{
    s.SetName(QStringLiteral("Obiekt_%1").arg(k));
    s.SetTag(1000 + k);
    // Mirrored, turned and locked while the shape has no points, so that only the stored
    // values change (flip first: it turns a non-zero angle).
    s.ThePoints.clear();
    s.LinkPoints.clear();
    s.SetIsFlipHorz(true);
    s.SetIsFlipVert(true);
    s.SetAngle(0.3f + 0.01f * float(k));
    s.SetLocked(true);
    // Coordinates that a detour through text or integers would spoil: 0.1 and 17/3 have no exact
    // binary form, 3.4e7 lies above 2^24, where neighbouring floats are more than one apart, and
    // -0.0 loses its sign if rebuilt from an integer.
    s.ThePoints = {{0.1f + float(k), -2.75f}, {1e-3f, 3.4e7f}, {-0.0f, 17.0f / 3.0f}};
    // Two link points are needed: BuildSampleDrawing attaches its link line to point 1 of one
    // shape and point 0 of another.
    s.LinkPoints = {{0.3f, 0.7f}, {float(k), -1.5f}};
    s.TextOutPoint = {12.125f, -0.2f};
    s.CenterPoint = s.ComputeCenterPoint(4);
    // Plain assignments as a loaded record makes them: nothing turns or mirrors here.
    TBrush brush;
    brush.SetColor(TColor(0x00123456 + k));
    brush.SetStyle(TBrushStyle::bsDiagCross);
    s.SetBrush(brush);
    s.SetCaption(QStringLiteral("Podpis zażółć %1").arg(k));
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetCharset(EASTEUROPE_CHARSET);
    font.SetColor(clRed);
    font.SetHeight(-14);   // no whole point size gives it at 96 pixels per inch
    font.SetPitch(TFontPitch::fpFixed);
    font.SetStyle(fsBold | fsUnderline);
    s.SetFont(font);
    TPen pen;
    pen.SetColor(clNavy);
    pen.SetMode(TPenMode::pmXor);
    pen.SetStyle(TPenStyle::psDashDot);
    pen.SetWidth(3 + k);
    s.SetPen(pen);
    s.SetInfo(QStringLiteral("Gniazdo %1").arg(k));
    s.UserData().AddKeyandValue(QStringLiteral("Symbol"), QStringLiteral("G%1").arg(k));
    s.UserData().AddKeyandValue(QStringLiteral("Opis"), QStringLiteral("Łazienka"));
    s.SetMultiInfo({QStringLiteral("pierwsza"), QStringLiteral("druga %1").arg(k)});
    s.SetMultiInfoAlignment(TAlignment::taRightJustify);
    s.SetLogHeight(21 + k);
    s.SetLogUse(true);
    s.SetLogWidth(31 + k);
    s.SetPenStyleEndCapType(TPenStyleEndCapType::psectFLAT);
    s.SetPenStyleJoinType(TPenStyleJoinType::psjtMITER);
    s.SetHotShow(false);
    s.SetResizeEnable(false);
    s.SetRotateEnable(false);
    s.SetVisible(false);
}

// Sets the values that belong to particular classes, matching the class blocks of DescribeShape. A
// shape that passes none of the casts is left as it was.
void FillTail(TMyShape& s, int k)
{
    if (auto* line = dynamic_cast<TMyLine*>(&s)) {
        line->SetArrowAngle(-25 - k);
        // The cast keeps the length in one byte: 200 + k fits up to k = 55, and 56 would wrap to
        // 0. The sample drawing goes no further than k = 16.
        line->SetArrowLength(uint8_t(200 + k));
        line->SetArrowOffset(7);
        line->SetArrowStyle(TArrowStyle::ADouble);
    }
    if (auto* rule = dynamic_cast<TMyRuleLine*>(&s)) {
        rule->SetShowUserInfo(true);
        rule->SetTickStyle(TTickStyle::tsNone);
        rule->SetUserInfo(QStringLiteral("długość %1").arg(k));
    }
    if (auto* link = dynamic_cast<TMyLinkLine*>(&s))
        link->SetStoredLinkLineDrawStyle(TLinkLineDrawStyle::lldsFree);
    if (auto* point = dynamic_cast<TMyLinkPoint*>(&s))
        point->SetSize(uint8_t(13 + k));
    if (auto* arc = dynamic_cast<TMyElliArc*>(&s)) {
        arc->SetArcMode(TArcMode::amEllipse);
        arc->SetArcStyle(TArcStyle::asSector);
    }
    if (auto* text = dynamic_cast<TMyText*>(&s)) {
        text->SetIsBorder(true);
        text->SetIsSolid(false);
        // The empty string in the middle checks that a blank line keeps its place between two
        // filled ones; the others carry letters outside ASCII.
        text->SetLines({QStringLiteral("Rozdzielnica %1").arg(k), QString(), QStringLiteral("Zażółć gęślą jaźń")});
        text->SetVAlignment(TVAlignment::vaBottom);
        text->SetHAlignment(TAlignment::taLeftJustify);
        text->SetWordWrap(true);
    }
    if (auto* picture = dynamic_cast<TMyImage*>(&s)) {
        // The fields themselves: the bitmap setter would move the filled corners.
        picture->FBitmap = SamplePicture(k);
        picture->SetBrightness(-40 - k);
        picture->SetContrast(255);
        picture->SetTransparent(true);
        picture->SetBorder(true);
        picture->SetGrayScale(true);
        picture->SetTransparentColor(clLime);
    }
}

// A small picture whose pixels all differ, so that swapped rows, columns or colour bytes change
// it. Five pixels of three bytes make a 15-byte row, which is not a multiple of four and so brings
// row padding into play.
TBitmap24 SamplePicture(int k)
{
    TBitmap24 b;
    b.SetSize(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // The first byte follows x and k, the second y, the third both. For x = 2, y = 1, k =
            // 3 the pixel is 103, 80, 21.
            uint8_t* p = b.ScanLine(y) + 3 * x;
            p[0] = uint8_t(50 * x + k);
            p[1] = uint8_t(80 * y);
            p[2] = uint8_t(7 * (x + y));
        }
    return b;
}

// The order matters: a class's position becomes its k in BuildSampleDrawing, which looks shapes up
// as Obiekt_0, Obiekt_11 and so on. Moving or inserting an entry before the group at 13 means
// changing those names too. The list is built on the first call and the reference stays valid
// afterwards.
const QStringList& RecordedClasses()
{
    static const QStringList names = {
        QStringLiteral("TMyRectangle"), QStringLiteral("TMyLinkPoint"), QStringLiteral("TMyLineLinkLine"),
        QStringLiteral("TMyEllipse"),   QStringLiteral("TMyLine"),      QStringLiteral("TMyFreeLine"),
        QStringLiteral("TMyRuleLine"),  QStringLiteral("TMyPolyLine"),  QStringLiteral("TMyPolygon"),
        QStringLiteral("TMyPolyBezier"), QStringLiteral("TMyElliArc"),  QStringLiteral("TMyLinkLine"),
        QStringLiteral("TMyCombine"),   QStringLiteral("TMyGroup"),     QStringLiteral("TMyBLine"),
        QStringLiteral("TMyText"),      QStringLiteral("TMyImage"),
    };
    return names;
}

// Expects a fresh drawing, since it adds layers and shapes without removing any. All shapes are
// made before the relations are set, because these store shape numbers that must exist by then.
void BuildSampleDrawing(TMyCAD& cad)
{
    cad.SetLayerNameByID(QStringLiteral("Podstawa"), 0);
    cad.NewLayer(QStringLiteral("Oświetlenie"), false);
    cad.NewLayer(QStringLiteral("Gniazda"), true);
    cad.SetCurrentLayerId(1);
    cad.SetPageStyle(TPageStyle::A3);
    cad.SetColorOfBackGround(clBtnFace);   // a system colour keeps its raw value
    cad.SetTheUNIT(TUnits::cm);
    cad.SetRatio(2.5);
    cad.SetBkBitmapMode(TBkBitmapMode::Tiled);
    cad.Tag = -77;
    TBitmap24 bk;
    bk.SetSize(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            uint8_t* p = bk.ScanLine(y) + 3 * x;
            p[0] = uint8_t(40 * x + y);
            p[1] = uint8_t(70 * y);
            p[2] = 9;
        }
    }
    cad.SetBkBitmap(bk);
    cad.UserData().AddKeyandValue(QStringLiteral("Projekt"), QStringLiteral("Dom jednorodzinny"));
    cad.UserData().AddKeyandValue(QStringLiteral("Rewizja"), QStringLiteral("3"));

    int k = 0;
    for (const QString& cls : RecordedClasses()) {
        TMyShape* s = cad.CreateAddShapeByName(cls, nullptr);
        FillBase(*s, k);
        FillTail(*s, k);
        // Spreads the shapes over layers 0, 1 and 2: the link line with k = 11 goes to layer 2.
        s->LayerId = k % 3;
        ++k;
    }
    // Relations: the group holds the rectangle and the ellipse; a line joins the link
    // point's link point 1 to the junction's.
    TMyShape* group = cad.GetShapeByName(QStringLiteral("Obiekt_13"));
    for (const char* child : {"Obiekt_0", "Obiekt_3"}) {
        TMyShape* c = cad.GetShapeByName(QLatin1String(child));
        // The relation is held on both sides, the parent's number in the child and the child's
        // number in the parent. Setting just one would leave the two disagreeing.
        c->ParentShapeNo = group->ShapeNo;
        group->ChildShapesNo.push_back(uint32_t(c->ShapeNo));
    }
    // The static cast is unchecked and relies on Obiekt_11 being the TMyLinkLine, as the order in
    // RecordedClasses makes it.
    auto* line = static_cast<TMyLinkLine*>(cad.GetShapeByName(QStringLiteral("Obiekt_11")));
    TMyShape* from = cad.GetShapeByName(QStringLiteral("Obiekt_1"));
    TMyShape* to = cad.GetShapeByName(QStringLiteral("Obiekt_2"));
    line->SetStart(from->ShapeNo, 1);
    line->SetEnd(to->ShapeNo, 0);
    // The line names the shapes at its ends, and each of those shapes lists the line in return;
    // both directions have to be kept in step.
    from->AddLinkShapeNo(uint32_t(line->ShapeNo));
    to->AddLinkShapeNo(uint32_t(line->ShapeNo));
    // A brush bitmap on one shape (its brush colour and style are then not stored).
    TBitmap24 pattern;
    pattern.SetSize(3, 2);
    pattern.Fill(0x00A0B0C0);
    // One changed byte in the second row breaks the even fill, so exchanged rows would show in the
    // hash.
    pattern.ScanLine(1)[0] = 1;
    TBrush brush;
    brush.SetBitmap(std::make_shared<const TBitmap24>(pattern));
    cad.GetShapeByName(QStringLiteral("Obiekt_4"))->SetBrush(brush);
}

// Returns an empty string when the lists are equal, otherwise one entry per differing line,
// numbered from 0.
std::string DiffLines(const QStringList& actual, const QStringList& expected)
{
    std::string out;
    const qsizetype n = std::max(actual.size(), expected.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString a = actual.value(i, QStringLiteral("<none>"));
        const QString e = expected.value(i, QStringLiteral("<none>"));
        if (a != e)
            out += "line " + std::to_string(i) + ": " + a.toStdString() + "  (expected " + e.toStdString() + ")\n";
    }
    return out;
}

// A failed save marks the test as failed but does not stop it, so the caller goes on with whatever
// bytes were written. ASSERT_TRUE cannot be used here, as it needs a function returning void.
QByteArray SaveBytes(TMyCAD& cad)
{
    QByteArray bytes;
    EXPECT_TRUE(cad.SaveToStream(bytes)) << cad.FileError().toStdString();
    return bytes;
}

// The field widths 64, 64, 16, 10 and 64 add up to 218. The tag is the one part that callers
// choose.
QByteArray Header(const QByteArray& tag)
{
    TBytes b;
    b.fixed("Quillon Workpiece", 64).fixed("some engine", 64).fixed(tag, 16).fixed("20091209", 10).fixed("", 64);
    return b.data;
}

// Writes one base record field by field; the call order is the byte order, so nothing may be
// moved. The flags in L switch whole groups of fields on or off, and each group that is left out
// brings the next one forward.
QByteArray OldBaseRecord(const TOldLayout& L)
{
    TBytes b;
    // For any other kind of coordinates nothing is written. The counts before the points are
    // written regardless, so such a record still announces two points and one link point but holds
    // no bytes for them.
    auto coord = [&b](TFixtureCoords c, double v) {
        if (c == TFixtureCoords::Extended)
            b.ext(v);
        else if (c == TFixtureCoords::Single)
            b.f32(float(v));
    };
    b.text("Stary").i32(7).i32(0).i32(0).i32(-1);
    b.i32(0).i32(0);   // no children, no attached lines
    b.i32(2);
    coord(L.points, 1.5);
    coord(L.points, -2.25);
    coord(L.points, 3);
    coord(L.points, 4);
    b.i32(1);
    coord(L.points, 0.5);
    coord(L.points, 0.5);
    coord(L.textOut, 10.5);
    coord(L.textOut, 20.25);
    if (L.tagAndAngle) {
        b.i32(42);
        // The angle takes the number format of the text position, not that of the points, and the
        // two may differ in one layout.
        coord(L.textOut, 0.75);
    }
    b.i64(0).i32(0x0000FF00).u8(2);                     // no brush picture, colour, style
    b.text("Opis").i32(0x111111).i32(0x222222);
    b.text("Arial").u8(238).i32(0x333333).i32(-13).i32(10).u8(1).i32(96).u8(2);
    if (L.reservedWords)
        b.i32(int32_t(0xDEADBEEF)).i32(-1);
    b.u8(9);                                             // gsLinearH
    if (L.reservedBytes)
        b.u8(0xAA).u8(0xBB);
    b.text("Informacja").i32(0x444444).u8(14).u8(1).i32(2);
    // A count of one, then key and value. The value is converted first because it has letters
    // outside ASCII: in code page 1250 its seven letters take seven bytes, in UTF-8 they would
    // take nine.
    if (L.userData)
        b.i32(1).text("Klucz").text(ToCp1250(u"Wartość"));
    if (L.flips)
        b.u8(1).u8(0).u8(0);
    if (L.multiInfo)
        b.i32(1).text("linia").u8(0);
    if (L.logAndLock)
        b.i32(5).u8(1).i32(6).u8(1);
    if (L.penAndRights)
        b.u8(2).u8(1).u8(0).u8(0).u8(0);
    return b.data;
}

} // namespace tarvok::testing
