#include "app/panels/parameters_dlg.h"

#include "app/frame/app_title.h"
#include "app/panels/key_value_grid.h"
#include "platform/ui/prompter.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvok {

TParametersDlg::TParametersDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ParametersDlg"));
    setWindowTitle(QStringLiteral("Lista parametrów symbolu"));
    ValueListEditor = new TKeyValueGrid(QStringLiteral("Parametr"), QStringLiteral("Wartość"), true, this);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Anuluj"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(QStringLiteral("Pomo&c"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ValueListEditor, 1);
    layout->addLayout(buttons);
    resize(420, 320);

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
    if (const auto refused = ParameterRowsToRecords(ValueListEditor->Rows(), records)) {
        CurrentPrompter().ShowError(this, ApplicationTitle(), *refused);
        return;
    }
    FRecords = std::move(records);
    accept();
}

} // namespace tarvok
