// The connect loop: the database dialog, a connect attempt with the values it gave, and the
// dialog again after a failure, until a connection with its protocol list stands or the
// user gives up. The dialog is reached through a small interface so the loop runs scripted
// in tests.
#pragma once

#include <QString>

namespace tarvok {

class TTarvokData;

// What the database dialog shows and gives back.
struct TConnectValues {
    int Type = 0; // 0 the file, 1 the server
    QString File;
    QString Server;
    QString Database;
    QString User;
    QString Password;
    bool AutoOpen = false;

    bool operator==(const TConnectValues&) const = default;
};

class TDBOpenDialogPort {
public:
    virtual ~TDBOpenDialogPort() = default;
    virtual void Fill(const TConnectValues& values) = 0;
    // True for "Połącz z bazą"; false when the user closed the dialog.
    virtual bool Execute() = 0;
    virtual TConnectValues Read() const = 0;
};

// Returns 1 when the database is connected and its protocol list open, 0 when the user
// gave up. tryStoredFirst makes the first attempt with the stored settings, without the
// dialog.
int ConnectProtocolDatabase(TTarvokData& data, TDBOpenDialogPort& dialog, bool tryStoredFirst);

} // namespace tarvok
