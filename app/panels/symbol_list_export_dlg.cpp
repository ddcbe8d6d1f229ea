#include "app/panels/symbol_list_export_dlg.h"

#include "app/frame/app_title.h"
#include "app/panels/symbol_list_text.h"
#include "platform/sys/system_clipboard.h"
#include "platform/ui/prompter.h"

#include <QHBoxLayout>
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

    CreateListBtn = new QPushButton(QStringLiteral("Generuj"), this);
    CreateListBtn->setObjectName(QStringLiteral("CreateListBtn"));
    ToClipboard = new QPushButton(QStringLiteral("Do schowka"), this);
    ToClipboard->setObjectName(QStringLiteral("ToClipboard"));
    OKBtn = new QPushButton(QStringLiteral("Zamknij"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CreateListBtn);
    buttons->addWidget(ToClipboard);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SymbolsMemo, 1);
    layout->addLayout(buttons);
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

void TSymbolListExportDlg::FormShow() { SymbolsMemo->clear(); }

void TSymbolListExportDlg::CreateListBtnClick()
{
    const TMyCAD* cad = Drawing ? Drawing() : nullptr;
    if (!cad)
        return;
    SymbolsMemo->setPlainText(SymbolListLines(*cad).join(QLatin1Char('\n')));
}

bool TSymbolListExportDlg::ToClipboardClick()
{
    // An empty memo leaves what the user has on the clipboard.
    const QString text = SymbolListClipboardText(SymbolsMemo->toPlainText());
    if (text.isEmpty())
        return true;
    TClipboardContents contents;
    contents.Text = text;
    TSystemClipboard& clipboard = FClipboard ? *FClipboard : DesktopClipboard();
    if (!clipboard.SetContents(contents)) {
        CurrentPrompter().ShowError(this, ApplicationTitle(), QStringLiteral("Nie można umieścić zestawienia w schowku."));
        return false;
    }
    return true;
}

} // namespace tarvok
