// DXF import: the group reader, the mapping of extents, each entity, layers, and files
// that are damaged or come from other programs. Fixtures are built here, group by group.
#include "dxf_test_support.h"

#include "engine/control/dxf/dxf_export.h"
#include "engine/control/dxf/dxf_import.h"
#include "engine/control/dxf/dxf_read.h"
#include "engine/control/store/shape_index_probes.h"
#include "engine/shapes/arc.h"
#include "engine/shapes/text_box.h"
#include "platform/gdi/cp1250.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace tarvok::testing {
namespace {

using TG = std::vector<std::pair<int, QByteArray>>;

// Writes each group the way a DXF file stores it, the code on one line and the value on the next:
// {0, "EOF"} becomes "0\r\nEOF\r\n". The line end is a parameter so that one test can also build
// files with a bare CR or LF.
QByteArray Dxf(const TG& groups, const char* eol = "\r\n")
{
    QByteArray out;
    for (const auto& [code, value] : groups)
        out += QByteArray::number(code) + eol + value + eol;
    return out;
}

// The numbers go through QByteArray::number with its default of six significant digits, so 1e20 is
// written as "1e+20" and an extent with more digits would be rounded. Keep fixture coordinates
// short if a test compares them closely.
TG Header(double x0, double y0, double x1, double y1)
{
    return {{0, "SECTION"}, {2, "HEADER"}, {9, "$EXTMIN"}, {10, QByteArray::number(x0)}, {20, QByteArray::number(y0)},
            {9, "$EXTMAX"}, {10, QByteArray::number(x1)}, {20, QByteArray::number(y1)}, {0, "ENDSEC"}};
}

// Closes the section and the file as well, so in a sum of parts this one goes last: header, then
// tables or blocks, then Entities(...). A test that needs something after its entities has to
// spell the section out itself.
TG Entities(const TG& body)
{
    TG g = {{0, "SECTION"}, {2, "ENTITIES"}};
    g.insert(g.end(), body.begin(), body.end());
    g.push_back({0, "ENDSEC"});
    g.push_back({0, "EOF"});
    return g;
}

// Takes the left side by value and appends to that copy, so neither operand changes. A bare braced
// list cannot be an operand of +, which is why the bodies below spell out TG{...}.
TG operator+(TG a, const TG& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Yields six groups, in the order 0, 8, 10, 20, 11, 21. The test of unkept codes counts on exactly
// six, so a group added here has to be added there too.
TG Line(double x0, double y0, double x1, double y1, const char* layer = "0")
{
    return {{0, "LINE"}, {8, layer}, {10, QByteArray::number(x0)}, {20, QByteArray::number(y0)},
            {11, QByteArray::number(x1)}, {21, QByteArray::number(y1)}};
}

// A drawing with the importer that last read into it. The importer is given a pointer to cad, so
// imp is declared after it and destroyed first. It stays alive after Import, which lets a test
// read the error, the messages and the counts of skipped or dropped items.
struct Drawing {
    TMyCAD cad;
    explicit Drawing(int w = 800, int h = 400) { PrepareCad(cad, w, h); }
    // Imports; the new shapes from the count before.
    bool Import(const QByteArray& data, TDXF2DImport** keep = nullptr)
    {
        // Taken before the reading starts: New and Added both count from here, so after a second
        // Import they speak only of the second one.
        before = cad.GetShapesCount();
        imp = std::make_unique<TDXF2DImport>(data, &cad);
        imp->SetVerbose(true);
        const bool ok = imp->ReadDXF();
        // Set whether the import succeeded or not, so a failed assertion can still print the error
        // through it. The Drawing keeps ownership, and the next Import destroys the object behind
        // the pointer.
        if (keep)
            *keep = imp.get();
        // Checked after a failed import too: damaged input must leave the model as sound as good
        // input does.
        EXPECT_MODEL_CONSISTENT(cad);
        return ok;
    }
    // Relies on imported shapes being appended behind those already there, in the order in which
    // the file yields them.
    TMyShape* New(int i) const { return cad.GetShapeByNo(before + i); }
    int Added() const { return cad.GetShapesCount() - before; }
    int before = 0;
    std::unique_ptr<TDXF2DImport> imp;
};

// The two ASSERT lines leave only this helper, not the test that called it. They are here so that
// a missing shape or a short point list is reported instead of being read out of bounds.
void ExpectPoint(const TMyShape* s, int i, double x, double y, double tol = 1e-3)
{
    ASSERT_NE(s, nullptr);
    ASSERT_LT(i, s->GetPointsCount());
    EXPECT_NEAR(s->ThePoints[size_t(i)].X, x, tol) << "point " << i;
    EXPECT_NEAR(s->ThePoints[size_t(i)].Y, y, tol) << "point " << i;
}

// ---- the group reader ----

TEST(DxfRead, ValuesAreTypedByGroupCode)
{
    // The rows fix several rules at once. A decimal comma reads like a period, while Bytes keeps
    // the comma. Text that is no number becomes Int 0 even under a code for reals, such as 40.
    // Code 2 loses the spaces round its value and code 330 keeps them. The value 3.5e38 fits a
    // double but not a float, so it keeps its number and is flagged.
    struct Case {
        int code;
        QByteArray text;
        TDxfValue::TKind kind;
        double number;
        bool outOfRange;
        QByteArray bytes;
    } cases[] = {
        {10, "12.5", TDxfValue::Real, 12.5, false, "12.5"},
        {10, "12,5", TDxfValue::Real, 12.5, false, "12,5"},
        {20, " -1.5E+2 ", TDxfValue::Real, -150, false, "-1.5E+2"},
        {40, "abc", TDxfValue::Int, 0, false, "abc"},
        {10, "nan", TDxfValue::Real, 0, true, "nan"},
        {10, "inf", TDxfValue::Real, 0, true, "inf"},
        {10, "3.5e38", TDxfValue::Real, 3.5e38, true, "3.5e38"},
        {70, " 1 ", TDxfValue::Int, 1, false, "1"},
        {70, "x", TDxfValue::Int, 0, false, "x"},
        {2, "  W  ", TDxfValue::Text, 0, false, "W"},
        {330, " 1F ", TDxfValue::Text, 0, false, " 1F "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SCOPED_TRACE(c.text.toStdString());
        const TDxfValue v = TDXFRead::TypeValue(c.code, c.text);
        EXPECT_EQ(v.Kind, c.kind);
        EXPECT_EQ(v.OutOfRange, c.outOfRange);
        EXPECT_EQ(v.Bytes, c.bytes);
        // The nan and inf rows have 0 as their number. Should Number() hand back the value that is
        // not finite, the comparison is passed over, because NaN equals nothing, itself included;
        // the flag checked above is what counts for them.
        if (!c.outOfRange || std::isfinite(c.number))
            if (!std::isnan(v.Number()) && !std::isinf(v.Number())) {
                EXPECT_DOUBLE_EQ(v.Number(), c.number);
            }
    }
    // Two ranges of codes have slots: 0 to 255 keep their own number and 1000 to 1255 move down by
    // 744, so 1255 lands in 511. A code between them, such as 256, gets -1.
    EXPECT_EQ(TGroupTable::SlotOf(0), 0);
    EXPECT_EQ(TGroupTable::SlotOf(255), 255);
    EXPECT_EQ(TGroupTable::SlotOf(1000), 256);
    EXPECT_EQ(TGroupTable::SlotOf(1255), 511);
    EXPECT_EQ(TGroupTable::SlotOf(256), -1);
}

TEST(DxfRead, RealsReadAsFromCharsReadsThemToTheLastBit)
{
    // Digits with a period are read without from_chars: each must give its very double.
    std::vector<std::string> texts = {"0", "-0", "0.1", "-0.0", "007", "1.", ".5", "1.50", "123456789.123456",
                                      "9007199254740992", "9007199254740993", "0.3000000000000000444",
                                      "1234567890123456789", "12345678901234567890", "0.0000000000000000000001",
                                      "0.00000000000000000000001", "-1-", "1.2.3", "--5", "-+5", "1e5", "0x10",
                                      "340282356779733661637539395458142568448", "3.4028235e38"};
    // A fixed start value makes the 20000 texts the same on each run, so a failure can be
    // repeated.
    uint64_t v = 12345;
    for (int i = 0; i < 20000; ++i) {
        // Unsigned arithmetic wraps modulo 2^64, which is well defined. Multiplier and increment
        // are both odd, so the lowest bit flips at each step, and the sign taken from it below
        // alternates.
        v = v * 6364136223846793005u + 1442695040888963407u;
        // The top five bits give 0 to 31, and the remainder by 23 leaves 0 to 22 decimal places.
        const int places = int(v >> 59) % 23;
        // The limit runs from 2^10 to 2^63, so the digits are at times few and at times more than
        // the 53 bits a double holds exactly. The exponent never exceeds 63, which keeps the shift
        // defined.
        const uint64_t digits = (v >> 1) % (uint64_t(1) << (10 + (v >> 3) % 54));
        std::string t = std::to_string(digits);
        if (places > 0) {
            // Pads with zeros so that a digit stands before the period. With digits 42 and 5
            // places, 5 + 1 - 2 = 4 zeros give "000042", and the period then makes it "0.00042".
            // The max keeps a longer number from producing a negative count, which would turn into
            // a huge size_t.
            t.insert(0, std::string(size_t(std::max<int>(0, places + 1 - int(t.size()))), '0'));
            t.insert(t.size() - size_t(places), ".");
        }
        texts.push_back(v & 1 ? "-" + t : t);
    }
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        const TDxfValue got = TDXFRead::TypeValue(10, QByteArray::fromStdString(t));
        double want = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), want);
        // from_chars stops at the first character it cannot use and still reports success: "1.2.3"
        // gives 1.2 with ".3" left over. Only a text used up to its end counts as a number.
        const bool number = r.ec == std::errc() && r.ptr == t.data() + t.size();
        ASSERT_EQ(got.Kind, number ? TDxfValue::Real : TDxfValue::Int);
        if (number) {
            // Compared apart from the value, because -0.0 == 0.0 holds and a lost sign on "-0"
            // would pass the next line.
            ASSERT_EQ(std::signbit(got.Dbl), std::signbit(want));
            ASSERT_EQ(got.Dbl, want);
            // The range is judged on the double, before any rounding to float. 3.4028235e38 lies
            // just above the largest float, about 3.40282347e38, and so is out of range although a
            // conversion would round it down to that float.
            ASSERT_EQ(got.OutOfRange, std::abs(want) > double(std::numeric_limits<float>::max()));
        }
        // A plus sign and the white space round the value change nothing.
        if (!t.empty() && t[0] != '-') {
            // from_chars itself takes no leading plus, so this form is compared with the reader's
            // own earlier result. Texts with a minus are left out, since "+-5" would be another
            // text and not the same value with a sign added.
            const TDxfValue plus = TDXFRead::TypeValue(10, QByteArray::fromStdString(" +" + t + "\t"));
            ASSERT_EQ(plus.Kind, got.Kind);
            ASSERT_EQ(plus.Dbl, got.Dbl);
        }
    }
}

TEST(DxfRead, AnEntryHoldsOnlyItsOwnGroupsAfterAnother)
{
    // The entry and the reader keep their buffers from group to group: a shorter value,
    // an absent code and a copy kept from before must each read as their own.
    const TG texts = {{0, "TEXT"}, {10, "1"}, {20, "2"}, {40, "3"}, {1, "a long caption, longer than the next"},
                      {0, "TEXT"}, {10, "4"}, {20, "5"}, {40, "6"}, {1, "ab"}};
    TDXFRead r(Dxf(Entities(texts + Line(1, 2, 3, 4))));
    ASSERT_FALSE(r.Failed()) << r.Error().toStdString();
    TGroupTable e;
    bool found = false;
    // The first entry is already TEXT and not SECTION: the reader has stepped over the section's
    // opening groups on its own. With delimiter 0 an entry runs from one 0 group up to the next.
    r.ReadAnEntry(0, e, found);
    ASSERT_TRUE(found);
    // Taken before the second read and compared after it: if the copy shared the entry's buffer,
    // the shorter "ab" would show up in it.
    const QByteArray first = e.Text(1);
    r.ReadAnEntry(0, e, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(first, "a long caption, longer than the next");
    EXPECT_EQ(e.Text(1), "ab");
    r.ReadAnEntry(0, e, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(e.Text(0), "LINE");
    // Has tells an absent code from an empty or zero value; Text and Num alone cannot, as they
    // answer "" and 0 for a code the entry does not hold.
    EXPECT_FALSE(e.Has(1));
    EXPECT_EQ(e.Text(1), "");
    EXPECT_EQ(e.Num(40), 0);
    EXPECT_EQ(e.Num(21), 4);
}

TEST(DxfRead, AnEntityEntryReportsItsOutcomeApartFromTheDelimiter)
{
    TDXFRead r(Dxf(Entities(Line(1, 2, 3, 4) + Line(5, 6, 7, 8))));
    ASSERT_FALSE(r.Failed()) << r.Error().toStdString();
    EXPECT_EQ(r.CurrentSection(), TSections::scEntities);
    TGroupTable e;
    bool found = false;
    EXPECT_EQ(r.ReadAnEntry(0, e, found), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(e.Text(0), "LINE");
    EXPECT_EQ(e.Num(11), 3);
    // After an entry the reader stands on the 0 group that ended it, here the second LINE, and
    // that same group opens the next entry. Skipping it would lose every second entity.
    EXPECT_EQ(r.GroupCode(), 0);
    EXPECT_EQ(r.GroupValue().Bytes, "LINE");
    r.ReadAnEntry(0, e, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(e.Num(21), 8);
    // With delimiter 0 the section's end is an entry like any other, so found is true here and the
    // caller has to look at the name to know when to stop.
    r.ReadAnEntry(0, e, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(e.Text(0), "ENDSEC");
    // A delimiter other than 0 meets the section's end: nothing found.
    TDXFRead h(Dxf(Header(0, 0, 1, 1) + Entities({})));
    EXPECT_EQ(h.ReadAnEntry(9, e, found), 9);
    EXPECT_TRUE(found);
    EXPECT_EQ(e.Text(9), "$EXTMIN");
    h.ReadAnEntry(9, e, found);
    EXPECT_TRUE(found);
    // Both variables have been read, and the next group is the 0 of ENDSEC. The return value gives
    // that code, found says there was no entry, and Failed stays false, because the end of a
    // section is no error.
    EXPECT_EQ(h.ReadAnEntry(9, e, found), 0);
    EXPECT_FALSE(found);
    EXPECT_FALSE(h.Failed());
    h.Rewind();
    EXPECT_EQ(h.CurrentSection(), TSections::scHeader);
}

TEST(DxfRead, CodesBeyondEveryTableAreReadAndNotKept)
{
    // Only a code line that is no integer is damage: codes outside the kept ranges (and
    // outside 16 bits) are read with their value and kept nowhere.
    for (const char* code : {"99999", "-40000", "1256", "-5", "+330", "123456789012345678901234567890"}) {
        SCOPED_TRACE(code);
        // Places the extra group between the layer and the first coordinate, in the middle of the
        // LINE. If it ended the entry or threw the pairing of code and value out of step, code 11
        // below would be missing.
        const QByteArray data = Dxf(Entities(Line(0, 0, 1, 1))).replace("\r\n8\r\n0\r\n", QByteArray("\r\n8\r\n0\r\n") + code + "\r\nx\r\n");
        TDXFRead r(data);
        TGroupTable e;
        bool found = false;
        r.ReadAnEntry(0, e, found);
        ASSERT_TRUE(found) << r.Error().toStdString();
        EXPECT_EQ(e.Text(0), "LINE");
        EXPECT_EQ(e.Num(11), 1) << "the entry goes on after the code";
        // The six are the groups that Line writes: 0, 8, 10, 20, 11 and 21.
        EXPECT_EQ(e.Used.size(), 6u) << "the value is kept in no slot";
        Drawing d;
        ASSERT_TRUE(d.Import(data)) << d.imp->Error().toStdString();
        EXPECT_EQ(d.Added(), 1);
    }
    for (const char* code : {"1x", "", "- 5", "+", "1.5"}) {
        SCOPED_TRACE(code);
        TDXFRead r(QByteArray("0\r\nSECTION\r\n2\r\nENTITIES\r\n") + code + "\r\nx\r\n");
        EXPECT_TRUE(r.Failed());
        EXPECT_TRUE(r.Error().contains("line 5")) << r.Error().toStdString();
    }
}

// ---- mapping ----

TEST(DxfImport, HeaderExtentsFillTheControlWithOneFactor)
{
    // At 800 x 400 both 800 / 100 and 400 / 50 give 8. At 800 x 600 the height alone would allow
    // 12, but 8 is taken, and the lower 200 pixels stay empty because the drawing is set against
    // the top.
    struct Case {
        int w, h;
        TMyPoint a, b;   // DXF (0, 50) and (100, 0)
    } cases[] = {
        {800, 400, {0, 0}, {800, 400}},
        // 800 x 600: both axes take the smaller factor, 8, so circles stay round.
        {800, 600, {0, 0}, {800, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        Drawing d(c.w, c.h);
        ASSERT_TRUE(d.Import(Dxf(Header(0, 0, 100, 50) + Entities(Line(0, 50, 100, 0)))))
            << d.imp->Error().toStdString();
        ExpectPoint(d.New(0), 0, c.a.X, c.a.Y);
        ExpectPoint(d.New(0), 1, c.b.X, c.b.Y);
        EXPECT_FLOAT_EQ(d.imp->Scalex(), 8);
        // Negative because DXF's y grows upward and the control's grows downward: y = 50 goes to
        // the top edge and y = 0 to 400.
        EXPECT_FLOAT_EQ(d.imp->Scaley(), -8);
    }
    // At zoom 2 the control is twice as large and the stored points are the same.
    Drawing z(1600, 800);
    z.cad.SetZoom(2);
    z.cad.SetPixelSize(1600, 800);
    ASSERT_TRUE(z.Import(Dxf(Header(0, 0, 100, 50) + Entities(Line(0, 50, 100, 0)))));
    ExpectPoint(z.New(0), 1, 800, 400);
}

TEST(DxfImport, ExtentsThatAreNoBoxAreTakenFromTheEntities)
{
    // Content from (10, 10) to (30, 20): mapped upright into 800 x 400 by 20 (x) / 40 (y).
    const TG content = Line(10, 20, 30, 10);
    // The content is 20 wide and 10 high, so 800 / 20 and 400 / 10 both give 40, and the line
    // fills the control corner to corner. Any header extents taken at their word would put its
    // ends elsewhere.
    struct Case {
        const char* what;
        TG header;
    } cases[] = {
        {"none", {}},
        {"zero", Header(0, 0, 0, 0)},
        {"empty marker", Header(1e20, 1e20, -1e20, -1e20)},
        {"smaller than the content", Header(12, 12, 20, 18)},
        {"not finite", Header(0, 0, 1e39, 1e39)},
        {"nan", {{0, "SECTION"}, {2, "HEADER"}, {9, "$EXTMIN"}, {10, "nan"}, {20, "0"}, {0, "ENDSEC"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing d(800, 400);
        ASSERT_TRUE(d.Import(Dxf(c.header + Entities(content)))) << d.imp->Error().toStdString();
        ExpectPoint(d.New(0), 0, 0, 0);
        ExpectPoint(d.New(0), 1, 800, 400);
    }
    // Everything at one point: it still lands on the page.
    Drawing one(800, 400);
    // Width and height are both 0, so no factor can come from dividing by them; the import must
    // still succeed and give finite points.
    ASSERT_TRUE(one.Import(Dxf(Entities(Line(5, 5, 5, 5)))));
    ExpectPoint(one.New(0), 0, 0, 0);
    ExpectPoint(one.New(0), 1, 0, 0);
}

// ---- entities ----

TEST(DxfImport, EntitiesBecomeShapesOfTheirClass)
{
    Drawing d(800, 400);
    // Twelve entities, of which four give no shape: the circle of radius 0, the two INSERTs and
    // the MTEXT. The arc passes through 0 degrees, so a sweep taken as 10 - 350 would run the
    // wrong way round. LWPOLYLINE repeats codes 10 and 20 inside one entity, once for each vertex,
    // so their order has to survive the reading.
    const TG body = TG{{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "10"}, {50, "350"}, {51, "10"}} +
        TG{{0, "CIRCLE"}, {10, "50"}, {20, "0"}, {40, "10"}} +
        TG{{0, "CIRCLE"}, {10, "50"}, {20, "0"}, {40, "0"}} +   // no size: skipped
        TG{{0, "POLYLINE"}, {66, "1"}, {70, "1"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {10, "10"},
           {20, "0"}, {0, "VERTEX"}, {10, "10"}, {20, "10"}, {0, "VERTEX"}, {10, "0"}, {20, "10"}, {0, "SEQEND"}} +
        TG{{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}, {12, "0"}, {22, "10"}, {13, "10"}, {23, "10"}} +
        TG{{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}, {12, "5"}, {22, "10"}, {13, "5"}, {23, "10"}} +
        TG{{0, "INSERT"}, {2, "X"}, {10, "0"}, {20, "0"}} + TG{{0, "INSERT"}, {2, "X"}, {10, "0"}, {20, "0"}} +
        TG{{0, "MTEXT"}, {10, "0"}, {20, "0"}, {1, "x"}} +
        TG{{0, "LWPOLYLINE"}, {90, "3"}, {70, "1"}, {10, "0"}, {20, "0"}, {10, "5"}, {20, "0"}, {10, "5"}, {20, "5"}} +
        TG{{0, "ELLIPSE"}, {10, "50"}, {20, "50"}, {11, "20"}, {21, "0"}, {40, "0.5"}, {41, "0"}, {42, "6.283185307179586"}} +
        TG{{0, "ELLIPSE"}, {10, "50"}, {20, "50"}, {11, "20"}, {21, "20"}, {40, "0.5"}, {41, "0"}, {42, "3.14159"}};
    TDXF2DImport* imp = nullptr;
    // Extents chosen so that one DXF unit is one pixel, y flipped about 300.
    ASSERT_TRUE(d.Import(Dxf(Header(-100, -100, 700, 300) + Entities(body)), &imp)) << imp->Error().toStdString();
    // The expected mapping, written out independently of the importer: DXF (0, 0) lands on pixel
    // (100, 300).
    const auto px = [](double x, double y) { return TMyPoint{float(x + 100), float(300 - y)}; };
    ASSERT_EQ(d.Added(), 8);
    QStringList classes;
    for (int i = 0; i < d.Added(); ++i)
        classes << d.New(i)->ClassName();
    EXPECT_EQ(classes, (QStringList{"TMyElliArc", "TMyEllipse", "TMyPolyLine", "TMyPolygon", "TMyPolygon", "TMyPolyLine",
                                    "TMyEllipse", "TMyPolyLine"}));
    // The arc from 350 to 10 degrees: end, middle (at 0 degrees), start.
    ExpectPoint(d.New(0), 1, px(10, 0).X, px(10, 0).Y);
    // pi / 18 is 10 degrees. Point 0 is the arc's end and not its start, so the points run against
    // the direction in which DXF draws.
    ExpectPoint(d.New(0), 0, px(10 * std::cos(M_PI / 18), 10 * std::sin(M_PI / 18)).X,
                px(0, 10 * std::sin(M_PI / 18)).Y);
    // The circle's square box.
    ExpectPoint(d.New(1), 0, px(40, -10).X, px(40, -10).Y);
    // Point 0 is the corner with the smallest DXF x and y, the lower left on the screen, and point
    // 2 is the one opposite. The whole ELLIPSE below follows the same order.
    ExpectPoint(d.New(1), 2, px(60, 10).X, px(60, 10).Y);
    // A closed polyline of four vertices: five points, back at its first.
    ASSERT_EQ(d.New(2)->GetPointsCount(), 5);
    ExpectPoint(d.New(2), 4, px(0, 0).X, px(0, 0).Y);
    // SOLID corners in outline order, not the bow-tie of the group order.
    const std::vector<TMyPoint> quad = {px(0, 0), px(10, 0), px(10, 10), px(0, 10), px(0, 0)};
    // The file gives (0, 0), (10, 0), (0, 10), (10, 10), a zigzag. The last two have to change
    // places for an outline, and the first point is repeated to close it, which makes five.
    ASSERT_EQ(d.New(3)->GetPointsCount(), 5);
    for (int i = 0; i < 5; ++i)
        ExpectPoint(d.New(3), i, quad[size_t(i)].X, quad[size_t(i)].Y);
    // The third and fourth corners are both (5, 10), so one is left out: three corners and the
    // closing point.
    ASSERT_EQ(d.New(4)->GetPointsCount(), 4);   // a triangle
    ExpectPoint(d.New(4), 2, px(5, 10).X, px(5, 10).Y);
    // LWPOLYLINE: its vertices in order, closed.
    ASSERT_EQ(d.New(5)->GetPointsCount(), 4);
    ExpectPoint(d.New(5), 1, px(5, 0).X, px(5, 0).Y);
    ExpectPoint(d.New(5), 3, px(0, 0).X, px(0, 0).Y);
    // A whole upright ELLIPSE is an ellipse shape; a turned half one a polyline.
    ExpectPoint(d.New(6), 0, px(30, 40).X, px(30, 40).Y);
    ExpectPoint(d.New(6), 2, px(70, 60).X, px(70, 60).Y);
    // Its major axis (20, 20) is turned by 45 degrees, which an upright box cannot express, so the
    // curve becomes 72 straight segments with 73 points.
    EXPECT_EQ(d.New(7)->GetPointsCount(), 73);

    EXPECT_TRUE(imp->UnableToReadAllTheFile());
    // One row for each entity name with its count, so the two INSERTs share a row. The circle
    // without a size is counted here as well, although its type is supported.
    const QList<QPair<QString, int>> want = {{"CIRCLE", 1}, {"INSERT", 2}, {"MTEXT", 1}};
    EXPECT_EQ(imp->Skipped(), want);
}

TEST(DxfImport, TextsTurnAndSitOnTheirBaseLine)
{
    Drawing d(800, 400);
    // The extents match the control, so y = 50 becomes 400 - 50 = 350. The second text has neither
    // a height nor an angle and carries its first letter as a \U+ escape.
    const TG body = TG{{0, "TEXT"}, {10, "100"}, {20, "50"}, {40, "2.5"}, {50, "90"}, {1, "Gniazdo"}} +
        TG{{0, "TEXT"}, {10, "200"}, {20, "50"}, {1, "\\U+0142azienka"}};
    ASSERT_TRUE(d.Import(Dxf(Header(0, 0, 800, 400) + Entities(body))));
    auto* t = dynamic_cast<TMyText*>(d.New(0));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Info(), QString("Gniazdo"));
    // -pi/2: counterclockwise on the screen, reading upward.
    EXPECT_NEAR(std::sin(t->Angle()), -1, 1e-5);
    // The box's lower left corner stays on the insertion point (100, 350 in pixels).
    ExpectPoint(t, 3, 100, 350, 0.01);
    auto* u = dynamic_cast<TMyText*>(d.New(1));
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Info(), QStringLiteral("łazienka"));
    ExpectPoint(u, 3, 200, 350, 0.01);
    // Without a group 40 the text must still get some height: its upper corner lies above the base
    // line at 350.
    EXPECT_LT(u->ThePoints[0].Y, 350);
}

TEST(DxfImport, TextCodePageFollowsTheHeader)
{
    // In the last row the header names ANSI_1252 as well, yet the bytes are UTF-8: from AC1021 on
    // the version decides, and the code page named beside it must not be applied.
    struct Case {
        const char* what;
        TG header;
        QByteArray bytes;
        QString want;
    } cases[] = {
        {"no header: code page 1250", {}, ToCp1250(u"Łódź"), QStringLiteral("Łódź")},
        {"ANSI_1252",
         {{0, "SECTION"}, {2, "HEADER"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"}, {0, "ENDSEC"}},
         QByteArray("Caf\xE9"),
         QStringLiteral("Café")},
        {"UTF-8 from AC1021",
         {{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1027"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"}, {0, "ENDSEC"}},
         QStringLiteral("Łódź").toUtf8(),
         QStringLiteral("Łódź")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing d;
        ASSERT_TRUE(d.Import(Dxf(c.header + Entities({{0, "TEXT"}, {10, "1"}, {20, "1"}, {1, c.bytes}}))));
        EXPECT_EQ(d.New(0)->Info(), c.want);
    }
}

TEST(DxfImport, LayersFromTheTableAndFromEntities)
{
    Drawing d;
    // Read before the import, because this is the layer that entities fall back on until a known
    // name appears.
    const int own = d.cad.CurrentLayerId();
    const QByteArray ownName = d.cad.GetLayerNameByID(own).toUtf8();
    const int layers = d.cad.GetLayersCount();
    const TG tables = {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {70, "3"},
                       {0, "LAYER"}, {2, "W"}, {70, "0"}, {0, "LAYER"}, {2, "Tabelka"}, {70, "0"},
                       {0, "LAYER"}, {2, ownName}, {0, "ENDTAB"}, {0, "ENDSEC"}};
    // An unknown or empty layer name keeps whichever layer the entities before made current.
    ASSERT_TRUE(d.Import(Dxf(tables + Entities(Line(0, 0, 1, 1, "W") + Line(0, 0, 2, 2, "nieznana") +
                                               Line(0, 0, 3, 3, "Tabelka") + Line(0, 0, 4, 4, "") +
                                               Line(0, 0, 5, 5, ownName.constData()) + Line(0, 0, 6, 6, "")))));
    const int w = d.cad.GetLayerIdByName("W");
    const int tab = d.cad.GetLayerIdByName("Tabelka (DXF)");
    ASSERT_GE(w, 0);
    ASSERT_GE(tab, 0);
    EXPECT_LT(d.cad.GetLayerIdByName("Tabelka"), 0) << "the title block's layer is the drawing's own";
    // The table has three layers, but one bears the name of the drawing's own layer and is matched
    // to it, so only W and "Tabelka (DXF)" are new.
    EXPECT_EQ(d.cad.GetLayersCount(), layers + 2);
    const std::vector<int> want = {w, w, tab, tab, own, own};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d.New(i)->LayerId, want[size_t(i)]) << i;
}

TEST(DxfImport, ALayerNameMeansWhatTheTablesReadSoFarSay)
{
    // Entities before the table name a layer it makes later; those after it find the layer,
    // however often the name came before.
    Drawing d;
    const int own = d.cad.CurrentLayerId();
    const TG before = {{0, "SECTION"}, {2, "ENTITIES"}};
    const TG end = {{0, "ENDSEC"}};
    const TG tables = {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "W"},
                       {0, "LAYER"}, {2, "V"}, {0, "ENDTAB"}, {0, "ENDSEC"}};
    // Two ENTITIES sections with the table between them. If the importer remembered from the first
    // section that "W" is unknown, the third line would wrongly stay on the drawing's own layer.
    const TG data = before + Line(0, 0, 1, 1, "W") + Line(0, 0, 1, 2, "W") + end + tables + before +
                    Line(0, 0, 2, 2, "W") + Line(0, 0, 3, 3, "nieznana") + Line(0, 0, 4, 4, "W") +
                    Line(0, 0, 5, 5, "V") + Line(0, 0, 6, 6, "nieznana") + end + TG{{0, "EOF"}};
    ASSERT_TRUE(d.Import(Dxf(data))) << d.imp->Error().toStdString();
    const int w = d.cad.GetLayerIdByName("W"), v = d.cad.GetLayerIdByName("V");
    ASSERT_GE(w, 0);
    ASSERT_GE(v, 0);
    // Unknown names repeat the layer before them: the first two lines stay on the drawing's layer,
    // "nieznana" follows W the first time and V the second.
    const std::vector<int> want = {own, own, w, w, w, v, v};
    ASSERT_EQ(d.Added(), int(want.size()));
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(d.New(int(i))->LayerId, want[i]) << i;
}

// A LAYER table of n layers, and one line on each of them in turn.
QByteArray ManyLayers(int layers, int lines)
{
    QByteArray out = "0\r\nSECTION\r\n2\r\nTABLES\r\n0\r\nTABLE\r\n2\r\nLAYER\r\n";
    for (int i = 0; i < layers; ++i)
        out += "0\r\nLAYER\r\n2\r\nL" + QByteArray::number(i) + "\r\n70\r\n0\r\n";
    out += "0\r\nENDTAB\r\n0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    // The lines go round the layers in turn: with as many lines as layers each is named once, with
    // twice as many each is named twice. The tests derive their counts of dropped shapes from
    // this.
    for (int i = 0; i < lines; ++i)
        out += "0\r\nLINE\r\n8\r\nL" + QByteArray::number(i % layers) + "\r\n10\r\n0\r\n20\r\n0\r\n11\r\n" +
            QByteArray::number(i % 97 + 1) + "\r\n21\r\n1\r\n";
    return out + "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

TEST(DxfImport, LayersPastTheDrawingsRoomGoToTheLayerCurrentBefore)
{
    Drawing d;
    ASSERT_EQ(d.cad.GetLayersCount(), 1);
    const int target = d.cad.CurrentLayerId();
    // With a second layer present and the first made current again, the current layer differs from
    // the newest one, so the test can tell which of them takes the shapes.
    d.cad.NewLayer(QStringLiteral("Druga"), true);
    d.cad.SetCurrentLayerId(target);
    // 300 layers, room for 253: the last 47 are dropped.
    ASSERT_TRUE(d.Import(ManyLayers(300, 300))) << d.imp->Error().toStdString();
    EXPECT_EQ(d.cad.GetLayersCount(), TMyCAD::kMaxLayers);
    // Two layers exist already, so L0 to L252 fill the 253 free places and L253 to L299 are
    // dropped. Each is named by one line, hence 47 shapes as well.
    EXPECT_EQ(d.imp->DroppedLayers(), 47);
    EXPECT_EQ(d.imp->DroppedLayerShapes(), 47);
    EXPECT_EQ(d.imp->DroppedLayersTarget(), d.cad.GetLayerNameByID(target));
    ASSERT_EQ(d.Added(), 300);
    EXPECT_EQ(d.New(0)->LayerId, d.cad.GetLayerIdByName("L0"));
    EXPECT_EQ(d.New(252)->LayerId, d.cad.GetLayerIdByName("L252"));
    EXPECT_LT(d.cad.GetLayerIdByName("L253"), 0);
    for (int i = 253; i < 300; ++i)
        EXPECT_EQ(d.New(i)->LayerId, target) << i;

    // A drawing without layers sends them to the first layer the import makes.
    TMyCAD bare;
    bare.DeleteAllLayers();
    ASSERT_EQ(bare.GetLayersCount(), 0);
    // This drawing is built without PrepareCad, so it needs its size set here for the mapping.
    bare.SetPixelSize(800, 400);
    TDXF2DImport imp(ManyLayers(260, 260), &bare);
    ASSERT_TRUE(imp.ReadDXF()) << imp.Error().toStdString();
    EXPECT_EQ(imp.DroppedLayers(), 5);
    EXPECT_EQ(imp.DroppedLayersTarget(), QStringLiteral("L0"));
    EXPECT_EQ(bare.GetShapeByNo(259)->LayerId, bare.GetLayerIdByName("L0"));
    EXPECT_MODEL_CONSISTENT(bare);

    // Within the room nothing is dropped.
    Drawing few;
    ASSERT_TRUE(few.Import(ManyLayers(10, 20)));
    EXPECT_EQ(few.imp->DroppedLayers(), 0);
    EXPECT_EQ(few.imp->DroppedLayerShapes(), 0);
}

TEST(DxfImport, ManyLayersCostAFewIndexLookUpsAShape)
{
    // Thousands of layers, most past the drawing's room, named by twice as many lines: each
    // line lands on its layer or the drop target with a few look-ups, never a walk over the
    // shapes before it. (How the time grows with the layers is BM_Dxf_ImportManyLayers'.)
    for (const int n : {2500, 20000}) {
        TMyCAD cad;
        PrepareCad(cad);
        const int before = cad.GetShapesCount();
        const int room = TMyCAD::kMaxLayers - cad.GetLayersCount();
        // The counter is not reset; only the difference across the import says anything.
        const uint64_t from = ShapeIndexProbes();
        TDXF2DImport imp(ManyLayers(n, 2 * n), &cad);
        ASSERT_TRUE(imp.ReadDXF()) << imp.Error().toStdString();
        // The file makes 2n shapes, so 16n allows eight look-ups for each. At n = 2500 that is
        // 40000, while a walk over all earlier shapes would take about 12.5 million steps.
        EXPECT_LT(ShapeIndexProbes() - from, uint64_t(16) * n) << n;
        EXPECT_EQ(cad.GetShapesCount() - before, 2 * n) << n;
        EXPECT_EQ(cad.GetLayersCount(), TMyCAD::kMaxLayers) << n;
        EXPECT_EQ(imp.DroppedLayers(), n - room) << n;
        // Each dropped layer is named by two lines, so the shapes moved are twice the layers
        // dropped.
        EXPECT_EQ(imp.DroppedLayerShapes(), 2 * (n - room)) << n;
    }
}

TEST(DxfImport, FirstNamedBlockIsReadButNotTheSpaces)
{
    Drawing d;
    const TG blocks = {{0, "SECTION"}, {2, "BLOCKS"},
                       {0, "BLOCK"}, {2, "*Model_Space"}, {70, "0"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"},
                       {0, "ENDBLK"},
                       {0, "BLOCK"}, {2, "ANON"}, {70, "1"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "2"}, {21, "2"},
                       {0, "ENDBLK"},
                       {0, "BLOCK"}, {2, "GNIAZDO"}, {70, "0"}, {0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "3"},
                       {0, "ENDBLK"},
                       {0, "BLOCK"}, {2, "DRUGI"}, {70, "0"}, {0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "4"},
                       {0, "ENDBLK"},
                       {0, "ENDSEC"}};
    ASSERT_TRUE(d.Import(Dxf(blocks + Entities(Line(0, 0, 10, 10)))));
    // The circle of GNIAZDO and the one entity. *Model_Space is passed over for its name, ANON for
    // its flag 1, and DRUGI because a named block has already been read.
    ASSERT_EQ(d.Added(), 2);
    EXPECT_EQ(d.New(0)->ClassName(), QString("TMyEllipse"));
    EXPECT_EQ(d.New(1)->ClassName(), QString("TMyLine"));
}

TEST(DxfImport, ImportIsOneUndoStepAndMarksTheDrawingChanged)
{
    Drawing d;
    // Cleared first, so that the flag found set below can only come from the import.
    d.cad.Global_Changed = false;
    const int steps = d.cad.GetUndoStepsCount();
    // More shapes than the import names ahead of adding them.
    TG lines;
    for (int i = 0; i < 19; ++i)
        lines = lines + Line(0, 0, 10 + i, 10);
    // The ids have to follow on from here without a gap, although the names are prepared in
    // batches; 19 shapes make the import pass from one batch to the next.
    const int firstId = d.cad.NextShapeId;
    ASSERT_TRUE(d.Import(Dxf(Entities(lines))));
    EXPECT_EQ(d.Added(), 19);
    EXPECT_TRUE(d.cad.Global_Changed);
    EXPECT_EQ(d.cad.GetUndoStepsCount(), steps + 1);
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(d.New(i)->ShapeId, firstId + i);
        EXPECT_EQ(d.New(i)->Name(), QStringLiteral("Shape%1").arg(d.New(i)->ShapeId));
        EXPECT_EQ(d.cad.GetShapeByName(d.New(i)->Name()), d.New(i));
        EXPECT_EQ(d.New(i)->ParentShapeNo, -1);
    }
    // One step back has to remove all 19 shapes and leave the indexes by number and name in order.
    d.cad.PopFromUndoRedoShapeList();
    EXPECT_EQ(d.cad.GetShapesCount(), d.before);
    EXPECT_MODEL_CONSISTENT(d.cad);
}

TEST(DxfImport, FittedPolylineWithoutFitVerticesIsDroppedWithANote)
{
    Drawing d;
    // Flag 4 on the POLYLINE announces a fitted spline, and flag 16 marks both vertices as control
    // points of its frame. No vertex lies on the curve itself, so there is nothing to draw. The
    // LINE after it shows that reading goes on.
    const TG body = TG{{0, "POLYLINE"}, {66, "1"}, {70, "4"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}, {70, "16"},
                       {0, "VERTEX"}, {10, "1"}, {20, "1"}, {70, "16"}, {0, "SEQEND"}} +
        Line(0, 0, 1, 0);
    ASSERT_TRUE(d.Import(Dxf(Entities(body))));
    EXPECT_EQ(d.Added(), 1);
    EXPECT_EQ(d.imp->Messages(), QStringList{"Spline without spline-fitting isn't supported."});
    EXPECT_TRUE(d.imp->UnableToReadAllTheFile());
}

// ---- bad input ----

TEST(DxfImport, DamagedFilesChangeNothingAndSayWhere)
{
    const QByteArray good = Dxf(Entities(Line(0, 0, 1, 1)));
    struct Case {
        const char* what;
        QByteArray data;
        const char* error;   // part of the message
    } cases[] = {
        {"empty", "", "empty"},
        {"a code without a value", "0\r\n", "line 1"},
        {"a code that is no number", "0\r\nSECTION\r\n2\r\nENTITIES\r\nLINE\r\n8\r\n", "line 5"},
        {"EOF inside a POLYLINE",
         Dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "POLYLINE"}, {70, "0"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}}),
         "POLYLINE"},
        {"a POLYLINE without SEQEND",
         Dxf(Entities(TG{{0, "POLYLINE"}, {70, "0"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}} + Line(0, 0, 1, 1))), "SEQEND"},
        {"cut before EOF", good.left(good.indexOf("0\r\nENDSEC")), "EOF"},
        {"a line of 100 KB", QByteArray("0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nTEXT\r\n1\r\n") + QByteArray(100 * 1024, 'x') + "\r\n",
         "longer than"},
        {"binary", QByteArray("AutoCAD Binary DXF\r\n\x1a\x00", 22) + QByteArray(100, '\0'), "Binary"},
        {"only skipped entities", Dxf(Entities({{0, "INSERT"}, {2, "X"}, {0, "CIRCLE"}, {40, "-1"}})), "nothing"},
        {"only entities beyond the floats", Dxf(Entities(Line(0, 0, 1e39, 1))), "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing d;
        const QStringList layers = [&] {
            QStringList l;
            for (const LayerRec& r : d.cad.MyLayers())
                l << r.LayerName;
            return l;
        }();
        // A failed import must not leave an empty undo step behind, which the user would have to
        // step over.
        const int steps = d.cad.GetUndoStepsCount();
        EXPECT_FALSE(d.Import(c.data));
        EXPECT_TRUE(d.imp->Error().contains(QString::fromLatin1(c.error))) << d.imp->Error().toStdString();
        EXPECT_EQ(d.Added(), 0);
        EXPECT_EQ(d.cad.GetLayersCount(), layers.size());
        EXPECT_EQ(d.cad.GetUndoStepsCount(), steps);
        EXPECT_FALSE(d.cad.Global_Changed && d.Added());
    }
}

TEST(DxfImport, ByteOrderMarkAndEveryLineEndReadAlike)
{
    const TG g = Entities(Line(0, 0, 10, 10));
    // The same groups with a UTF-8 byte order mark, with CR alone and with LF alone. The mark
    // stands before the first code, which would be no integer if the mark were not removed.
    for (const QByteArray& data : {"\xEF\xBB\xBF" + Dxf(g), Dxf(g, "\r"), Dxf(g, "\n")}) {
        Drawing d;
        ASSERT_TRUE(d.Import(data)) << d.imp->Error().toStdString();
        EXPECT_EQ(d.Added(), 1);
    }
}

TEST(DxfImport, EveryPrefixAndMutationFailsCleanly)
{
    const TG tables = {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "W"},
                       {0, "ENDTAB"}, {0, "ENDSEC"}};
    const QByteArray full = Dxf(Header(0, 0, 100, 100) + tables +
                                Entities(Line(0, 0, 10, 10, "W") +
                                         TG{{0, "POLYLINE"}, {70, "1"}, {0, "VERTEX"}, {10, "1"}, {20, "2"}, {0, "VERTEX"},
                                            {10, "3"}, {20, "4"}, {0, "SEQEND"}} +
                                         TG{{0, "TEXT"}, {10, "5"}, {20, "5"}, {50, "30"}, {1, "abc"}}));
    // Cuts the file at each byte, so the end also falls inside a code, inside a value and between
    // CR and LF. The two prefixes that may succeed lack just the last LF or the last CR LF.
    for (qsizetype n = 0; n < full.size(); ++n) {
        Drawing d;
        const bool ok = d.Import(full.left(n));
        // A prefix that ends right before the last line end still holds every group.
        if (ok)
            EXPECT_GE(n, full.size() - 2) << n;
        else
            EXPECT_EQ(d.Added(), 0) << n;
    }
    struct Mutation {
        QByteArray from, to;
    } mutations[] = {
        {"10\r\n", "1O\r\n"}, {"SEQEND", "SEQEDN"}, {"ENDSEC", "ENDSEX"}, {"\r\n70\r\n1\r\n", "\r\n70\r\n-99999999999\r\n"},
        {"LINE", "LWPOLYLINE"}, {"POLYLINE", "POLYLINE\r\n70\r\n"}, {"\r\n5\r\n", "\r\n1e400\r\n"},
        {"100\r\n", "nan\r\n"}, {"SECTION", "SECTIONS"},
    };
    for (const Mutation& m : mutations) {
        SCOPED_TRACE(m.from.toStdString());
        QByteArray data = full;
        // Replaces every occurrence, so "LINE" also changes inside "POLYLINE", and "10" followed
        // by a line end is hit both as a code and as a value.
        data.replace(m.from, m.to);
        Drawing d;
        // Some changes leave a file that can still be read, so success is allowed here. What must
        // hold is that a failure adds nothing and explains itself, and that the model is
        // consistent in both cases, which Import checks.
        if (!d.Import(data)) {
            EXPECT_EQ(d.Added(), 0);
            EXPECT_FALSE(d.imp->Error().isEmpty());
        }
    }
}

// ---- our own files ----

TEST(DxfImport, OwnExportReadsBackInPlace)
{
    TMyCAD src;
    PrepareCad(src, 794, 1123);
    AddRaw(src, "TMyLine", {{10, 20}, {300, 400}});
    AddRaw(src, "TMyRectangle", {{100, 100}, {200, 100}, {200, 150}, {100, 150}});
    AddRaw(src, "TMyEllipse", {{400, 400}, {500, 400}, {500, 500}, {400, 500}});
    static_cast<TMyElliArc*>(AddRaw(src, "TMyElliArc", {{600, 600}, {650, 550}, {700, 600}}))->SetArcMode(TArcMode::amCircle);
    AddRaw(src, "TMyText", {{50, 700}, {150, 700}, {150, 720}, {50, 720}})->SetInfo(QStringLiteral("Łazienka"));
    const QByteArray file = ExportBytes(src);

    // The same size as the source, so that the shapes come back at their own coordinates and can
    // be compared directly.
    Drawing d(794, 1123);
    ASSERT_TRUE(d.Import(file)) << d.imp->Error().toStdString();
    ASSERT_EQ(d.Added(), 5);
    ExpectPoint(d.New(0), 0, 10, 20, 0.01);
    ExpectPoint(d.New(0), 1, 300, 400, 0.01);
    EXPECT_EQ(d.New(1)->GetPointsCount(), 5);   // the closed outline with its first point again
    for (int i = 0; i < 4; ++i)
        ExpectPoint(d.New(1), i, src.GetShapeByNo(1)->ThePoints[size_t(i)].X, src.GetShapeByNo(1)->ThePoints[size_t(i)].Y, 0.01);
    EXPECT_EQ(d.New(2)->ClassName(), QString("TMyEllipse"));
    // The bounds are compared and not the corners, since an imported ellipse starts at its lower
    // left corner while the source here starts at the upper left.
    const TMyRect box = MyPointsBounds(d.New(2)->ThePoints);
    EXPECT_NEAR(box.Left, 400, 0.01);
    EXPECT_NEAR(box.Bottom, 500, 0.01);
    // The arc passes the same three points' circle: centre (650, 600), radius 50.
    for (const TMyPoint& p : d.New(3)->ThePoints)
        EXPECT_NEAR(std::hypot(p.X - 650, p.Y - 600), 50, 0.01);
    EXPECT_EQ(d.New(4)->Info(), QStringLiteral("Łazienka"));
    ExpectPoint(d.New(4), 3, 50, 720, 0.05);
}

TEST(DxfImport, FilesOfOtherProgramsReadWhole)
{
    for (const char* name : {"ezdxf_r2000.dxf", "ezdxf_r2013.dxf"}) {
        SCOPED_TRACE(name);
        // The path is built on the source directory known at compile time, so the test does not
        // depend on where it is started.
        QFile f(QStringLiteral(TARVOK_SOURCE_DIR "/tests/dxf/data/") + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The content is 102 by 102, so the square control gives both axes 800 / 102, about 7.84.
        // The line's end at DXF (100, 0) then lies 102 units from the left and 100 from the top:
        // (800, 784.3).
        Drawing d(800, 800);
        ASSERT_TRUE(d.Import(f.readAll())) << d.imp->Error().toStdString();
        EXPECT_GE(d.cad.GetLayerIdByName(QStringLiteral("Ściany")), 0);
        EXPECT_GE(d.cad.GetLayerIdByName(QStringLiteral("Tabelka (DXF)")), 0);
        QStringList classes;
        QString text;
        for (int i = 0; i < d.Added(); ++i) {
            classes << d.New(i)->ClassName();
            if (d.New(i)->ClassName() == QLatin1String("TMyText"))
                text = d.New(i)->Info();
        }
        // The block's circle first, then the entities; the insertion is counted.
        EXPECT_EQ(classes, (QStringList{"TMyEllipse", "TMyLine", "TMyPolyLine", "TMyEllipse", "TMyElliArc", "TMyText",
                                        "TMyPolygon", "TMyEllipse"}));
        EXPECT_EQ(text, QStringLiteral("Łazienka ŚĆŻ"));
        // The INSERT is counted as skipped even though the circle of its block was read: the
        // block's shapes come in once, at the block's own coordinates, and not at the place of the
        // insertion.
        EXPECT_EQ(d.imp->Skipped(), (QList<QPair<QString, int>>{{"INSERT", 1}}));
        // The header holds the "empty" extents +1e20 / -1e20, so the entities' own serve:
        // x from -2 (the block's circle) to 100, y from -2 to 100, one factor 800 / 102.
        ExpectPoint(d.New(1), 1, 800, 100 * 800.0 / 102, 0.01);
    }
}

} // namespace
} // namespace tarvok::testing
