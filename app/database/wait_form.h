// The small borderless window that says a connection is being made. The connect call
// blocks the user-interface thread, so the window is painted once before it starts.
#pragma once

#include <QWidget>

class QLabel;

namespace tarvok {

class TWaitForm : public QWidget {
    Q_OBJECT

public:
    explicit TWaitForm(QWidget* parent = nullptr);
    // Shows the window centred on the screen and paints it at once.
    void ShowNow();

    QLabel* WaitLabel = nullptr;
};

QString ConnectingText(const QString& target);

} // namespace tarvok
