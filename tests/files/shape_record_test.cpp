// Shape records: every class written and read back field for field, the fields each
// version tag holds (fixtures built byte by byte in the old layouts), the brush picture,
// and a class the records do not know.
#include "file_fixture.h"

#include "engine/control/files/byte_stream.h"
#include "engine/control/files/records/picture_record.h"
#include "engine/control/files/records/record_layout.h"
#include "engine/control/files/records/text_record.h"
#include "engine/control/mycad.h"
#include "engine/shapes/link_line.h"
#include "engine/shapes/rule_line.h"
#include "platform/gdi/cp1250.h"

using namespace tarvok;
using namespace tarvok::testing;

namespace {
// The bytes start with the base record: SaveToStream does not write the class name, which in a
// saved drawing stands before the record as 16 characters. A failed save is reported here, but
// whatever was written is still returned, so the calling test goes on with it.
QByteArray recordOf(const TMyShape& s)
{
    QByteArray out;
    TByteWriter w(out);
    EXPECT_TRUE(s.SaveToStream(w)) << w.Error().toStdString();
    return out;
}

// Reads a record with the layout of `tag` into a new shape of the class; the reader must
// end exactly at `end` (the fixtures put a sentinel after the record).
std::unique_ptr<TMyShape> readRecord(TMyCAD& cad, const QString& cls, const QByteArray& bytes, const char* tag,
                                     size_t* end = nullptr)
{
    // The record does not say what class it belongs to, so the caller has to name the class it was
    // written from.
    auto shape = cad.CreateShapeByClassName(cls);
    TByteReader r(bytes);
    // The layout decides which fields LoadFromStream expects, so it must be set before the load.
    // An unlisted tag gives null here, and the load then fails with an error instead of falling
    // back to another layout.
    r.Layout = FindRecordLayout(QString::fromLatin1(tag));
    EXPECT_TRUE(shape->LoadFromStream(r)) << tag << ": " << r.Error().toStdString();
    // A caller that passes `end` compares the position itself and may have bytes after the record.
    // Without it the record has to use up the whole input.
    if (end)
        *end = r.Pos();
    else
        EXPECT_EQ(r.Remaining(), 0u) << tag;
    return shape;
}
} // namespace

// Each class makes one round trip: fill, write, read into a shape of a second drawing, then
// compare the two descriptions line by line. Because k grows with each class, the filled values
// differ from one class to the next.
TEST(ShapeRecord, EveryClassKeepsEveryFieldThroughTheCurrentLayout)
{
    TMyCAD source;
    TMyCAD target;
    target.SetIsLoading(true);
    int k = 0;
    for (const QString& cls : RecordedClasses()) {
        TMyShape* s = source.CreateAddShapeByName(cls, nullptr);
        FillBase(*s, k);
        FillTail(*s, k);
        // Relations are plain numbers in a record; the drawing checks them.
        s->ChildShapesNo = {3, 1};
        s->LinkShapesNo = {9};
        s->ParentShapeNo = 4;
        s->LayerId = 2;
        ++k;
        auto back = readRecord(target, cls, recordOf(*s), kCurrentVersionTag);
        back->CenterPoint = back->ComputeCenterPoint(4);   // the drawing reader's step
        EXPECT_EQ(DiffLines(DescribeShape(*back), DescribeShape(*s)), "") << cls.toStdString();
    }
}

TEST(ShapeRecord, ADimensionLineStoresTheLineTailBeforeItsOwnFields)
{
    TMyCAD cad;
    auto line = cad.CreateShapeByClassName(QStringLiteral("TMyLine"));
    auto rule = cad.CreateShapeByClassName(QStringLiteral("TMyRuleLine"));
    // Both shapes are filled with the same k, so the fields they share come out as the same bytes.
    // What is left after that common start is the dimension line's own part.
    for (TMyShape* s : {line.get(), rule.get()}) {
        FillBase(*s, 1);
        FillTail(*s, 1);
    }
    const QByteArray lineBytes = recordOf(*line);
    const QByteArray ruleBytes = recordOf(*rule);
    // This has to be an ASSERT: cutting the rule line's bytes at the plain line's length means
    // nothing unless the first is a prefix of the second.
    ASSERT_TRUE(ruleBytes.startsWith(lineBytes));
    TBytes own;
    // The text is compared in the code page, where each Polish letter takes one byte: "długość 1"
    // is 9 bytes there and would be 12 in UTF-8.
    own.u8(1).u8(1).text(ToCp1250(u"długość 1"));
    EXPECT_EQ(ruleBytes.mid(lineBytes.size()), own.data);
}

TEST(ShapeRecord, ABrushPictureComesBackWhateverColourAndStyleTheRecordHolds)
{
    TMyCAD cad;
    TMyShape* s = cad.CreateAddShapeByName(QStringLiteral("TMyRectangle"), nullptr);
    TBitmap24 pattern;
    pattern.SetSize(4, 3);
    pattern.Fill(0x00336699);
    // One odd byte in an otherwise plain picture makes its position count. Byte 5 of a row belongs
    // to the second pixel (bytes 3 to 5), so rows read back in the wrong order or shifted would
    // compare unequal.
    pattern.ScanLine(2)[5] = 0xEE;
    TBrush brush;
    brush.SetColor(clRed);
    brush.SetStyle(TBrushStyle::bsCross);
    brush.SetBitmap(std::make_shared<const TBitmap24>(pattern));
    s->SetBrush(brush);
    auto back = readRecord(cad, s->ClassName(), recordOf(*s), kCurrentVersionTag);
    // The next line dereferences the picture pointer, so a missing picture must end the test here.
    ASSERT_TRUE(back->Brush().Bitmap());
    EXPECT_TRUE(*back->Brush().Bitmap() == pattern);
    // The expected colour and style are those of a newly created rectangle, not the clRed and
    // bsCross set above: a brush that comes back with a picture does not bring those two along.
    const TBrush fresh = cad.CreateShapeByClassName(QStringLiteral("TMyRectangle"))->Brush();
    EXPECT_EQ(back->Brush().Color(), fresh.Color());
    EXPECT_EQ(back->Brush().Style(), fresh.Style());
}

// The fields each tag holds, read off the format's table: coordinates, Tag and Angle,
// reserved words after the font, two extra bytes after the gradient style, then the
// groups that later versions added.
TEST(ShapeRecord, EachVersionTagReadsExactlyItsFields)
{
    using C = TFixtureCoords;
    // clang-format off
    const TOldLayout rows[] = {
        // tag     points       text out     tag+a  resW   resB   udata  flips  minfo  log    pen
        {"XP.2", C::None,     C::Extended, false, true,  true,  false, false, false, false, false},
        {"XP.3", C::Extended, C::Extended, true,  true,  true,  false, false, false, false, false},
        {"XP.4", C::Extended, C::Extended, true,  true,  true,  false, false, false, false, false},
        {"XP.5", C::Extended, C::Extended, true,  true,  true,  false, false, false, false, false},
        {"XP.6", C::Single,   C::Single,   true,  true,  false, false, false, false, false, false},
        {"XP.7", C::Single,   C::Single,   true,  false, false, false, false, false, false, false},
        {"XP.8", C::Single,   C::Single,   true,  true,  false, true,  false, false, false, false},
        {"XP.9", C::Single,   C::Single,   true,  true,  false, true,  true,  false, false, false},
        {"XP.a", C::Single,   C::Single,   true,  true,  false, true,  true,  false, false, false},
        {"XP.e", C::Single,   C::Single,   true,  true,  false, true,  true,  true,  false, false},
        {"XP.h", C::Single,   C::Single,   true,  true,  false, true,  true,  true,  true,  false},
        {"XP.i", C::Single,   C::Single,   true,  true,  false, true,  true,  true,  true,  false},
        {"XP.j", C::Single,   C::Single,   true,  true,  false, true,  true,  true,  true,  true },
    };
    // clang-format on
    TMyCAD cad;
    cad.SetIsLoading(true);
    // An untouched shape supplies the expected values of fields a tag lacks, so the checks below
    // need not repeat the constructor's defaults.
    const auto fresh = cad.CreateShapeByClassName(QStringLiteral("TMyRectangle"));
    for (const TOldLayout& row : rows) {
        SCOPED_TRACE(row.tag);
        const QByteArray record = OldBaseRecord(row);
        size_t end = 0;
        auto s = readRecord(cad, QStringLiteral("TMyRectangle"), record + "SENTINEL", row.tag, &end);
        // The sentinel gives the reader bytes to run into. A layout that takes one field too many
        // then ends past the record's size, and one that skips a field ends short of it, even if
        // every value checked below happens to match.
        EXPECT_EQ(end, size_t(record.size()));
        EXPECT_EQ(s->Name(), QStringLiteral("Stary"));
        EXPECT_EQ(s->ShapeId, 7);
        // A tag without stored point coordinates still yields two points and one link point, all
        // at the origin. The text-out point has its own column, since "XP.2" stores it although it
        // has no point coordinates.
        const TArrMyPoint points = row.points == C::None ? TArrMyPoint{{0, 0}, {0, 0}} : TArrMyPoint{{1.5f, -2.25f}, {3, 4}};
        const TArrMyPoint links = row.points == C::None ? TArrMyPoint{{0, 0}} : TArrMyPoint{{0.5f, 0.5f}};
        EXPECT_EQ(s->ThePoints, points);
        EXPECT_EQ(s->LinkPoints, links);
        // The coordinates and the angle are fractions that binary floats hold exactly, such as
        // 20.25 and 0.75. Both encodings therefore give the same float, and plain equality is
        // enough.
        EXPECT_EQ(s->TextOutPoint, (TMyPoint{10.5f, 20.25f}));
        EXPECT_EQ(s->Tag(), row.tagAndAngle ? 42 : 0);
        EXPECT_EQ(s->Angle(), row.tagAndAngle ? 0.75f : 0.0f);
        EXPECT_EQ(s->Brush().Color(), 0x0000FF00);
        EXPECT_EQ(s->Brush().Style(), TBrushStyle::bsHorizontal);
        EXPECT_EQ(s->Font().Name(), QStringLiteral("Arial"));
        EXPECT_EQ(s->Font().Height(), -13);
        EXPECT_EQ(s->Font().Style(), fsItalic);
        EXPECT_EQ(s->GradientStyle(), TGradientStyle::gsLinearH);
        EXPECT_EQ(s->Info(), QStringLiteral("Informacja"));
        EXPECT_EQ(s->Pen().Mode(), TPenMode::pmXor);
        EXPECT_EQ(s->Pen().Width(), 2);
        EXPECT_EQ(s->UserData().GetValueByKey(QStringLiteral("Klucz")), row.userData ? QStringLiteral("Wartość") : QString());
        EXPECT_EQ(s->IsFlipHorz(), row.flips);
        // The flips group also carries visibility, and the fixture stores it as off. A shape whose
        // tag has the group is therefore hidden, and one without it stays visible.
        EXPECT_EQ(s->Visible(), !row.flips);
        EXPECT_EQ(s->MultiInfo(), row.multiInfo ? QStringList{QStringLiteral("linia")} : QStringList{});
        EXPECT_EQ(s->MultiInfoAlignment(), row.multiInfo ? TAlignment::taLeftJustify : fresh->MultiInfoAlignment());
        EXPECT_EQ(s->LogHeight(), row.logAndLock ? 5 : 10);
        EXPECT_EQ(s->Locked(), row.logAndLock);
        EXPECT_EQ(s->PenStyleEndCapType(), row.penAndRights ? TPenStyleEndCapType::psectFLAT : fresh->PenStyleEndCapType());
        EXPECT_EQ(s->PenStyleJoinType(), row.penAndRights ? TPenStyleJoinType::psjtBEVEL : fresh->PenStyleJoinType());
        EXPECT_EQ(s->HotShow(), row.penAndRights ? false : fresh->HotShow());
    }
}

TEST(ShapeRecord, TheConnectionLineDrawStyleByteStartsWithXP5)
{
    const TOldLayout xp4 = {"XP.4", TFixtureCoords::Extended, TFixtureCoords::Extended, true, true, true,
                            false, false, false, false, false};
    TOldLayout xp5 = xp4;
    xp5.tag = "XP.5";
    TMyCAD cad;
    // The drawing's style is set to a value other than the one the "XP.5" tail stores. The line
    // read as "XP.4" must end up with the drawing's lldsHV, the other with lldsFree from its own
    // byte, so the two sources cannot be confused.
    cad.SetLinkLineDrawStyle(TLinkLineDrawStyle::lldsHV);
    // A braced list needs a single element type, and xp5 is not const, so its address is cast to
    // match that of xp4. The list holds pointers to the originals, which is why comparing
    // addresses tells the rows apart.
    for (const TOldLayout* row : {&xp4, static_cast<const TOldLayout*>(&xp5)}) {
        const bool hasStyle = row == &xp5;
        TBytes tail;
        // These fields take 4 + 3 + 16 = 23 bytes, and the style byte makes 24 for "XP.5". The 4
        // that EndSpNo must return is the third of the four closing integers, so a shift earlier
        // in the tail would show there.
        tail.i32(15).u8(20).u8(3).u8(2).i32(-1).i32(-1).i32(4).i32(0);
        if (hasStyle)
            tail.u8(1);
        const QByteArray record = OldBaseRecord(*row) + tail.data;
        size_t end = 0;
        auto s = readRecord(cad, QStringLiteral("TMyLinkLine"), record + "SENTINEL", row->tag, &end);
        const auto& line = static_cast<const TMyLinkLine&>(*s);
        EXPECT_EQ(end, size_t(record.size())) << row->tag;
        EXPECT_EQ(line.ArrowAngle(), 15);
        EXPECT_EQ(line.ArrowStyle(), TArrowStyle::ARight);
        EXPECT_EQ(line.EndSpNo(), 4);
        EXPECT_EQ(line.LinkLineDrawStyle(), hasStyle ? TLinkLineDrawStyle::lldsFree : TLinkLineDrawStyle::lldsHV);
    }
}

TEST(ShapeRecord, TextAndPictureTailsFollowTheirVersions)
{
    // A text tail of "XP.9" ends after IsSolid; from "XP.a" on it holds the lines.
    TTextTail text;
    text.IsBorder = true;
    text.IsSolid = false;
    text.Lines = {QStringLiteral("Rozdzielnica"), QStringLiteral("RG-1")};
    text.VAlignment = TVAlignment::vaBottom;
    text.HAlignment = TAlignment::taLeftJustify;
    text.WordWrap = true;
    QByteArray bytes;
    TByteWriter w(bytes);
    WriteTextTail(w, text);
    // The tail is written once, with all its fields, and the same bytes are read under each tag.
    // The older tag must stop early: "XP.9" takes the two one-byte flags, ends at position 2 and
    // leaves the rest at the defaults of TTextTail.
    for (const char* tag : {"XP.9", "XP.a", "XP.j"}) {
        TByteReader r(bytes);
        r.Layout = FindRecordLayout(QString::fromLatin1(tag));
        TTextTail back;
        ASSERT_TRUE(ReadTextTail(r, back)) << tag;
        // Wrapping the tag in a QByteArray compares the characters; comparing two char pointers
        // would compare addresses.
        if (QByteArray(tag) == "XP.9") {
            EXPECT_EQ(r.Pos(), 2u);
            EXPECT_TRUE(back.IsBorder);
            EXPECT_EQ(back.Lines, QStringList{});
            EXPECT_EQ(back.VAlignment, TVAlignment::vaMiddle);
        } else {
            EXPECT_EQ(r.Remaining(), 0u) << tag;
            EXPECT_EQ(back, text) << tag;
        }
    }

    // A picture tail of "XP.h" has the adjustments but no transparent colour or mode.
    TImageTail image;
    image.Bitmap.SetSize(2, 2);
    image.Bitmap.Fill(0x00102030);
    image.Brightness = -40;
    image.Contrast = 25;
    image.GrayScale = true;
    image.TransparentColor = clLime;
    image.TransparentMode = TTransparentMode::tmFixed;
    // The writer still refers to this array, so it is emptied first; otherwise the text tail would
    // stand before the picture tail and the readers below would start in it.
    bytes.clear();
    WriteImageTail(w, image);
    struct Row {
        const char* tag;
        size_t trailing;   // bytes left unread of the current layout's tail
        int brightness;
        TTransparentMode mode;
    };
    // The unread bytes are two groups: the adjustments, two integers and three flags, make 4 + 4 +
    // 3 = 11, and the transparent colour and mode make 4 + 4 = 8. "XP.8" leaves both groups,
    // "XP.h" the second, "XP.i" neither.
    for (const Row& row : {Row{"XP.8", 11 + 8, 0, TTransparentMode::tmAuto}, Row{"XP.h", 8, -40, TTransparentMode::tmAuto},
                           Row{"XP.i", 0, -40, TTransparentMode::tmFixed}}) {
        TByteReader r(bytes);
        r.Layout = FindRecordLayout(QString::fromLatin1(row.tag));
        TImageTail back;
        ASSERT_TRUE(ReadImageTail(r, back)) << row.tag;
        EXPECT_EQ(r.Remaining(), row.trailing) << row.tag;
        EXPECT_TRUE(back.Bitmap == image.Bitmap) << row.tag;
        EXPECT_EQ(back.Brightness, row.brightness) << row.tag;
        EXPECT_EQ(back.TransparentMode, row.mode) << row.tag;
    }
}

TEST(ShapeRecord, AClassTheRecordsDoNotKnowIsNeitherWrittenNorRead)
{
    TMyCAD cad;
    // This shape is a rectangle in everything but its class name, so the refusal can come from
    // nothing but the name.
    TFutureShape future(&cad);
    QByteArray out;
    TByteWriter w(out);
    EXPECT_FALSE(future.SaveToStream(w));
    EXPECT_EQ(w.Error(), QStringLiteral("TMyFuture: this class has no shape record"));
    // The class is checked before the first byte goes out, so a refused shape leaves no partial
    // record in the output.
    EXPECT_TRUE(out.isEmpty());
    // The input is a whole rectangle record with the current layout, so the failed load below
    // cannot be blamed on the data. Offset 0 in the message shows that nothing was consumed.
    const QByteArray record = recordOf(*cad.CreateShapeByClassName(QStringLiteral("TMyRectangle")));
    TByteReader r(record);
    r.Layout = &CurrentRecordLayout();
    EXPECT_FALSE(future.LoadFromStream(r));
    EXPECT_EQ(r.Error(), QStringLiteral("TMyFuture: this class has no shape record at offset 0"));
}

TEST(ShapeRecord, WithoutAKnownLayoutNothingIsRead)
{
    TMyCAD cad;
    auto s = cad.CreateShapeByClassName(QStringLiteral("TMyLine"));
    const QByteArray record = recordOf(*s);
    TByteReader r(record);
    // Tags are matched exactly: neither a letter past the last known one nor a lower-case spelling
    // finds a layout. The reader's Layout is left unset here, which the load treats as an error
    // even for a class that has a record.
    EXPECT_EQ(FindRecordLayout(u"XP.k"), nullptr);
    EXPECT_EQ(FindRecordLayout(u"xp.j"), nullptr);
    EXPECT_FALSE(s->LoadFromStream(r));
    EXPECT_EQ(r.Error(), QStringLiteral("TMyLine: the file's version tag gives no layout for shape records at offset 0"));
}

TEST(ShapeRecord, AFontSizeThatDisagreesWithTheHeightWins)
{
    // Written on a 120 pixels-per-inch screen: height -15 is 9 points there. Read at 96,
    // the size is applied after the height and gives -12.
    const TOldLayout xpj = {"XP.j", TFixtureCoords::Single, TFixtureCoords::Single, true, true, false,
                            true, true, true, true, true};
    QByteArray record = OldBaseRecord(xpj);
    // This is the offset just after the five letters of the font name. One byte and a 4-byte
    // integer follow, then the height at +5 and the size at +9; both are overwritten in place, so
    // the record keeps its length.
    const int fontAt = int(record.indexOf("Arial")) + 5;
    PutI32(record, fontAt + 1 + 4, -15);
    PutI32(record, fontAt + 1 + 4 + 4, 9);
    TMyCAD cad;
    auto s = readRecord(cad, QStringLiteral("TMyRectangle"), record, "XP.j");
    // The size decides: 9 points at 96 pixels per inch are 9 * 96 / 72 = 12 pixels, stored as a
    // negative height. At 120 the same size gives the 15 that the record holds.
    EXPECT_EQ(s->Font().Height(), -12);

    // Sizes no font has: the height saturates with the sign it must have (a wrapped
    // negation gave the smallest height for the most negative size).
    const struct {
        int32_t Size;
        int32_t Height;
    } extremes[] = {{INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}, {-2000000000, INT32_MAX}};
    // Height has the opposite sign of size and 96 / 72 of its amount. A size of -2000000000 would
    // need about 2666666667, more than 32 bits can hold, so INT32_MAX is expected.
    for (const auto& e : extremes) {
        PutI32(record, fontAt + 1 + 4 + 4, e.Size);
        auto big = readRecord(cad, QStringLiteral("TMyRectangle"), record, "XP.j");
        EXPECT_EQ(big->Font().Height(), e.Height) << e.Size;
    }
}

TEST(ShapeRecord, ARepeatedUserDataKeyKeepsItsFirstValue)
{
    TMyCAD cad;
    auto s = cad.CreateShapeByClassName(QStringLiteral("TMyRectangle"));
    s->UserData().SetUserDataRecord({{QStringLiteral("A"), QStringLiteral("1")},
                                     {QStringLiteral("A"), QStringLiteral("2")},
                                     {QStringLiteral("B"), QStringLiteral("3")}});
    auto back = readRecord(cad, s->ClassName(), recordOf(*s), kCurrentVersionTag);
    // The whole list is compared, not a lookup by key, so a second "A" that survived behind the
    // first would be noticed. The remaining keys must also keep their order.
    EXPECT_EQ(back->UserData().UserDataRecord(),
              (TArrUserDataRecord{{QStringLiteral("A"), QStringLiteral("1")}, {QStringLiteral("B"), QStringLiteral("3")}}));
}
