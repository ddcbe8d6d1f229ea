// The pieces the editor's dialogs are built from alike: named push buttons, the help
// button with its topic, the row of buttons along the bottom, and edits that select their
// whole text when entered, so typing replaces the value.
#pragma once

#include <QString>

#include <initializer_list>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace tarvok {

QPushButton* DialogButton(QWidget* parent, const QString& caption, const char* name);
// "Pomo&c" with its help topic; the help file is not there yet, which it says.
QPushButton* HelpButton(QDialog* dialog, int topic);
// The leading widgets on the left, the trailing ones on the right.
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> leading, std::initializer_list<QWidget*> trailing);
// A line edit or spin box selects its whole text each time it takes the focus.
void SelectAllOnEntry(QWidget* edit);

} // namespace tarvok
