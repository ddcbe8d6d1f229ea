// The editor's one settings object: the user lines of the title block, recent files,
// folders, the protocol-database connection, view, grid, snap and print defaults,
// numbering defaults and the dock layout. It is read value by value from the user's
// settings key (a missing or damaged value takes its default) and written back when the
// main window closes. The two database passwords never touch the settings file: they go
// to the desktop's secret store.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>

#include <functional>

class QAction;

namespace tarvok {

class TSettingsStore;
class TSecretStore;

// What some defaults depend on; the main window decides it at start.
struct TSettingsContext {
    QString ProgramFilesDir;    // libraries, blocks and the protocol file default under it
    QString DefaultDrawingsDir; // empty when the user has no drawings folder
    QDate Today;                // the title-block defaults carry today's date
};

class TSettings {
public:
    // Construction values only; nothing is read until LoadFromRegistry.
    TSettings(TSettingsStore& store, TSecretStore& secrets, TSettingsContext context,
              QAction* selectToolAction = nullptr);

    void LoadFromRegistry();
    // False when the settings could not be stored; SaveError() then says why, in Polish.
    bool SaveToRegistry();
    const QString& SaveError() const { return FSaveError; }

    // The largest binary value kept; a longer one is neither read nor written.
    static constexpr int kMaxBinaryBytes = 50000;
    static void WriteBinaryValue(TSettingsStore& store, const QByteArray& stream, const QString& name);
    // False when the value is missing, of another kind or longer than kMaxBinaryBytes;
    // stream is left untouched then.
    static bool ReadBinaryValue(TSettingsStore& store, QByteArray& stream, const QString& name);

    // The page unit index of TheUnit (0 mm, 1 cm, 2 m, 3 inch) and the drawing control's
    // units. Written for any unit enumeration with the members pixel, mm, cm, dm, m, inch.
    template <typename TUnitsT>
    static TUnitsT UnitIndexToUnits(int index)
    {
        switch (index) {
        case 1: return TUnitsT::cm;
        case 2: return TUnitsT::m;
        case 3: return TUnitsT::inch;
        default: return TUnitsT::mm;
        }
    }
    template <typename TUnitsT>
    static int UnitsToUnitIndex(TUnitsT units)
    {
        if (units == TUnitsT::cm) return 1;
        if (units == TUnitsT::m) return 2;
        if (units == TUnitsT::inch) return 3;
        return 0;
    }

    // Where the protocol database file is looked for when the user chose none.
    QString DefaultDataFile() const;

    // True when the desktop offers no secret store: the passwords then live for this run only.
    bool SecretsKeptForRunOnly() const { return FSecretsUnavailable; }
    // Called once per run with a sentence for the user when that happens.
    std::function<void(const QString&)> OnSecretsNotice;

    // User and title block.
    QString UserName1, UserName2, UserStreet, UserZip, UserPost, UserNip;
    QString tableTitle, tablePerformer, tableNumber, tableInspector;
    double TabWidth = 0, TabHeight = 0, BorderThick = 0;

    // Recent files and folders.
    QString LastOpened1, LastOpened2, LastOpened3, LastOpened4, LastOpened5;
    QString DrawFilesDir, LibFilesDir, BlocksFilesDir, DataFile;

    // Protocol database.
    int LastConnectionType = 0;
    QString SQLAddress, SQLDatabase, SQLUser;
    QString SQLPassword;         // kept in the secret store
    QString JetDatabasePassword; // kept in the secret store, never shown
    bool ProtConnection = false;
    int MeasDirection = 0;
    bool MeasCircuitShow = false, MeasResultShow = false;

    // View, drawing and printing.
    bool LeftSiteShow = true, RightSiteShow = true;
    int LeftDockSiteWidth = 0, RightDockSiteWidth = 0;
    bool ToolBarVisible = false, StatusBarVisible = false;
    bool ShowTipOfTheDay = false;
    int ShowTipOfTheDayNo = 0;
    float InitialZoom = 4.0f;
    float Ratio = 0; // loaded, never saved
    float PrintScale = 1.0f;
    bool PrintScaled = false;
    float PreviewScale = 5.0f;
    float GridScale = 1.0f;
    int GridType = 0;
    bool GridOnOff = false, Snap = false, SnapShape = false;
    int SnapFactor = 0; // loaded, never saved
    bool DrawPageTable = true, DrawPageFrame = true;
    int TheUnit = 0;
    int PdfDocDpi = 0;
    int InitialLineWidth = 1;
    int InitialSymbolSize = 1;
    int LibSymbolSize = 0;
    bool SymbolCaptionShow = false;
    int TextLocation = 1;
    int TextOffset = 10;
    QByteArray DockLayout;

    // Numbering.
    int NumbersMethod = 0, NumbersDirection = 0;
    QString NumbersPrefix, NumbersSufix;
    int NumbersStart = 0, NumbersStep = 0, NumbersPlaces = 0;
    bool NumbersLeadingZeros = false, NumbersEmpty = false;

    // Run-time members, never stored.
    int LastProtID = -1, LastMeasID = -1;
    bool SymbolNumbering = true;
    QAction* CurrentToolAction = nullptr;
    QAction* PreviousToolAction = nullptr;

private:
    void LoadSecret(const QString& name, QString& value);
    void SaveSecret(const QString& name, const QString& value);
    void SecretsUnavailable();

    TSettingsStore& FStore;
    QString FSaveError;
    TSecretStore& FSecrets;
    TSettingsContext FContext;
    // What the secret store holds for each password, so an unchanged one is not rewritten.
    QHash<QString, QString> FStoredSecrets;
    // Passwords found in clear in the settings file; moved to the secret store on save.
    QHash<QString, bool> FClearSecrets;
    bool FSecretsUnavailable = false;
    bool FNoticeGiven = false;
};

} // namespace tarvok
