/*
 * Asks the user questions through Qt's modal message boxes, file dialogs and input dialog, and
 * turns the results into the prompter's own answer types. Callers reach it through
 * CurrentPrompter, which gives the prompter installed by SetCurrentPrompter or, without one, the
 * message box prompter held here.
 */
#include "platform/ui/prompter.h"

#include "platform/ui/column_fit.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>

namespace tarvok {

namespace {
TMessageBoxPrompter gMessageBox;
// Null means that gMessageBox answers. The pointer is not owned: nothing here deletes what it
// points to.
TPrompter* gPrompter = nullptr;
} // namespace

TPromptAnswer TMessageBoxPrompter::AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text)
{
    // Cancel is the default button and also what closing the box gives, so only an explicit Yes or
    // No leads to anything else.
    const auto b = QMessageBox::question(parent, caption, text,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                         QMessageBox::Cancel);
    if (b == QMessageBox::Yes)
        return TPromptAnswer::Yes;
    if (b == QMessageBox::No)
        return TPromptAnswer::No;
    return TPromptAnswer::Cancel;
}

bool TMessageBoxPrompter::AskYesNo(QWidget* parent, const QString& caption, const QString& text)
{
    // No is the default, so pressing Enter at once or closing the box gives false.
    return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

TPromptAnswer TMessageBoxPrompter::AskBetween(QWidget* parent, const QString& caption, const QString& text,
                                              const QString& yesCaption, const QString& noCaption)
{
    // Built by hand because the static question() call offers no way to put the caller's captions
    // on the standard buttons.
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(yesCaption);
    box.button(QMessageBox::No)->setText(noCaption);
    box.setEscapeButton(static_cast<QAbstractButton*>(nullptr));
    box.exec();
    // The answer comes from which button was clicked, not from its text, so the captions may be
    // anything.
    if (box.clickedButton() == box.button(QMessageBox::Yes))
        return TPromptAnswer::Yes;
    if (box.clickedButton() == box.button(QMessageBox::No))
        return TPromptAnswer::No;
    return TPromptAnswer::Cancel;
}

void TMessageBoxPrompter::Inform(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox::information(parent, caption, text, QMessageBox::Ok);
}

void TMessageBoxPrompter::ShowError(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox::critical(parent, caption, text, QMessageBox::Ok);
}

TFileAnswer TMessageBoxPrompter::AskFileName(QWidget* parent, const TFileQuestion& q)
{
    QFileDialog dialog(parent, q.Title, q.Folder);
    dialog.setObjectName(q.Save ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(q.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile accepts a name that does not exist yet, as saving needs; ExistingFile limits opening
    // to one file already there.
    dialog.setFileMode(q.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(q.Filters);
    // An index outside the list is passed over, and the dialog keeps the filter it selected
    // itself.
    if (q.FilterIndex >= 0 && q.FilterIndex < q.Filters.size())
        dialog.selectNameFilter(q.Filters[q.FilterIndex]);
    if (!q.FileName.isEmpty())
        dialog.selectFile(q.FileName);
    FitFileDialogColumns(dialog, q.Filters);
    if (q.OnTypeChange) {
        // Capturing dialog and q by reference works because the connection ends with the dialog,
        // which lives only inside this call. The callback gets the bare file name, without its
        // folder, and the filter's index from 0; the name it returns replaces the one in the
        // dialog.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &q](const QString& filter) {
            const int index = int(q.Filters.indexOf(filter));
            if (index < 0)
                return;
            const QStringList typed = dialog.selectedFiles();
            const QString name = typed.isEmpty() ? QString() : QFileInfo(typed.first()).fileName();
            dialog.selectFile(q.OnTypeChange(name, index));
        });
    }
    TFileAnswer answer;
    // Cancelling and an empty selection both return the answer as constructed, with nothing filled
    // in.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return answer;
    answer.Accepted = true;
    answer.Path = dialog.selectedFiles().first();
    // indexOf gives -1 for a filter that is not in the list, which is reported as 0, the first
    // one.
    answer.FilterIndex = std::max(0, int(q.Filters.indexOf(dialog.selectedNameFilter())));
    return answer;
}

QStringList TMessageBoxPrompter::AskFileNames(QWidget* parent, const TFileQuestion& q)
{
    QFileDialog dialog(parent, q.Title, q.Folder);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(q.Filters);
    if (q.FilterIndex >= 0 && q.FilterIndex < q.Filters.size())
        dialog.selectNameFilter(q.Filters[q.FilterIndex]);
    if (!q.FileName.isEmpty())
        dialog.selectFile(q.FileName);
    FitFileDialogColumns(dialog, q.Filters);
    // An empty list tells the caller that the dialog was cancelled.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

bool TMessageBoxPrompter::AskText(QWidget* parent, const QString& caption, const QString& prompt, QString& value)
{
    // The flag tells a cancelled dialog from an accepted empty text. value supplies the initial
    // text and is overwritten only on acceptance.
    bool ok = false;
    const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = text;
    return ok;
}

TPrompter& CurrentPrompter() { return gPrompter ? *gPrompter : gMessageBox; }

// Passing null brings the message boxes back; a prompter set here must outlive its use, or be
// replaced before it is destroyed.
void SetCurrentPrompter(TPrompter* prompter) { gPrompter = prompter; }

} // namespace tarvok
