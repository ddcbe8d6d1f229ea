// The glyphs the measurer keeps for a line draw what drawing the line's text in the same
// font at its baseline draws, pixel for pixel: faces, sizes, weights, italics, character
// spacing, Polish letters, turned and scaled painters; underlined and struck-out text keeps
// being drawn as text. And a line drawn again is not shaped again.
#include "platform/gdi/qt_text_measurer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace tarvok;

namespace {

QImage drawn(const QTransform& at, const std::function<void(QPainter&)>& draw)
{
    QImage image(360, 360, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setTransform(at);
    p.setPen(QColor(20, 40, 200));
    draw(p);
    return image;
}

} // namespace

TEST(GlyphRuns, DrawWhatTheTextDrawsInItsFont)
{
    struct TFace {
        const char* Face;
        int32_t Height, Weight;
        bool Italic, Underline, StrikeOut;
        int32_t Extra;
    };
    const TFace faces[] = {
        {"Arial", -11, 400, false, false, false, 0},  {"Arial", -8, 700, false, false, false, 0},
        {"Times New Roman", -15, 400, true, false, false, 0}, {"Courier New", -13, 400, false, true, false, 0},
        {"Arial", -19, 400, false, false, true, 0},  {"Arial", -12, 400, false, true, true, 2},
        {"MS Sans Serif", -11, 400, false, false, false, -1}, {"Arial", -40, 700, true, false, false, 3},
    };
    const QString texts[] = {QStringLiteral("Gniazdo 12"), QStringLiteral("Zażółć gęślą jaźń"),
                             QStringLiteral("AV Wa ffi To."), QStringLiteral("L1 230 V ~ 16 A")};
    const double turns[] = {0, 90, 30, 180};
    const TQtTextMeasurer measurer;
    int compared = 0;
    for (const TFace& face : faces) {
        TLogFont font;
        font.FaceName = QLatin1String(face.Face);
        font.Height = face.Height;
        font.Weight = face.Weight;
        font.Italic = face.Italic;
        font.Underline = face.Underline;
        font.StrikeOut = face.StrikeOut;
        const QFont qt = *measurer.QtFont(font, face.Extra);
        for (const QString& text : texts)
            for (double turn : turns)
                for (double scale : {1.0, 1.7}) {
                    QTransform at;
                    at.translate(170.25, 180.5);
                    at.rotate(-turn);
                    at.scale(scale, scale);
                    const QPointF baseline(3.125, 7 + measurer.Metrics(font).Ascent);
                    const QImage want = drawn(at, [&](QPainter& p) {
                        p.setFont(qt);
                        p.drawText(baseline, text);
                    });
                    const auto runs = measurer.GlyphRuns(font, text, face.Extra);
                    // Lines under or through the text are drawn with it.
                    ASSERT_EQ(runs.has_value(), !face.Underline && !face.StrikeOut);
                    if (!runs)
                        continue;
                    const QImage have = drawn(at, [&](QPainter& p) {
                        for (const QGlyphRun& run : *runs)
                            p.drawGlyphRun(baseline, run);
                    });
                    ++compared;
                    EXPECT_TRUE(have == want) << face.Face << " " << face.Height << ", \"" << text.toStdString() << "\", turned "
                                              << turn << ", scaled " << scale;
                }
    }
    EXPECT_EQ(compared, 5 * 4 * 4 * 2);
}

TEST(GlyphRuns, ALineDrawnAgainIsTakenFromWhatWasKept)
{
    const TQtTextMeasurer measurer;
    TLogFont font;
    font.FaceName = QStringLiteral("Arial");
    font.Height = -11;
    const auto first = measurer.GlyphRuns(font, QStringLiteral("Q1"), 0);
    const auto again = measurer.GlyphRuns(font, QStringLiteral("Q1"), 0);
    ASSERT_TRUE(first && again);
    ASSERT_EQ(first->size(), again->size());
    ASSERT_FALSE(first->isEmpty());
    // The same shaped glyphs, not a layout made again.
    EXPECT_TRUE(first->front() == again->front());
    // Spacing is part of what was kept.
    const auto spaced = measurer.GlyphRuns(font, QStringLiteral("Q1"), 4);
    ASSERT_TRUE(spaced && !spaced->isEmpty());
    EXPECT_NE(spaced->front().positions(), first->front().positions());
}
