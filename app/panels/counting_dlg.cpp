#include "app/panels/counting_dlg.h"

#include "app/frame/app_title.h"
#include "app/panels/counting_rules.h"
#include "app/panels/key_value_grid.h"
#include "platform/ui/prompter.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvok {

TCountingDlg::TCountingDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CountingDlg"));
    setWindowTitle(QStringLiteral("Automatyczne nadawanie numerów"));
    ValueListEditor = new TKeyValueGrid(QStringLiteral("Oznaczenie grupy symboli"),
                                        QStringLiteral("Aktualnie używana wartość"), false, this);

    GetFromCADBtn = new QPushButton(QStringLiteral("&Uaktualnij"), this);
    GetFromCADBtn->setObjectName(QStringLiteral("GetFromCADBtn"));
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Anuluj"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(QStringLiteral("Pomo&c"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setProperty("HelpContext", 4030);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(GetFromCADBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ValueListEditor, 1);
    layout->addLayout(buttons);
    resize(460, 320);

    connect(GetFromCADBtn, &QPushButton::clicked, this, [this] { GetFromCADBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { Button3Click(); });
}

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
    ValueListEditor->SetRows(FNextNumbers ? CountingRows(*FNextNumbers) : TCountingRows{});
}

void TCountingDlg::GetFromCADBtnClick()
{
    if (FNextNumbers && FCad)
        CountDesignations(*FNextNumbers, SymbolDesignations(*FCad));
    FormShow();
}

void TCountingDlg::OKBtnClick()
{
    if (FNextNumbers) {
        if (const auto refused = ApplyCountingRows(*FNextNumbers, ValueListEditor->Rows())) {
            CurrentPrompter().ShowError(this, ApplicationTitle(), *refused);
            return;
        }
    }
    accept();
}

void TCountingDlg::Button3Click()
{
    CurrentPrompter().Inform(this, ApplicationTitle(), QStringLiteral("Pomoc nie jest dostępna."));
}

} // namespace tarvok
