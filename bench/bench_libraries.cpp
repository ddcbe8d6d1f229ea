/*
 * Builds each library file on the first request and returns its path at once on later ones; a file
 * already on disk is the only record that it was made. Both functions keep their own static
 * temporary folder, so the paths stay valid from one benchmark to the next until the process ends.
 */
#include "bench_libraries.h"

#include "app/panels/starter_library.h"
#include "engine/control/library/symbol_library.h"
#include "engine/shapes/shape.h"
#include "tests/common/empty_lib_entries.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vector>

namespace tarvok {

QString BenchLibraryFile(int n, int copy)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(copy ? QStringLiteral("lib%1_%2.lib").arg(n).arg(copy) : QStringLiteral("lib%1.lib").arg(n));
    if (QFileInfo::exists(path))
        return path;
    // The inner call passes copy 0, so the recursion goes one level deep and builds the plain file
    // first if it is not there yet.
    if (copy) {
        QFile::copy(BenchLibraryFile(n), path);
        return path;
    }
    TLibManager starter;
    QString why;
    BuildStarterLibrary(starter, why);
    TLibManager lib;
    for (int i = 0; i < n; ++i) {
        // The index wraps round the starter symbols: if there were 10 of them, i = 12 would take
        // symbol 2 again, saved with the suffix 12.
        const QString name = starter.GetCmbShapesNameByID(i % starter.cmbShapesCount());
        TArrMyPoint links;
        TUserData data;
        TShapeList shapes;
        int w = 0, h = 0;
        starter.GetCmbShape(name, links, data, shapes, w, h, false);
        // These pointers only borrow from shapes, which must stay alive until AppendNewShape has
        // returned.
        std::vector<TMyShape*> raw;
        for (const auto& s : shapes)
            raw.push_back(s.get());
        lib.AppendNewShape(QStringLiteral("%1 %2").arg(name).arg(i), raw, data, w, h);
    }
    lib.SaveToFile(path);
    return path;
}

QString BenchEmptyEntriesFile(int n)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty%1.lib").arg(n));
    if (QFileInfo::exists(path))
        return path;
    const QByteArray out = testing::EmptyLibEntries(n);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(out);
    return path;
}

} // namespace tarvok
