/*
 * Lets the user edit a list of parameters as key and value rows. SetRecords fills the grid and
 * keeps a copy; OK replaces that copy only when the rows pass their check, so after a cancel the
 * records are still those last set.
 */
#include "app/panels/parameters_dlg.h"

#include "app/frame/app_title.h"
#include "app/panels/dialog_buttons.h"
#include "app/panels/key_value_grid.h"
#include "platform/ui/prompter.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tarvok {

TParametersDlg::TParametersDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ParametersDlg"));
    setWindowTitle(QStringLiteral("Lista parametrów symbolu"));
    ValueListEditor = new TKeyValueGrid(QStringLiteral("Parametr"), QStringLiteral("Wartość"), true, this);

    // The help button has no action of its own.
    const TDialogButtons buttons =
        MakeDialogButtons(this, QStringLiteral("OK"), QStringLiteral("Anuluj"), QStringLiteral("Pomo&c"));
    OKBtn = buttons.OK;
    CancelBtn = buttons.Cancel;
    HelpBtn = buttons.Help;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ValueListEditor, 1);
    layout->addLayout(buttons.Row);
    resize(420, 320);

    // OK goes through OKBtnClick and not straight to accept, so that the rows are checked before
    // the dialog can close.
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TParametersDlg::SetRecords(const TArrUserDataRecord& records)
{
    TParameterRows rows;
    for (const TUserDataRecord& r : records)
        rows.append({r.Key, r.Value});
    ValueListEditor->SetRows(rows);
    FRecords = records;
}

void TParametersDlg::OKBtnClick()
{
    TArrUserDataRecord records;
    // The result holds a message only on refusal. The dialog then stays open with the typed rows,
    // and the first problem found is the one shown.
    if (const auto refused = ParameterRowsToRecords(ValueListEditor->Rows(), records)) {
        CurrentPrompter().ShowError(this, ApplicationTitle(), *refused);
        return;
    }
    FRecords = std::move(records);
    accept();
}

} // namespace tarvok
