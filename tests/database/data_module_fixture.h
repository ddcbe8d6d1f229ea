// A settings object over a private file and a data module that reports into a script.
#pragma once

#include "protocol_db_fixture.h"

#include "app/database/tarvok_data.h"
#include "app/frame/settings.h"
#include "platform/sys/memory_secret_store.h"
#include "platform/sys/settings_store.h"
#include "platform/ui/prompter.h"

namespace tarvok::testing {

// Gives a test a data module whose settings and files live in a temporary directory and whose
// messages go to a scripted prompter while the fixture exists. Connect opens the database and,
// only if that succeeds, the protocol list. VisibleIds then reads the lines that list lets
// through, in their order.
struct TDataModuleFixture {
    TDataModuleFixture()
        : Store(Dir.filePath(QStringLiteral("settings.ini"))),
          Settings(Store, Secrets, {Dir.path(), QString(), QDate(2024, 3, 5)})
    {
        Settings.LoadFromRegistry();
        SetCurrentPrompter(&Prompter);
        Data.ShowWaitForm = false;
    }
    ~TDataModuleFixture() { SetCurrentPrompter(nullptr); }

    bool Connect(const TProtocolDb& db)
    {
        Data.ServerDriver = db.Driver;
        const TConnectTarget& t = db.Target;
        return Data.OpenDatabaseConnection(t.Type, t.Target, t.Database, t.User, t.Password) && Data.OpenProtocolList();
    }

    std::vector<int> VisibleIds() const
    {
        std::vector<int> ids;
        for (int i = 0; i < Data.VisibleLineCount(); ++i)
            ids.push_back(Data.VisibleLine(i).id);
        return ids;
    }

    // The order of these members matters: the ini path needs Dir, Settings needs Store and
    // Secrets, and Data needs Settings.
    QTemporaryDir Dir;
    TSettingsStore Store;
    TMemorySecretStore Secrets;
    TSettings Settings;
    TScriptedPrompter Prompter;
    TTarvokData Data{Settings, nullptr};
};

} // namespace tarvok::testing
