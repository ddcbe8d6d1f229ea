// The data module of the protocol database: the connection, the protocol list with its
// kinds and states, and the one protocol loaded for the measurement dialog (its row, its
// structure tree and its measurement lines, filtered by the tree's current node). Rows are
// read once into memory by parameterised SELECTs; everything the dialogs do with them
// (search, sort, filters, lookups) happens here without asking the database again.
#pragma once

#include "app/database/db_connection.h"
#include "app/database/meas_filter.h"
#include "app/database/prot_list.h"
#include "app/database/protocol_rows.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace tarvok {

class TSettings;
class TDBOpenDialogPort;

class TTarvokData {
public:
    // Connects at once when the settings ask for it (DataModuleCreate runs when the caller
    // says so, after the windows it may show exist).
    TTarvokData(TSettings& settings, QWidget* messageParent);
    ~TTarvokData();

    void DataModuleCreate();
    // The database dialog the connect loop shows; set by the start-up once it exists.
    std::function<TDBOpenDialogPort*()> DBOpenDlg;

    // Connected means the connection and the protocol list are both open.
    bool Connected() const;
    bool ConnectionOpen() const { return ADOConnection.IsOpen(); }

    // Connects (type 0 a file, 1 a server) and, on success, keeps the values used in the
    // settings. A failure is shown to the user; false then.
    bool OpenDatabaseConnection(int type, const QString& target, const QString& database, const QString& user,
                                const QString& password);
    bool OpenProtocolList();
    // Disconnects and empties every list.
    void CloseDatabase();
    // Reads the list again, keeping the current protocol when it is still there.
    void ProtListRefreshExecute();
    // Loads the protocol of the list's current row (-1 when none) with its tree and lines.
    bool LoadProtocol();

    // The loaded protocol.
    int LoadedProtID() const { return FLoadedProtID; }
    const std::optional<TProtListRow>& prot_client() const { return FProt; }
    const std::vector<TProtStructRow>& prot_struct_client() const { return FStruct; }
    // The tree's current node: runs the after-scroll rule that filters the lines. False
    // when the node is not in the loaded protocol.
    bool LocateStructNode(int id);
    void prot_struct_clientAfterScroll(const TProtStructRow& node);
    const TMeasFilter& MeasFilter() const { return FFilter; }

    // Every line of the loaded protocol, in order of lp, and those the filter lets show.
    const std::vector<TMValueRow>& m_values_all() const { return FLines; }
    int VisibleLineCount() const { return static_cast<int>(FVisible.size()); }
    const TMValueRow& VisibleLine(int index) const { return FLines[FVisible[index]]; }
    int CurrentLineIndex() const { return FCurrentLine; }
    const TMValueRow* CurrentLine() const;
    void SetCurrentLineIndex(int index);
    bool LocateLine(int id);
    // Changes a line held in memory after it was written (or to give a local edit back).
    void UpdateLine(const TMValueRow& line);

    // The kinds and states the list looks up, asked for a row when it is shown rather
    // than copied into every row of a long list.
    QString KindSymbol(int id) const { return FKinds.value(id); }
    QString kind_description(const TProtListRow& row) const { return row.kind_id ? FKinds.value(*row.kind_id) : QString(); }
    QString status_description(const TProtListRow& row) const
    {
        return row.status_id ? FStates.value(*row.status_id).first : QString();
    }
    QString status_symbol(const TProtListRow& row) const
    {
        return row.status_id ? FStates.value(*row.status_id).second : QString();
    }

    // Shows a database fault to the user; when the server turned out to be gone, the
    // connection is closed and the lists emptied as well. Returns false for chaining.
    bool ReportFault(const QString& message);

    TDbConnection ADOConnection;
    TServerDriver ServerDriver;
    TProtList sql_protlist;
    // Shown during a connect attempt; tests of the data layer may switch it off.
    bool ShowWaitForm = true;

    // Told when the connection opened or closed and when a protocol was loaded or the
    // lines that show changed.
    std::function<void()> OnConnectionChanged;
    std::function<void()> OnProtocolLoaded;
    std::function<void()> OnLinesChanged;

    TSettings& Settings() { return FSettings; }
    QWidget* MessageParent() const { return FParent; }

private:
    bool ReadProtocolList(QString& error);
    void EmptyProtocol();
    void ApplyFilter();

    TSettings& FSettings;
    QPointer<QWidget> FParent;
    bool FListOpen = false;
    QHash<int, QString> FKinds;
    QHash<int, std::pair<QString, QString>> FStates; // description, symbol
    int FLoadedProtID = -1;
    std::optional<TProtListRow> FProt;
    std::vector<TProtStructRow> FStruct;
    std::vector<TMValueRow> FLines;
    std::vector<size_t> FVisible;
    int FCurrentLine = -1;
    TMeasFilter FFilter;
};

// The data module of the run, set while it exists.
extern TTarvokData* TarvokData;

} // namespace tarvok
