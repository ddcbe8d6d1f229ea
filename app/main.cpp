// Entry point of the editor. Until the main window exists, one window shows one drawing
// control with its empty A4 page.
#include "engine/control/widgets/cad_widget.h"

#include <QApplication>
#include <QMainWindow>
#include <QScrollArea>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TarvokDraw"));
    QApplication::setOrganizationName(QStringLiteral("Kelvarion"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("TarvokDraw"));
    auto* scroll = new QScrollArea(&window);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setBackgroundRole(QPalette::Dark);
    auto* drawing = new tarvok::TCadWidget;
    drawing->Cad().SetPageStyle(tarvok::TPageStyle::A4);
    scroll->setWidget(drawing);
    window.setCentralWidget(scroll);
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
