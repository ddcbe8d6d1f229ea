// Answers a modal dialog of a given kind once it shows: the step fills it in and closes it.
// A dialog that is still open after ten seconds is closed, so a test never hangs.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tarvok::testing {

template <typename TDialog>
class TModalStep {
public:
    explicit TModalStep(std::function<void(TDialog&)> step) : FStep(std::move(step))
    {
        FPoll.setInterval(10);
        QObject::connect(&FPoll, &QTimer::timeout, [this] {
            auto* dlg = qobject_cast<TDialog*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            FPoll.stop();
            Seen = true;
            FStep(*dlg);
        });
        FPoll.start();
        FGuard.setSingleShot(true);
        FGuard.setInterval(10000);
        QObject::connect(&FGuard, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        FGuard.start();
    }
    bool Seen = false;

private:
    std::function<void(TDialog&)> FStep;
    QTimer FPoll;
    QTimer FGuard;
};

} // namespace tarvok::testing
