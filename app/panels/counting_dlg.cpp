#include "app/panels/counting_dlg.h"

#include "app/frame/app_title.h"
#include "app/panels/counting_rules.h"
#include "app/panels/dialog_parts.h"
#include "app/panels/key_value_grid.h"
#include "platform/ui/prompter.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tarvok {

namespace {
constexpr int kHelpTopic = 4030;
} // namespace

TCountingDlg::TCountingDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CountingDlg"));
    setWindowTitle(QStringLiteral("Automatyczne nadawanie numerów"));
    ValueListEditor = new TKeyValueGrid(QStringLiteral("Oznaczenie grupy symboli"),
                                        QStringLiteral("Aktualnie używana wartość"), false, this);

    GetFromCADBtn = DialogButton(this, QStringLiteral("&Uaktualnij"), "GetFromCADBtn");
    OKBtn = DialogButton(this, QStringLiteral("OK"), "OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = DialogButton(this, QStringLiteral("Anuluj"), "CancelBtn");
    HelpBtn = HelpButton(this, kHelpTopic);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ValueListEditor, 1);
    layout->addLayout(ButtonRow({GetFromCADBtn}, {OKBtn, CancelBtn, HelpBtn}));
    resize(460, 320);

    connect(GetFromCADBtn, &QPushButton::clicked, this, [this] { GetFromCADBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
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

} // namespace tarvok
