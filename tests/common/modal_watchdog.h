#pragma once
// Closes a modal dialog still open after a while, so a test whose dialog never closes fails
// instead of waiting for ever. Scoped to the command it guards: the tests of a program share
// one process, and a free-running timer would close some later test's dialog.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace tarvok::testing {

class TModalWatchdog {
public:
    explicit TModalWatchdog(int ms = 10000)
    {
        Timer.setSingleShot(true);
        QObject::connect(&Timer, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        Timer.start(ms);
    }

private:
    QTimer Timer;
};

} // namespace tarvok::testing
