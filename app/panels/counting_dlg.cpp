/*
 * Edits a drawing window's list of next numbers through pointers given by SetWindow, which has to
 * come before the dialog is shown. Each showing fills the grid through FormShow, and typed values
 * stay in the grid until OKBtnClick applies them. Recomputing works on the window's list directly,
 * so its result remains after a cancel.
 */
#include "app/panels/counting_dlg.h"

#include "app/frame/app_title.h"
#include "app/frame/help_topics.h"
#include "app/panels/counting_rules.h"
#include "app/panels/dialog_buttons.h"
#include "app/panels/key_value_grid.h"
#include "platform/ui/prompter.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvok {

namespace {
constexpr int kCountingHelpTopic = 4030;
} // namespace

TCountingDlg::TCountingDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CountingDlg"));
    setWindowTitle(QStringLiteral("Automatyczne nadawanie numerów"));
    ValueListEditor = new TKeyValueGrid(QStringLiteral("Oznaczenie grupy symboli"),
                                        QStringLiteral("Aktualnie używana wartość"), false, this);

    const TDialogButtons buttons =
        MakeDialogButtons(this, QStringLiteral("OK"), QStringLiteral("Anuluj"), QStringLiteral("Pomo&c"), kCountingHelpTopic,
                          QStringLiteral("&Uaktualnij"), "GetFromCADBtn");
    OKBtn = buttons.OK;
    CancelBtn = buttons.Cancel;
    HelpBtn = buttons.Help;
    // The button exists because a name was passed for it above; without one Leading would be null
    // and the connect below would have no sender.
    GetFromCADBtn = buttons.Leading;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ValueListEditor, 1);
    layout->addLayout(buttons.Row);
    resize(460, 320);

    connect(GetFromCADBtn, &QPushButton::clicked, this, [this] { GetFromCADBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, kCountingHelpTopic); });
}

// Only the pointers are kept, so the list and the drawing must outlive their use here. A grid
// already on show changes at the next FormShow.
void TCountingDlg::SetWindow(QStringList* nextNumbers, const TMyCAD* cad)
{
    FNextNumbers = nextNumbers;
    FCad = cad;
}

void TCountingDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TCountingDlg::FormShow()
{
    // CountingRows sorts the list it is given, so showing the dialog also reorders the window's
    // own lines.
    ValueListEditor->SetRows(FNextNumbers ? CountingRows(*FNextNumbers) : TCountingRows{});
}

void TCountingDlg::GetFromCADBtnClick()
{
    if (FNextNumbers && FCad)
        CountDesignations(*FNextNumbers, SymbolDesignations(*FCad));
    // The grid is refilled from the list, which drops values typed but not yet confirmed.
    FormShow();
}

void TCountingDlg::OKBtnClick()
{
    if (FNextNumbers) {
        // A refusal leaves the dialog open with the typed rows still in the grid. With no list
        // there is nothing to store, and OK just closes.
        if (const auto refused = ApplyCountingRows(*FNextNumbers, ValueListEditor->Rows())) {
            CurrentPrompter().ShowError(this, ApplicationTitle(), *refused);
            return;
        }
    }
    accept();
}

} // namespace tarvok
