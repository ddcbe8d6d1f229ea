// Pieces of the editor's dialogs beside the standard OK / cancel / help row: named widgets
// and push buttons, a bottom row of other buttons, and edits that select their whole text when
// entered, so typing replaces the value.
#pragma once

#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace tarvok {

// Gives a freshly made widget the name the form knows it by, in the expression that makes it.
template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* DialogButton(QWidget* parent, const QString& caption, const char* name);
// The leading widgets on the left, the trailing ones on the right.
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> leading, std::initializer_list<QWidget*> trailing);
// A line edit or spin box selects its whole text each time it takes the focus.
void SelectAllOnEntry(QWidget* edit);
// A label in bold of the parent's font.
QLabel* BoldLabel(const QString& text, QWidget* parent);

} // namespace tarvok
