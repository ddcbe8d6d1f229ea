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
    QPushButton* Leading = nullptr;   // the variant's extra button, when asked for
    QHBoxLayout* Row = nullptr;
};

TDialogButtons MakeDialogButtons(QWidget* parent, const QString& ok, const QString& cancel, const QString& help);
// The same row with the help button carrying `helpTopic` (its "HelpContext") and, when
// `leadingName` is given, one more button at the row's left end.
TDialogButtons MakeDialogButtons(QWidget* parent, const QString& ok, const QString& cancel, const QString& help,
                                 int helpTopic, const QString& leadingCaption = QString(),
                                 const char* leadingName = nullptr);

} // namespace tarvok
