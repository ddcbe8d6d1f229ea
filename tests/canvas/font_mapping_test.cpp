// Face names of drawings map to installed, metric-compatible faces; unknown faces fall back.
#include "platform/gdi/font_mapping.h"
#include "platform/gdi/qt_text_measurer.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

#include <vector>

namespace tarvok {
namespace {

// Every case is checked twice: once against the name the mapping returns, and once against the
// family Qt resolves for the font built from the logical font. A mapping that names a face which
// is not installed passes the first check and fails the second. The lower-case "times new roman"
// shows that letter case does not matter.
TEST(FontMapping, CoreFacesMapToInstalledLiberationFaces)
{
    struct Case {
        const char* face;
        const char* family;
    };
    const Case cases[] = {
        {"Arial", "Liberation Sans"},
        {"times new roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"MS Sans Serif", "Liberation Sans"},
        {"", "Liberation Sans"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapFontFamily(QString::fromLatin1(c.face)), QString::fromLatin1(c.family)) << c.face;
        TLogFont lf;
        lf.FaceName = QString::fromLatin1(c.face);
        lf.Height = -14;
        EXPECT_EQ(QFontInfo(QFontFromLogFont(lf, 0)).family(), QString::fromLatin1(c.family)) << c.face;
    }
    // The table above covers just a few names; this asks the mapping itself which of its faces are
    // installed and names the one that is not.
    for (const TFaceCheck& f : CheckMappedFaces())
        EXPECT_TRUE(f.Installed) << f.Face.toStdString();
}

TEST(FontMapping, MissingFacesFallBackByPitch)
{
    // The first two calls differ only in the pitch, so the pitch alone picks the monospaced
    // fallback. The third names an installed family, which comes back as it is.
    EXPECT_EQ(MapFontFamily(QStringLiteral("No Such Face")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(MapFontFamily(QStringLiteral("No Such Face"), FIXED_PITCH), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(MapFontFamily(QStringLiteral("Liberation Serif")), QStringLiteral("Liberation Serif"));
}

TEST(FontMapping, RealMeasurerFollowsTheLogicalFont)
{
    TQtTextMeasurer m;
    TLogFont lf;
    lf.FaceName = QStringLiteral("Arial");
    lf.Height = -20;
    const TSize plain = m.Extent(lf, QStringLiteral("Pomiar"), 0);
    const TTextMetrics metrics = m.Metrics(lf);
    EXPECT_GT(plain.cx, 0);
    EXPECT_EQ(plain.cy, metrics.Height);
    EXPECT_GE(metrics.Height, 20);
    // The extra spacing is added after each of the six letters, the last one included: 6 * 3 = 18.
    EXPECT_EQ(m.Extent(lf, QStringLiteral("Pomiar"), 3).cx, plain.cx + 18);
    TLogFont cell = lf;
    cell.Height = metrics.Height;   // a positive height asks for the cell height
    EXPECT_EQ(m.Metrics(cell).Height, metrics.Height);
    TLogFont bold = lf;
    bold.Weight = FW_BOLD;
    EXPECT_GT(m.Extent(bold, QStringLiteral("Pomiar"), 0).cx, plain.cx);
    EXPECT_FALSE(m.Outline(lf, QStringLiteral("A"), 0).isEmpty());
}

TEST(FontMapping, RealMeasurerAnswersEveryFontAndLineAsAFreshOneDoes)
{
    // One measurer asked about lines in fonts that differ in one field each, twice round:
    // what it kept from one font or line never answers for another.
    std::vector<TLogFont> fonts(7);
    for (TLogFont& f : fonts) {
        f.FaceName = QStringLiteral("Arial");
        f.Height = -20;
    }
    fonts[1].Height = -13;
    fonts[2].Weight = FW_BOLD;
    fonts[3].Italic = true;
    fonts[4].FaceName = QStringLiteral("Times New Roman");
    fonts[5].Width = 30;
    // The same 20 as in fonts[0] but with the sign turned, so a kept answer looked up by the size
    // alone would be wrong here.
    fonts[6].Height = 20;
    const QString lines[] = {QStringLiteral("Pomiar"), QStringLiteral("Pomiar "), QStringLiteral("WWW"), QString()};
    TQtTextMeasurer kept;
    // The first round fills what the measurer keeps; the second asks again after all the other
    // fonts and lines have passed through it.
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < fonts.size(); ++i)
            for (const QString& line : lines)
                for (int32_t extra : {0, 2}) {
                    const TSize want = TQtTextMeasurer().Extent(fonts[i], line, extra);
                    const TSize got = kept.Extent(fonts[i], line, extra);
                    EXPECT_EQ(got.cx, want.cx) << i << " '" << line.toStdString() << "' " << extra;
                    EXPECT_EQ(got.cy, want.cy) << i << " '" << line.toStdString() << "' " << extra;
                }
}

} // namespace
} // namespace tarvok
