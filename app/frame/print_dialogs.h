// The windows printing shows that are not ours: the printer dialog, the printer setup of
// print many, the page setup of the preview, opening a written PDF in the desktop's viewer,
// and running the preview modally. The desktop shows them; tests answer them.
#pragma once

#include <QString>

class QDialog;
class QPrinter;
class QWidget;

namespace tarvok {

class TPrintDialogs {
public:
    virtual ~TPrintDialogs() = default;
    // The printer dialog; true on OK with the printer set as chosen. setupOnly: the printer
    // setup (no page range), as print many shows it.
    virtual bool ChoosePrinter(QWidget* parent, QPrinter& printer, bool setupOnly) = 0;
    virtual bool PageSetup(QWidget* parent, QPrinter& printer) = 0;
    virtual void OpenDocument(const QString& path) = 0;
    // Shows a modal window until it is closed.
    virtual int Run(QDialog& dialog) = 0;
};

class TDesktopPrintDialogs : public TPrintDialogs {
public:
    bool ChoosePrinter(QWidget* parent, QPrinter& printer, bool setupOnly) override;
    bool PageSetup(QWidget* parent, QPrinter& printer) override;
    void OpenDocument(const QString& path) override;
    int Run(QDialog& dialog) override;
};

// The dialogs the main window uses; the desktop's unless others are set.
TPrintDialogs& CurrentPrintDialogs();
void SetCurrentPrintDialogs(TPrintDialogs* dialogs); // null: back to the desktop's

} // namespace tarvok
