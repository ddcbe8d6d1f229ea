// The text widths the kept bounds start from: never narrower than the installed fonts
// measure the same line, whatever the face, size, weight or spacing, and exactly the real
// width for text whose glyphs may be wider (controls, other scripts).
#include "engine/control/paint/text_bound_measurer.h"

#include <gtest/gtest.h>

using namespace tarvok;

// Each of the 120 fonts (4 faces, 5 heights, 2 weights, 3 spacings) measures the same lines with
// both measurers. A wider estimate passes and a narrower one fails, while the height has to match
// exactly. The second part uses text for which the width has to match as well.
TEST(TextBoundMeasurer, NeverNarrowerThanTheRealMeasurer)
{
    const std::shared_ptr<const TTextMeasurer> real = DefaultTextMeasurer();
    const std::shared_ptr<const TTextMeasurer> bound = TTextBoundMeasurer::For(real);
    // Asking again for the same measurer has to return the same object, since comparing shared
    // pointers compares addresses.
    EXPECT_EQ(TTextBoundMeasurer::For(real), bound);
    // The empty string is among the lines, so the bound must hold with no glyphs at all, also when
    // the extra spacing is negative.
    const QString lines[] = {QStringLiteral("Q1234"), QStringLiteral("Gniazdo podwójne"), QStringLiteral("WWWWMMMMŁŁŚŚ"),
                             QStringLiteral("obwód L3 – 16 A…"), QStringLiteral("iiiilll"), QString(),
                             QStringLiteral("€ 1,5 mm² \"AV\" ©")};
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "MS Sans Serif"})
        for (const int32_t height : {-6, -11, -13, 20, -40})
            for (const int32_t weight : {FW_NORMAL, FW_BOLD})
                for (const int32_t extra : {0, 3, -1}) {
                    TLogFont f;
                    f.FaceName = QString::fromLatin1(face);
                    f.Height = height;
                    f.Weight = weight;
                    // Italic follows the weight, so the loops cover upright normal and italic
                    // bold, not all four combinations.
                    f.Italic = weight == FW_BOLD;
                    for (const QString& line : lines) {
                        const TSize exact = real->Extent(f, line, extra);
                        const TSize estimate = bound->Extent(f, line, extra);
                        EXPECT_GE(estimate.cx, exact.cx) << face << " " << height << " " << line.toStdString();
                        EXPECT_EQ(estimate.cy, exact.cy) << face << " " << height << " " << line.toStdString();
                    }
                }
    TLogFont f;
    f.FaceName = QStringLiteral("Arial");
    f.Height = -13;
    for (const QString& line : {QStringLiteral("a\tb"), QStringLiteral("電源"), QStringLiteral("Ω ‰")}) {
        const TSize exact = real->Extent(f, line, 0);
        const TSize estimate = bound->Extent(f, line, 0);
        // Equality, not a lower limit: an estimate that is merely wide enough fails for these
        // strings.
        EXPECT_EQ(estimate.cx, exact.cx) << line.toStdString();
        EXPECT_EQ(estimate.cy, exact.cy) << line.toStdString();
    }
}

TEST(TextBoundMeasurer, CoversMeasurersOfWideFixedCells)
{
    // The bound has to hold for whatever measurer it is given, not only the default one, with and
    // without extra spacing.
    const auto fixed = std::make_shared<TFixedTextMeasurer>(TFixedTextMeasurer::Config{24, 16, 13, 0});
    const std::shared_ptr<const TTextMeasurer> bound = TTextBoundMeasurer::For(fixed);
    TLogFont f;
    EXPECT_GE(bound->Extent(f, QStringLiteral("abc"), 0).cx, fixed->Extent(f, QStringLiteral("abc"), 0).cx);
    EXPECT_GE(bound->Extent(f, QStringLiteral("abc"), 2).cx, fixed->Extent(f, QStringLiteral("abc"), 2).cx);
}
