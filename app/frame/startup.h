// Start-up of the editor: the application object with its title and help file, the
// single-instance windows in their fixed order with the main window first, then the message
// loop until the main window closes.
#pragma once

#include "app/frame/main_form.h"
#include "platform/ui/help_service.h"

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace tarvok {

// The program's entry: returns 0 when the main window has closed. Started as
// "tarvokdraw --screenshot <file.png> [drawing]" it saves a picture of its main window
// once shown and ends (the smoke test's use); the exit code then says whether it was saved.
int RunTarvokDraw(int argc, char** argv);

// Names the application, sets its title and the help file beside the executable.
void InitApplication();

struct TStartupOptions {
    QString ScreenshotPath;
    QStringList Arguments; // what the drawing command line is made from, the program first
};
// Takes a leading "--screenshot <file>" off the arguments; everything else is the command line.
TStartupOptions ParseStartupArguments(const QStringList& arguments);

// The single-instance windows, in their order of creation (they are destroyed in reverse).
struct TStartupWindows {
    std::unique_ptr<TMainForm> MainForm;
    // The database dialog TDBOpenDlg, the data module TTarvokData and TSelectProtDlg come
    // with the main window (TMainForm::Database); the data module may connect once it
    // stands. Created after the main window once they are built, in this order: TAboutBox, TOptionsDlg, TPageDlg, TPreviewForm, TAddToLibDlg,
    // TSymbolListExportDlg, TParametersDlg, TReportForm, TTransformDlg, TSelectProtDlg,
    // TSelectMeasDlg, TCountingDlg, TDrawAssistDlg, TSelectSymbolDlg, TNumbersDlg.
};
TStartupWindows CreateStartupWindows(TMainFormSetup setup);

// Saves a picture of the widget; false when the file could not be written.
bool SaveWindowScreenshot(QWidget& widget, const QString& path);

} // namespace tarvok
