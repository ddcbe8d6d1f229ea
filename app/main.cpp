// Entry point of the editor.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TarvokDraw"));
    QApplication::setOrganizationName(QStringLiteral("Kelvarion"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("TarvokDraw"));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
