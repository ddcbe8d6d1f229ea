/*
 * Works out from names and paths which libraries a folder holds, their order and their captions,
 * and upgrades older files in place. LibFileNamesIn sorts with CompareLibFileNames, which relies
 * on one shared collator. UpgradeLibFileOnDisk walks the step table from top to bottom and tests
 * the file on disk again at each step, so what one step saves is what the next one reads.
 */
#include "app/panels/lib_files.h"
#include "app/frame/lib_error_text.h"

#include "engine/control/library/symbol_library.h"
#include "engine/control/mycad.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace tarvok {

namespace {

bool IsGroundPlanLib(const QString& name)
{
    return name.toLower().contains(QLatin1String("rzuty"));
}

const QCollator& LibCollator()
{
    // Built once, at the first call, as a sort asks for it many times. A default locale set later
    // has no effect on it.
    static const QCollator collator = [] {
        QCollator c{QLocale()};
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    return collator;
}

// One step of the upgrade: a file of that tag is read in the layout of the version before
// and written in the layout after.
struct TUpgradeStep {
    bool (*Test)(const QString&);
    const char* VersionBefore;
    bool (TLibManager::*Upgrade)(const QString&);
    const char* VersionAfter;
};

// The order matters: a file at "XP.e" passes all three steps in one walk. Listed the other way
// round, it would get only as far as "XP.h".
const TUpgradeStep kUpgradeSteps[] = {
    {IsVEXALibFileXE, "XP.e", &TLibManager::Upgradefromxetoxh, "XP.h"},
    {IsVEXALibFileXH, "XP.h", &TLibManager::Upgradefromxhtoxi, "XP.i"},
    {IsVEXALibFileXI, "XP.i", &TLibManager::Upgradefromxitoxj, "XP.j"},
};

} // namespace

// Here a and b are positions in names and must be within it.
int CompareLibFileNames(const QStringList& names, int a, int b)
{
    const QString& x = names.at(a);
    const QString& y = names.at(b);
    const bool planX = IsGroundPlanLib(x);
    const bool planY = IsGroundPlanLib(y);
    // The group decides before the letters do: "zasilanie.lib" comes before "rzuty.lib".
    if (planX != planY)
        return planX ? 1 : -1;
    return LibCollator().compare(x, y);
}

QStringList LibFileNamesIn(const QString& folder)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    // The pattern ignores letter case by default, so "GNIAZDA.LIB" is found too.
    const QStringList found = dir.entryList({QStringLiteral("*.lib")}, QDir::Files | QDir::Hidden | QDir::System);
    // Positions are sorted instead of names, because the comparison takes positions. Names that
    // compare equal keep the order in which the folder gave them.
    std::vector<int> order(size_t(found.size()));
    for (int i = 0; i < found.size(); ++i)
        order[size_t(i)] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return CompareLibFileNames(found, a, b) < 0; });
    QStringList sorted;
    for (int i : order)
        sorted << found.at(i);
    return sorted;
}

QString LibPanelCaption(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // A name without a dot gives an empty caption, and so does ".lib".
    return dot < 0 ? QString() : name.left(dot);
}

QString LibDisplayName(const QString& path)
{
    // A missing separator counts as -1, so a bare file name is cut at 0 and kept whole.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1).remove(QLatin1StringView(".lib"), Qt::CaseSensitive);
}

bool SameLibFile(const QString& a, const QString& b)
{
    const QFileInfo x(a), y(b);
    const QString cx = x.canonicalFilePath(), cy = y.canonicalFilePath();
    // The canonical path is empty for a file that does not exist, so one missing file is enough to
    // fall back on the absolute paths.
    if (!cx.isEmpty() && !cy.isEmpty())
        return cx == cy;
    return QDir::cleanPath(x.absoluteFilePath()) == QDir::cleanPath(y.absoluteFilePath());
}

bool UpgradeLibFileOnDisk(const QString& path, QString& error)
{
    for (const TUpgradeStep& step : kUpgradeSteps) {
        if (!step.Test(path))
            continue;
        TLibManager lib;
        lib.mcad().SetDiskFileVersion(QString::fromLatin1(step.VersionBefore));
        // Written back only when both the read and the upgrade succeeded, so a damaged
        // library stays on disk as it was.
        if (!lib.LoadFromFile(path) || !(lib.*step.Upgrade)(path) || !lib.SaveToFile(path)) {
            error = PolishLibError(lib.LastFailure());
            // When a later step fails, the file stays as the step before it saved it.
            return false;
        }
        lib.mcad().SetDiskFileVersion(QString::fromLatin1(step.VersionAfter));
    }
    return true;
}

} // namespace tarvok
