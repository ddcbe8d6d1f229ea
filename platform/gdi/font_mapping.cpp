/*
 * Turns a logical font into a QFont and resolves face names to font families. A name is looked up
 * in a small table of core faces, then checked against the installed families, then replaced by a
 * family of its kind, and last by whatever Qt gives for the kind's style hint. The reverse lookup
 * and the diagnostic list read the same table. Answers about installed families are cached for the
 * life of the process behind a mutex.
 */
#include "platform/gdi/font_mapping.h"

#include "platform/gdi/rounding.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>

namespace tarvok {

namespace {

// The values index kKindFamily and kKindHint, so all three must keep the same order.
enum class Kind { Sans, Serif, Mono };

struct FaceEntry {
    const char* Face;
    const char* Family;
    Kind FaceKind;
};

constexpr std::array<FaceEntry, 4> kFaces = {{
    {"Arial", "Liberation Sans", Kind::Sans},
    {"Times New Roman", "Liberation Serif", Kind::Serif},
    {"Courier New", "Liberation Mono", Kind::Mono},
    {"MS Sans Serif", "Liberation Sans", Kind::Sans},
}};

constexpr std::array<const char*, 3> kKindFamily = {"Liberation Sans", "Liberation Serif", "Liberation Mono"};
constexpr std::array<QFont::StyleHint, 3> kKindHint = {QFont::SansSerif, QFont::Serif, QFont::TypeWriter};

std::mutex g_mutex;
QHash<QString, bool> g_installed;

bool Installed(const QString& family)
{
    // Held across the font database query too, so a family is queried once even when two threads
    // ask together. The answer stays: a font installed later is not noticed.
    std::lock_guard lock(g_mutex);
    auto it = g_installed.find(family);
    if (it == g_installed.end())
        it = g_installed.insert(family, QFontDatabase::hasFamily(family));
    return it.value();
}

const FaceEntry* FindFace(const QString& face)
{
    for (const FaceEntry& e : kFaces)
        if (face.compare(QLatin1String(e.Face), Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

Kind KindOf(const QString& face, uint8_t pitchAndFamily)
{
    if (const FaceEntry* e = FindFace(face))
        return e->FaceKind;
    // Only the two pitch bits are read, so an unknown serif face counts as Sans.
    return (pitchAndFamily & 0x03) == FIXED_PITCH ? Kind::Mono : Kind::Sans;
}

// The generic family Qt picks for a kind when not even the Liberation face is installed.
QString GenericFamily(Kind k)
{
    QFont f;
    f.setStyleHint(kKindHint[size_t(k)]);
    return f.defaultFamily();
}

} // namespace

QString FaceNameOfFamily(const QString& family)
{
    for (const FaceEntry& e : kFaces)
        if (family.compare(QLatin1String(e.Family), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(e.Face);
    return family;
}

QString MapFontFamily(const QString& faceName, uint8_t pitchAndFamily)
{
    const QString face = faceName.trimmed().isEmpty() ? QStringLiteral("MS Sans Serif") : faceName.trimmed();
    const Kind kind = KindOf(face, pitchAndFamily);
    const FaceEntry* entry = FindFace(face);
    const QString wanted = entry ? QString::fromLatin1(entry->Family) : face;
    if (Installed(wanted))
        return wanted;
    // For a core face this is the family that was just tried, so it fails again from the cache and
    // the generic family is used. The step helps faces outside the table.
    const QString standIn = QString::fromLatin1(kKindFamily[size_t(kind)]);
    if (Installed(standIn))
        return standIn;
    return GenericFamily(kind);
}

std::vector<TFaceCheck> CheckMappedFaces()
{
    std::vector<TFaceCheck> out;
    for (const FaceEntry& e : kFaces) {
        const QString family = QString::fromLatin1(e.Family);
        out.push_back({QString::fromLatin1(e.Face), family, Installed(family)});
    }
    return out;
}

QFont QFontFromLogFont(const TLogFont& lf, int32_t charExtra)
{
    const Kind kind = KindOf(lf.FaceName, lf.PitchAndFamily);
    QFont f(MapFontFamily(lf.FaceName, lf.PitchAndFamily));
    f.setStyleHint(kKindHint[size_t(kind)]);
    f.setWeight(QFont::Weight(std::clamp(lf.Weight <= 0 ? FW_NORMAL : lf.Weight, 1, 1000)));
    f.setItalic(lf.Italic);
    f.setUnderline(lf.Underline);
    f.setStrikeOut(lf.StrikeOut);
    // Text is laid out glyph by glyph as on the platform: no kerning, whole-pixel advances.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferFullHinting);
    if (lf.Quality == NONANTIALIASED_QUALITY)
        f.setStyleStrategy(QFont::NoAntialias);

    int32_t px = kDefaultCharHeight;
    if (lf.Height < 0) {
        // Widened to 64 bits first, because the absolute value of the smallest int32_t does not
        // fit in 32.
        px = int32_t(std::min<int64_t>(std::abs(int64_t(lf.Height)), 1 << 16));
    } else if (lf.Height > 0) {
        // A positive height is the cell height (ascent + descent).
        QFont ref = f;
        ref.setPixelSize(256);
        // Measured at 256 pixels and scaled linearly: if the cell is 320 there, a height of 20
        // gives 20 * 256 / 320 = 16 pixels.
        const QFontMetricsF fm(ref);
        const double cell = fm.ascent() + fm.descent();
        px = cell > 0 ? Round(std::min(lf.Height, 1 << 16) * 256.0 / cell) : lf.Height;
    }
    f.setPixelSize(std::max(1, px));
    if (lf.Width > 0) {
        const QFontMetricsF fm(f);
        // Needs the final pixel size: a width of 6 against a natural 5 gives a stretch of 120
        // percent.
        const double natural = fm.averageCharWidth();
        if (natural > 0)
            f.setStretch(std::clamp(Round(100.0 * lf.Width / natural), 1, 4000));
    }
    if (charExtra != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, charExtra);
    return f;
}

} // namespace tarvok
