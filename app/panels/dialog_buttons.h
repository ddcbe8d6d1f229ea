// The bottom row of the editor's dialogs: OK (the default button), cancel and help, right
// aligned, named as the forms name them.
#pragma once

#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace tarvok {

struct TDialogButtons {
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;
    QHBoxLayout* Row = nullptr;
};

TDialogButtons MakeDialogButtons(QWidget* parent, const QString& ok, const QString& cancel, const QString& help);

} // namespace tarvok
