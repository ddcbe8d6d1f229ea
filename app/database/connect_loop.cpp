/*
 * Starts from the stored settings and then alternates dialog and connect attempt; after a failure
 * the dialog is filled with the values last tried, not the stored ones.
 */
#include "app/database/connect_loop.h"

#include "app/database/tarvok_data.h"
#include "app/frame/settings.h"

namespace tarvok {

int ConnectProtocolDatabase(TTarvokData& data, TDBOpenDialogPort& dialog, bool tryStoredFirst)
{
    TSettings& s = data.Settings();
    TConnectValues v{s.LastConnectionType, s.DataFile, s.SQLAddress, s.SQLDatabase, s.SQLUser, s.SQLPassword,
                     s.ProtConnection};
    for (bool first = true;; first = false) {
        // tryStoredFirst skips the dialog only once, so a failed stored attempt still asks.
        if (!(first && tryStoredFirst)) {
            dialog.Fill(v);
            if (!dialog.Execute())
                return 0;
            v = dialog.Read();
        }
        const QString target = v.Type == 1 ? v.Server : v.File;
        const bool connected = data.OpenDatabaseConnection(v.Type, target, v.Database, v.User, v.Password)
                               && data.OpenProtocolList();
        // Kept even when the attempt failed.
        s.ProtConnection = v.AutoOpen;
        if (connected)
            return 1;
        // A connection without its list counts as none.
        data.CloseDatabase();
    }
}

} // namespace tarvok
