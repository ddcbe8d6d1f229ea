// The protocol database as the main window holds it: the data module and its dialogs,
// made once with the window and living for the whole run, and the window's commands that
// reach them.
#pragma once

#include <functional>
#include <memory>

namespace tarvok {

class TMainForm;
class TTarvokData;
class TDBOpenDlg;
class TSelectProtDlg;
class TSelectMeasDlg;

class TDatabaseModule {
public:
    // Binds the database commands of the window; connects nothing yet.
    explicit TDatabaseModule(TMainForm& form);
    ~TDatabaseModule();

    // The start-up's step after the windows exist: connects when the settings ask for it.
    void DataModuleCreate();

    void DBConnectActionExecute();
    void ProtListRefreshExecute();
    // Walks the selected symbols, offering each the measurement dialog; the walk ends at
    // the first one the user does not confirm.
    void MeasAddActionExecute();
    // Removes the measurement link of the selected symbols (one undo step).
    void MeasDelMeasActionExecute();
    // The direction menu: 0 ask, 1 from the protocol, 2 to the protocol; kept in the settings.
    void DirActionExecute(int tag);

    // The database dialog, made when first needed.
    TDBOpenDlg& DBOpenDialog();

    // Declared first, so the dialogs that work on it go before it does.
    std::unique_ptr<TTarvokData> Data;
    std::unique_ptr<TSelectProtDlg> SelectProtDlg;
    std::unique_ptr<TSelectMeasDlg> SelectMeasDlg;
    // Shows the measurement dialog and tells whether it was confirmed; tests script it.
    std::function<bool(TSelectMeasDlg&)> ShowMeasDlg;

private:
    std::unique_ptr<TDBOpenDlg> FDBOpenDlg;
    TMainForm& FForm;
};

} // namespace tarvok
