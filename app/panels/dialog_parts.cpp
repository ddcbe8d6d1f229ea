/*
 * Makes small dialog pieces that the caller places in a layout, and installs an event filter that
 * selects an edit's text after focus arrives.
 */
#include "app/panels/dialog_parts.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace tarvok {

namespace {

class TSelectAllOnEntry : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // After the focus change has settled, or the click that gave it clears the selection.
        if (event->type() == QEvent::FocusIn) {
            // The edit is the timer's context object, so the queued call is dropped if the edit is
            // destroyed before it runs.
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
            else if (auto* box = qobject_cast<QAbstractSpinBox*>(watched))
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
        // The event is only watched, so the edit still handles its own focus change.
        return false;
    }
};

} // namespace

QPushButton* DialogButton(QWidget* parent, const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> leading, std::initializer_list<QWidget*> trailing)
{
    auto* row = new QHBoxLayout;
    for (QWidget* w : leading)
        row->addWidget(w);
    row->addStretch();
    for (QWidget* w : trailing)
        row->addWidget(w);
    return row;
}

void SelectAllOnEntry(QWidget* edit)
{
    // The filter is a child of the edit and is deleted with it, so no caller has to keep it.
    edit->installEventFilter(new TSelectAllOnEntry(edit));
}

QLabel* BoldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace tarvok
