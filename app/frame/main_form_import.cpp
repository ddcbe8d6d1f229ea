// "Import bloku TVD" and "&Import plików DXF": a file of the format is read into the
// active drawing by its entry (file_types.h).
#include "app/frame/main_form.h"
#include "app/frame/command_names.h"
#include "engine/control/mycad.h"

#include "app/frame/formats/file_types.h"
#include "app/frame/mdi_cad_child.h"
#include "app/frame/settings.h"
#include "platform/ui/prompter.h"

namespace tarvok {

void TMainForm::FileImportTVDExecute() { ImportFile(TFileFormat::Block); }

void TMainForm::FileImportDXFExecute() { ImportFile(TFileFormat::Dxf); }

void TMainForm::ImportFile(TFileFormat format)
{
    const TFileFormatRow& row = FileFormat(format);
    TMDICADChild* child = ActiveCADChild();
    if (!child || !row.Import)
        return;
    TFileQuestion q;
    q.Folder = Settings && row.Folder ? (*Settings).*row.Folder : QString();
    q.FileName = QStringLiteral("*") + QString::fromLatin1(row.Extension);
    q.Filters = {QString::fromUtf8(row.OpenFilter)};
    const TFileAnswer answer = CurrentPrompter().AskFileName(this, q);
    if (!answer.Accepted || answer.Path.isEmpty())
        return;
    // Each import repaints what it added.
    row.Import(*this, *child, answer.Path);
    child->Cad().RepaintView();
    RunAction(cmd::LayersRefreshAction);
    RefreshPropPanels();
}

} // namespace tarvok
