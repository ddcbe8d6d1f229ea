#include "platform/ui/prompter.h"

#include <QMessageBox>

namespace tarvok {

namespace {
TMessageBoxPrompter gMessageBox;
TPrompter* gPrompter = nullptr;
} // namespace

TPromptAnswer TMessageBoxPrompter::AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text)
{
    const auto b = QMessageBox::question(parent, caption, text,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                         QMessageBox::Cancel);
    if (b == QMessageBox::Yes)
        return TPromptAnswer::Yes;
    if (b == QMessageBox::No)
        return TPromptAnswer::No;
    return TPromptAnswer::Cancel;
}

TPrompter& CurrentPrompter() { return gPrompter ? *gPrompter : gMessageBox; }

void SetCurrentPrompter(TPrompter* prompter) { gPrompter = prompter; }

} // namespace tarvok
