// Shared main of every test executable: a headless Qt platform and private runtime and
// config folders, set before the application object exists (the program sets them itself,
// so it runs the same from CTest and by hand).
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    static QTemporaryDir scratch(QDir::tempPath() + "/tarvok-test-XXXXXX");
    const QByteArray base = scratch.path().toLocal8Bit();
    const QByteArray runtime = base + "/runtime";
    const QByteArray config = base + "/config";
    const QByteArray data = base + "/data";
    ::mkdir(runtime.constData(), 0700);
    ::mkdir(config.constData(), 0700);
    ::mkdir(data.constData(), 0700);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
    ::setenv("XDG_CONFIG_HOME", config.constData(), 1);
    ::setenv("XDG_DATA_HOME", data.constData(), 1);

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
