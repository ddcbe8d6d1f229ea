// The database dialog as a script: what the user leaves in it at each showing.
#pragma once

#include "app/database/connect_loop.h"

#include <deque>
#include <optional>
#include <vector>

namespace tarvok::testing {

class TScriptedDBOpenDlg : public TDBOpenDialogPort {
public:
    // One entry per showing: the values the user leaves, or nothing for "Zamknij okno".
    std::deque<std::optional<TConnectValues>> Script;
    std::vector<TConnectValues> Shown;

    void Fill(const TConnectValues& values) override
    {
        Shown.push_back(values);
        FCurrent = values;
    }
    bool Execute() override
    {
        if (Script.empty())
            return false;
        const auto next = Script.front();
        Script.pop_front();
        if (!next)
            return false;
        FCurrent = *next;
        return true;
    }
    TConnectValues Read() const override { return FCurrent; }

private:
    TConnectValues FCurrent;
};


} // namespace tarvok::testing
