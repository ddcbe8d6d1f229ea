// Writes the libraries that come with the program into the folder given as its argument.
// Run by the build, so the libraries are made from source and never kept as binary files.
#include "app/panels/starter_library.h"
#include "engine/control/library/symbol_library.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: %s <library folder>\n", argv[0]);
        return 2;
    }
    const QString folder = args.at(1);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(folder));
        return 1;
    }
    for (const QString& name : tarvok::StarterLibraryFileNames()) {
        tarvok::TLibManager lib;
        QString error;
        const QString path = QDir(folder).filePath(name);
        if (!tarvok::BuildStarterLibraryFile(name, lib, error) || !lib.SaveToFile(path)) {
            std::fprintf(stderr, "the starter library %s could not be written: %s\n", qPrintable(name),
                         qPrintable(error.isEmpty() ? lib.LastError() : error));
            return 1;
        }
    }
    return 0;
}
