/*
 * Shows Qt's printer and page setup dialogs and hands files to the desktop, and keeps the pointer
 * that decides which implementation callers get.
 */
#include "app/frame/print_dialogs.h"

#include <QDesktopServices>
#include <QDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace tarvok {

namespace {
TDesktopPrintDialogs gDesktop;
// Not owned: an object set here must outlive its use, or be replaced by null before it goes.
TPrintDialogs* gDialogs = nullptr;
} // namespace

bool TDesktopPrintDialogs::ChoosePrinter(QWidget* parent, QPrinter& printer, bool setupOnly)
{
    QPrintDialog dialog(&printer, parent);
    // Only the page range option is taken away; the dialog's other options stay as they are.
    if (setupOnly)
        dialog.setOptions(dialog.options() & ~QAbstractPrintDialog::PrintPageRange);
    return dialog.exec() == QDialog::Accepted;
}

bool TDesktopPrintDialogs::PageSetup(QWidget* parent, QPrinter& printer)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void TDesktopPrintDialogs::OpenDocument(const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

int TDesktopPrintDialogs::Run(QDialog& dialog) { return dialog.exec(); }

TPrintDialogs& CurrentPrintDialogs() { return gDialogs ? *gDialogs : gDesktop; }

void SetCurrentPrintDialogs(TPrintDialogs* dialogs) { gDialogs = dialogs; }

} // namespace tarvok
