/*
 * Creates the button row shared by the dialogs; the longer overload builds on the shorter one. No
 * clicks are connected here, so the caller wires the buttons and adds Row to its own layout.
 */
#include "app/panels/dialog_buttons.h"

#include "app/panels/dialog_parts.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace tarvok {

TDialogButtons MakeDialogButtons(QWidget* parent, const QString& ok, const QString& cancel, const QString& help)
{
    TDialogButtons b;
    b.OK = new QPushButton(ok, parent);
    b.OK->setObjectName(QStringLiteral("OKBtn"));
    b.OK->setDefault(true);
    b.Cancel = new QPushButton(cancel, parent);
    b.Cancel->setObjectName(QStringLiteral("CancelBtn"));
    b.Help = new QPushButton(help, parent);
    b.Help->setObjectName(QStringLiteral("HelpBtn"));
    b.Row = new QHBoxLayout;
    // The stretch comes first and takes up the spare width, pushing the buttons to the right.
    b.Row->addStretch();
    b.Row->addWidget(b.OK);
    b.Row->addWidget(b.Cancel);
    b.Row->addWidget(b.Help);
    return b;
}

TDialogButtons MakeDialogButtons(QWidget* parent, const QString& ok, const QString& cancel, const QString& help,
                                 int helpTopic, const QString& leadingCaption, const char* leadingName)
{
    TDialogButtons b = MakeDialogButtons(parent, ok, cancel, help);
    b.Help->setProperty("HelpContext", helpTopic);
    // The name decides, not the caption: without it Leading stays null.
    if (leadingName) {
        b.Leading = DialogButton(parent, leadingCaption, leadingName);
        // Position 0 lies before the stretch, which keeps this button at the left end.
        b.Row->insertWidget(0, b.Leading);
    }
    return b;
}

} // namespace tarvok
