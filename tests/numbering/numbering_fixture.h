// The editor's main window shown offscreen with a new drawing, symbols placed on it, and a
// way to work a modal dialog that a command opens.
#pragma once

#include "panels/panel_fixture.h"

#include "engine/shapes/shape.h"
#include "common/modal_watchdog.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <functional>

namespace tarvok::testing {

class NumberingTest : public PanelTest {
protected:
    // A symbol whose box runs from (x, y) 20 x 10 in drawing units, with its designation.
    TMyShape& AddSymbol(float x, float y, const QString& designation = QStringLiteral("S"))
    {
        TMyShape& s = Add("TMyCombine", {{x, y}, {x + 20, y}, {x + 20, y + 10}, {x, y + 10}});
        if (!designation.isEmpty()) {
            s.UserData().AddKeyandValue(QStringLiteral("Symbol"), designation);
            s.SetInfo(designation);
        }
        return s;
    }

    // A new window editing a library symbol, ready and active.
    TMDICADChild* NewSymbolWindow()
    {
        Form->OpenDrawingChild(QString(), true);
        TMDICADChild* window = Form->ActiveCADChild();
        EXPECT_TRUE(window && window->SymbolMode && window->Ready);
        window->Modified = false;
        return window;
    }

    QString Designation(const TMyShape& s) { return s.UserData().GetValueByKey(QStringLiteral("Symbol")); }

    // Runs the command as its menu item does; each step works the dialog of type D once it
    // shows, in turn (the command may show it more than once). False when a dialog was still left to work.
    template <typename D>
    bool RunWithDialogs(const QString& command, std::vector<std::function<void(D&)>> steps)
    {
        size_t next = 0;
        bool shownStepped = false; // the showing now on screen has had its step
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<D*>(QApplication::activeModalWidget());
            if (shownStepped) {
                shownStepped = dlg != nullptr;
                return;
            }
            if (!dlg || next >= steps.size())
                return;
            steps[next++](*dlg);
            // A step that closes the dialog ends this showing now: a tick may never fall in the
            // gap before the command shows it again (a loaded machine runs the overdue timers
            // in one go), and waiting to see it gone would then miss the next showing.
            shownStepped = QApplication::activeModalWidget() == dlg;
        });
        poll.start();
        const tarvok::testing::TModalWatchdog watchdog;
        // As on idle before the user reaches the command.
        Form->UpdateActions();
        Form->Action(command)->trigger();
        poll.stop();
        return next == steps.size();
    }
};

} // namespace tarvok::testing
