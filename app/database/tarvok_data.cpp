/*
 * Connects to the protocol database and keeps in memory what the dialogs show: the protocol list
 * and one loaded protocol. The calls build on each other: OpenDatabaseConnection, then
 * OpenProtocolList, then LoadProtocol for the list's current row. Choosing a tree node sets
 * FFilter, and ApplyFilter then collects in FVisible the indexes of the matching entries of
 * FLines; FCurrentLine is in turn an index into FVisible. The dialogs learn of changes through the
 * three callbacks, and read faults end in ReportFault, which also closes a connection that was
 * lost.
 */
#include "app/database/tarvok_data.h"

#include "app/database/connect_loop.h"
#include "app/database/protocol_reader.h"
#include "app/database/sample_database.h"
#include "app/database/wait_form.h"
#include "app/frame/app_title.h"
#include "app/frame/settings.h"
#include "platform/ui/prompter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include <memory>

namespace tarvok {

TTarvokData* TarvokData = nullptr;

namespace {

const QString kProgramFault = QStringLiteral("Wystąpił błąd programu: ");

// Shows the wait cursor for the length of a scope. Override cursors stack, so each set needs its
// restore. The cast skips both when the program runs without a QApplication, where there is no
// cursor to change.
struct TBusyCursor {
    TBusyCursor()
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TBusyCursor()
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::restoreOverrideCursor();
    }
};

} // namespace

TTarvokData::TTarvokData(TSettings& settings, QWidget* messageParent) : FSettings(settings), FParent(messageParent)
{
    // The first instance takes the global pointer; a later one leaves it alone, and the destructor
    // clears it only for the instance that holds it.
    if (!TarvokData)
        TarvokData = this;
}

TTarvokData::~TTarvokData()
{
    if (TarvokData == this)
        TarvokData = nullptr;
}

void TTarvokData::DataModuleCreate()
{
    if (!FSettings.ProtConnection)
        return;
    if (TDBOpenDialogPort* dialog = DBOpenDlg ? DBOpenDlg() : nullptr)
        ConnectProtocolDatabase(*this, *dialog, true);
}

bool TTarvokData::Connected() const
{
    return ADOConnection.IsOpen() && FListOpen;
}

// The old connection is closed before the new one is tried, so a failed attempt leaves none open.
// Success opens the connection only: Connected stays false until OpenProtocolList has read the
// list.
bool TTarvokData::OpenDatabaseConnection(int type, const QString& target, const QString& database,
                                         const QString& user, const QString& password)
{
    std::unique_ptr<TWaitForm> wait;
    if (ShowWaitForm && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        wait = std::make_unique<TWaitForm>();
        wait->WaitLabel->setText(ConnectingText(target));
        wait->ShowNow();
    }
    CloseDatabase();

    QString error;
    bool ok = true;
    QString opened = target;
    {
        TBusyCursor busy;
        // The default place names the companion program's file. Without it there, the
        // editor's own database beside it is used, and on a new user's first start the
        // sample protocols are put there to try the link with. Never over a file, never on
        // a server.
        const auto same = [](const QString& a, const QString& b) {
            return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
        };
        const QString companion = FSettings.DefaultDataFile();
        const QString own = QFileInfo(companion).dir().filePath(QStringLiteral("protokoly.sqlite"));
        // Applies to a missing file only. The companion's path is swapped for the editor's own
        // file, which is created when it is missing too; any other missing path goes on to Open
        // unchanged.
        if (type == 0 && !target.isEmpty() && !QFileInfo::exists(target)) {
            if (same(target, companion))
                opened = own;
            if (same(opened, own) && !QFileInfo::exists(own)) {
                QString why;
                if (!CreateSampleDatabase(own, why)) {
                    error = QStringLiteral("Nie można utworzyć przykładowej bazy danych %1:\n%2").arg(own, why);
                    ok = false;
                }
            }
        }
        // A file's password is the installation's, never one typed for a server.
        const QString secret = type == 0 ? FSettings.JetDatabasePassword : password;
        // Open isn't tried after a failed sample, so the reason already in error is the one shown.
        ok = ok && ADOConnection.Open({type, opened, database, user, secret}, ServerDriver, error);
    }
    // The wait window stays on top of every other window: gone before any message, or it
    // would cover the box the user has to answer.
    wait.reset();
    if (!ok)
        CurrentPrompter().ShowError(FParent, ApplicationTitle(), kProgramFault + error);
    if (ok) {
        FSettings.LastConnectionType = type;
        if (type == 0) {
            // Stores the file really opened, which differs from target when the editor's own
            // database stood in.
            FSettings.DataFile = opened;
        } else {
            FSettings.SQLAddress = target;
            FSettings.SQLUser = user;
            FSettings.SQLPassword = password;
            FSettings.SQLDatabase = database;
        }
    }
    if (OnConnectionChanged)
        OnConnectionChanged();
    return ADOConnection.IsOpen();
}

bool TTarvokData::ReadProtocolList(QString& error)
{
    std::vector<TProtListRow> rows;
    if (!ReadKinds(ADOConnection, FKinds, error) || !ReadStates(ADOConnection, FStates, error)
        || !ReadProtListRows(ADOConnection, rows, error))
        return false;
    // The rows are handed over only after all three reads succeed, so a failed refresh doesn't
    // replace the list on show.
    sql_protlist.Assign(std::move(rows));
    return true;
}

bool TTarvokData::OpenProtocolList()
{
    if (!ADOConnection.IsOpen())
        return false;
    QString error;
    {
        // The scope ends before ReportFault, so the message box comes up with the normal cursor.
        TBusyCursor busy;
        FListOpen = ReadProtocolList(error);
    }
    if (!FListOpen) {
        sql_protlist.Clear();
        ReportFault(error);
    }
    if (OnConnectionChanged)
        OnConnectionChanged();
    return FListOpen;
}

void TTarvokData::CloseDatabase()
{
    // Taken before the flags are cleared, so that closing what is already closed raises no
    // OnConnectionChanged.
    const bool was = ADOConnection.IsOpen() || FListOpen;
    ADOConnection.Close();
    FListOpen = false;
    sql_protlist.Clear();
    FKinds.clear();
    FStates.clear();
    EmptyProtocol();
    if (was && OnConnectionChanged)
        OnConnectionChanged();
}

void TTarvokData::ProtListRefreshExecute()
{
    if (!Connected())
        return;
    // Assign replaces the rows, so the user's place and view are noted first. SetFiltered comes
    // after SetFilterText to let the saved flag have the last word, and Locate waits until order
    // and filter are settled.
    const int keep = sql_protlist.CurrentId();
    const QString text = sql_protlist.FilterText();
    const bool filtered = sql_protlist.Filtered();
    const bool descending = sql_protlist.SortDescending();
    QString error;
    {
        TBusyCursor busy;
        if (!ReadProtocolList(error)) {
            ReportFault(error);
            return;
        }
    }
    sql_protlist.Sort(descending);
    sql_protlist.SetFilterText(text);
    sql_protlist.SetFiltered(filtered);
    if (keep >= 1)
        sql_protlist.Locate(keep);
}

// Pointers and references obtained from CurrentLine or VisibleLine are invalid after this.
// OnProtocolLoaded fires here too, so listeners must cope with an empty protocol.
void TTarvokData::EmptyProtocol()
{
    FLoadedProtID = -1;
    FProt.reset();
    FStruct.clear();
    FLines.clear();
    FVisible.clear();
    FCurrentLine = -1;
    FFilter = {};
    if (OnProtocolLoaded)
        OnProtocolLoaded();
}

// Listeners hear OnProtocolLoaded twice in a successful load: once emptied, once filled. Without a
// current row the reads run for id -1, and if they succeed the result is true with LoadedProtID
// still -1.
bool TTarvokData::LoadProtocol()
{
    const int protId = sql_protlist.Current() ? sql_protlist.Current()->id : -1;
    EmptyProtocol();
    if (!ADOConnection.IsOpen())
        return false;
    QString error;
    std::vector<TProtListRow> prot;
    bool ok;
    {
        TBusyCursor busy;
        ok = ReadProtRow(ADOConnection, protId, prot, error) && ReadStructRows(ADOConnection, protId, FStruct, error)
             && ReadMValueRows(ADOConnection, protId, FLines, error);
    }
    if (!ok) {
        // A later read may fail after an earlier one filled its vector; clearing both leaves no
        // half-loaded protocol.
        FStruct.clear();
        FLines.clear();
        ReportFault(error);
        if (OnProtocolLoaded)
            OnProtocolLoaded();
        return false;
    }
    FLoadedProtID = protId;
    if (!prot.empty())
        FProt = prot.front();
    // The tree's first node is current after a load, as a freshly opened dataset has it.
    if (!FStruct.empty())
        prot_struct_clientAfterScroll(FStruct.front());
    else
        ApplyFilter();
    if (OnProtocolLoaded)
        OnProtocolLoaded();
    return true;
}

bool TTarvokData::LocateStructNode(int id)
{
    for (const TProtStructRow& node : FStruct)
        if (node.id == id) {
            prot_struct_clientAfterScroll(node);
            return true;
        }
    return false;
}

void TTarvokData::prot_struct_clientAfterScroll(const TProtStructRow& node)
{
    FFilter.NodeChosen(node);
    ApplyFilter();
}

void TTarvokData::ApplyFilter()
{
    const int keep = CurrentLine() ? CurrentLine()->id : 0;
    FVisible.clear();
    for (size_t i = 0; i < FLines.size(); ++i)
        if (FFilter.Matches(FLines[i]))
            FVisible.push_back(i);
    FCurrentLine = FVisible.empty() ? -1 : 0;
    if (keep > 0)
        LocateLine(keep);
    if (OnLinesChanged)
        OnLinesChanged();
}

const TMValueRow* TTarvokData::CurrentLine() const
{
    return FCurrentLine >= 0 && FCurrentLine < VisibleLineCount() ? &VisibleLine(FCurrentLine) : nullptr;
}

void TTarvokData::SetCurrentLineIndex(int index)
{
    // With three visible lines, 7 becomes 2 and -4 becomes 0. The empty case is split off because
    // std::clamp needs a lower bound no greater than the upper one.
    FCurrentLine = FVisible.empty() ? -1 : std::clamp(index, 0, VisibleLineCount() - 1);
}

// Searches the visible lines only; for a line the filter hides it returns false and the current
// line stays.
bool TTarvokData::LocateLine(int id)
{
    for (int i = 0; i < VisibleLineCount(); ++i)
        if (VisibleLine(i).id == id) {
            FCurrentLine = i;
            return true;
        }
    return false;
}

// The line is replaced in place, so the indexes in FVisible stay right. The filter isn't run
// again: a line that no longer matches remains visible until the next ApplyFilter.
void TTarvokData::UpdateLine(const TMValueRow& line)
{
    for (TMValueRow& l : FLines)
        if (l.id == line.id) {
            l = line;
            break;
        }
    if (OnLinesChanged)
        OnLinesChanged();
}

bool TTarvokData::ReportFault(const QString& message)
{
    QString text = message;
    // The connection still counts as open when the server went away; ask it.
    if (ADOConnection.Lost()) {
        // Closing comes before the message, so listeners already know of the lost connection while
        // the user reads it.
        CloseDatabase();
        text += QStringLiteral("\n\nPołączenie z bazą danych zostało przerwane i zamknięte.");
    }
    CurrentPrompter().ShowError(FParent, ApplicationTitle(), text);
    return false;
}

} // namespace tarvok
