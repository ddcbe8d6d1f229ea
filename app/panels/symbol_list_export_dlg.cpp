/*
 * Lists the symbols of a drawing in a memo and copies that memo to the clipboard. The memo is the
 * only place the list is held: generating fills it, the user may edit it, and copying takes
 * whatever it contains at that moment. The closing button copies as well, and closes only if that
 * succeeded.
 */
#include "app/panels/symbol_list_export_dlg.h"

#include "app/frame/app_title.h"
#include "app/panels/dialog_parts.h"
#include "app/panels/symbol_list_text.h"
#include "platform/sys/system_clipboard.h"
#include "platform/ui/prompter.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvok {

TSymbolListExportDlg::TSymbolListExportDlg(QWidget* parent, TSystemClipboard* clipboard)
    : QDialog(parent), FClipboard(clipboard)
{
    setObjectName(QStringLiteral("SymbolListExportDlg"));
    setWindowTitle(QStringLiteral("Zestawienie symboli"));
    SymbolsMemo = new QPlainTextEdit(this);
    SymbolsMemo->setObjectName(QStringLiteral("SymbolsMemo"));
    SymbolsMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SymbolsMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    SymbolsMemo->setTabStopDistance(120);

    CreateListBtn = DialogButton(this, QStringLiteral("Generuj"), "CreateListBtn");
    ToClipboard = DialogButton(this, QStringLiteral("Do schowka"), "ToClipboard");
    OKBtn = DialogButton(this, QStringLiteral("Zamknij"), "OKBtn");
    OKBtn->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SymbolsMemo, 1);
    layout->addLayout(ButtonRow({CreateListBtn, ToClipboard}, {OKBtn}));
    resize(560, 400);

    connect(CreateListBtn, &QPushButton::clicked, this, [this] { CreateListBtnClick(); });
    connect(ToClipboard, &QPushButton::clicked, this, [this] { ToClipboardClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // A list that could not be copied is not thrown away with the dialog.
        if (ToClipboardClick())
            accept();
    });
}

void TSymbolListExportDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Each showing starts empty, so a list made earlier, perhaps from another drawing, is not copied
// on closing.
void TSymbolListExportDlg::FormShow() { SymbolsMemo->clear(); }

void TSymbolListExportDlg::CreateListBtnClick()
{
    // Both an unset function and a null drawing are allowed; the memo then keeps its text.
    const TMyCAD* cad = Drawing ? Drawing() : nullptr;
    if (!cad)
        return;
    // Replaces the whole memo, including edits made since the last list.
    SymbolsMemo->setPlainText(SymbolListLines(*cad).join(QLatin1Char('\n')));
}

bool TSymbolListExportDlg::ToClipboardClick()
{
    // An empty memo leaves what the user has on the clipboard.
    const QString text = SymbolListClipboardText(SymbolsMemo->toPlainText());
    // Counts as success, so that the dialog can be closed without a list.
    if (text.isEmpty())
        return true;
    TClipboardContents contents;
    contents.Text = text;
    // A clipboard given to the constructor takes precedence and is not owned by the dialog.
    TSystemClipboard& clipboard = FClipboard ? *FClipboard : DesktopClipboard();
    // The failure is reported here, so a caller needs only the result; false keeps the dialog open
    // when it came from the closing button.
    if (!clipboard.SetContents(contents)) {
        CurrentPrompter().ShowError(this, ApplicationTitle(), QStringLiteral("Nie można umieścić zestawienia w schowku."));
        return false;
    }
    return true;
}

} // namespace tarvok
