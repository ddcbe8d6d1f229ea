// Saving the active drawing window: under its own name, or under another one in any of
// the formats the save dialog offers (file_types.h), whose entries do the writing.
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"

#include "app/frame/app_title.h"
#include "app/frame/formats/drawing_format.h"
#include "app/frame/formats/file_types.h"
#include "app/frame/mdi_cad_child.h"
#include "platform/ui/prompter.h"

#include <QFileInfo>

#include <algorithm>

namespace tarvok {

void TMainForm::FileSaveExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    if (child->SymbolMode) {
        // A symbol under edit goes back into its library.
        RunAction(cmd::DrawAddSymbolAction);
        return;
    }
    if (!child->HasFileName) {
        FileSaveAsExecute();
        return;
    }
    SaveDrawing(*this, *child);
}

QString TMainForm::SaveDialogDrawTypeChange(const QString& name, int typeIndex)
{
    const auto formats = SaveFormats();
    if (typeIndex < 0 || typeIndex >= int(formats.size()))
        return name;
    return WithExtension(QFileInfo(name).fileName(), QString::fromLatin1(formats[size_t(typeIndex)]->Extension));
}

void TMainForm::FileSaveAsExecute()
{
    TMDICADChild* child = ActiveCADChild();
    if (!child)
        return;
    if (child->SymbolMode) {
        // The library dialog asks for the symbol's name.
        child->HasFileName = false;
        RunAction(cmd::DrawAddSymbolAction);
        return;
    }
    TFileQuestion q;
    q.Save = true;
    q.Title = QStringLiteral("Zapisywanie jako");
    q.Folder = Settings->DrawFilesDir;
    q.FileName = child->FileName;
    q.Filters = SaveTypeFilters();
    q.FilterIndex = 0;
    q.OnTypeChange = &TMainForm::SaveDialogDrawTypeChange;
    const TFileAnswer answer = CurrentPrompter().AskFileName(this, q);
    if (!answer.Accepted || answer.Path.isEmpty())
        return;
    const auto formats = SaveFormats();
    const TFileFormatRow& format = *formats[size_t(std::clamp(answer.FilterIndex, 0, int(formats.size()) - 1))];
    const QString path = WithExtension(answer.Path, QString::fromLatin1(format.Extension));
    // The dialog asked before replacing the name it was given, not the one the extension
    // made of it.
    if (path != answer.Path && QFileInfo::exists(path)) {
        const QString text = QStringLiteral("Plik \"%1\" już istnieje.\nCzy chcesz go zastąpić?").arg(path);
        if (CurrentPrompter().AskYesNoCancel(this, ApplicationTitle(), text) != TPromptAnswer::Yes)
            return;
    }
    format.Write(*this, *child, path);
}

} // namespace tarvok
