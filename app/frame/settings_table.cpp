/*
 * Builds the table that ties the name of each stored setting to a member of TSettings, with its
 * kind, load default, range rule and flags. The small row helpers each fill a TSettingDef for one
 * common case, and the default functions work out values that depend on the context or on settings
 * already loaded. BuildTable puts the rows in order, and SettingsTable hands one shared copy to
 * its callers.
 */
#include "app/frame/settings_table.h"

#include "platform/sys/paths.h"

#include <QLocale>

namespace tarvok {

namespace {

using K = TSettingKind;
using R = TRangeRule;

// Reads s.UserName1, so that row has to stay above tablePerformer in the table; below it, the text
// would be made from whatever name the settings held before the load. The date follows the system
// locale, so the same day can read differently on two machines.
QVariant PerformerDefault(const TSettings& s, const TSettingsContext& c)
{
    return QString(QStringLiteral("Wykonał: ") + s.UserName1 + QStringLiteral(", Data: ") +
                   QLocale::system().toString(c.Today, QLocale::ShortFormat));
}

// The year comes from the context's date, not from the clock: a Today in 2024 gives "R-1/2024". An
// invalid date leaves just "R-1/".
QVariant NumberDefault(const TSettings&, const TSettingsContext& c)
{
    return QString(QStringLiteral("R-1/") + c.Today.toString(QStringLiteral("yyyy")));
}

QVariant DrawFilesDirDefault(const TSettings&, const TSettingsContext& c)
{
    return c.DefaultDrawingsDir;
}

// Ends in a separator like the "Bloki" default, but the LibFilesDir row carries
// kNoTrailingSeparator, which has the load take it off again.
QVariant LibFilesDirDefault(const TSettings&, const TSettingsContext& c)
{
    return WithTrailingSeparator(JoinPath(c.ProgramFilesDir, QStringLiteral("Biblioteki")));
}

// This row has no kNoTrailingSeparator, so the separator stays, and the two folders reach their
// users in different forms.
QVariant BlocksFilesDirDefault(const TSettings&, const TSettingsContext& c)
{
    return WithTrailingSeparator(JoinPath(c.ProgramFilesDir, QStringLiteral("Bloki")));
}

QVariant DataFileDefault(const TSettings&, const TSettingsContext& c)
{
    // The companion program's file; without it, the editor's own protokoly.sqlite beside it.
    return JoinPath(c.ProgramFilesDir, QStringLiteral("protokoly.mdb"));
}

// With def left out the default is an empty QString, still a string variant and not an invalid
// one. The fields not named here keep the struct's own defaults: nothing computed, no range, no
// flags.
TSettingDef Text(const char* name, QString TSettings::*m, const QString& def = QString())
{
    return {name, K::Text, m, def};
}

// The plain default stays an invalid QVariant because the function takes its place; f must not be
// null, or the row has no usable default.
TSettingDef Computed(const char* name, QString TSettings::*m, TComputedDefault f, unsigned flags = 0)
{
    // The fields are filled by position: R::None and the two zeros only hold places so that flags
    // lands in Flags.
    return {name, K::Text, m, QVariant(), f, R::None, 0, 0, flags};
}

TSettingDef Int(const char* name, int TSettings::*m, int def, unsigned flags = 0)
{
    return {name, K::Integer, m, def, nullptr, R::None, 0, 0, flags};
}

// The bounds are kept as doubles because one Min and Max pair serves all numeric kinds; a double
// holds every 32-bit integer exactly, so nothing is rounded.
TSettingDef IntIn(const char* name, int TSettings::*m, int def, R rule, int lo, int hi)
{
    return {name, K::Integer, m, def, nullptr, rule, double(lo), double(hi)};
}

TSettingDef Flag(const char* name, bool TSettings::*m, bool def, unsigned flags = 0)
{
    return {name, K::Flag, m, def, nullptr, R::None, 0, 0, flags};
}

// A stored 2 is true in a Flag row but false here, so changing a row from one helper to the other
// changes what an existing value means.
TSettingDef ExactOne(const char* name, bool TSettings::*m, bool def)
{
    return {name, K::ExactOne, m, def};
}

// The default travels as a double and is narrowed when it reaches the float member.
TSettingDef Float(const char* name, float TSettings::*m, double def, unsigned flags = 0)
{
    return {name, K::Float, m, def, nullptr, R::None, 0, 0, flags};
}

// An outside value falls back to def, not to the nearer bound: InitialZoom stored as 500 loads as
// 4.0, not 100. Both bounds themselves are accepted.
TSettingDef Guarded(const char* name, float TSettings::*m, double def, double lo, double hi)
{
    return {name, K::Float, m, def, nullptr, R::DefaultOutside, lo, hi};
}

// Here the nearer bound wins: a stored TabWidth of 250 becomes 210, and 40 becomes 100, not the
// default 170.
TSettingDef DoubleIn(const char* name, double TSettings::*m, double def, double lo, double hi)
{
    return {name, K::Double, m, def, nullptr, R::Clamp, lo, hi};
}

// The helpers tie the kind to the member's type at compile time. Rows written out in braces, such
// as the secrets and DockLayout, have no such check, so their kind must be matched to the member
// by hand. Stored values are found by name, so a respelled name, even "NumbersSufix", would lose
// them.
std::vector<TSettingDef> BuildTable()
{
    using S = TSettings;
    // The computed defaults other than PerformerDefault use only the context, so their rows do not
    // depend on what was loaded before them.
    return {
        Text("UserName1", &S::UserName1),
        Text("UserName2", &S::UserName2),
        Text("UserStreet", &S::UserStreet),
        Text("UserZip", &S::UserZip),
        Text("UserPost", &S::UserPost),
        Text("UserNip", &S::UserNip),

        Flag("LeftSiteShow", &S::LeftSiteShow, true),
        Flag("RightSiteShow", &S::RightSiteShow, true),
        ExactOne("ToolBarVisible", &S::ToolBarVisible, true),
        ExactOne("StatusBarVisible", &S::StatusBarVisible, true),
        Flag("ShowTipOfTheDay", &S::ShowTipOfTheDay, true),
        Int("ShowTipOfTheDayNo", &S::ShowTipOfTheDayNo, 0),

        Text("LastOpened5", &S::LastOpened5),
        Text("LastOpened4", &S::LastOpened4),
        Text("LastOpened3", &S::LastOpened3),
        Text("LastOpened2", &S::LastOpened2),
        Text("LastOpened1", &S::LastOpened1),
        Computed("DrawFilesDir", &S::DrawFilesDir, DrawFilesDirDefault),
        Computed("LibFilesDir", &S::LibFilesDir, LibFilesDirDefault, kNoTrailingSeparator),
        Computed("BlocksFilesDir", &S::BlocksFilesDir, BlocksFilesDirDefault),
        Computed("DataFile", &S::DataFile, DataFileDefault),

        Int("LastConnectionType", &S::LastConnectionType, 0),
        Text("SQLAddress", &S::SQLAddress, QStringLiteral(".\\KELVARION")),
        Text("SQLUser", &S::SQLUser, QStringLiteral("sa")),
        Text("SQLDatabase", &S::SQLDatabase, QStringLiteral("TARVOK")),
        {"SQLPassword", K::Secret, &S::SQLPassword, QString()},
        {"JetDatabasePassword", K::Secret, &S::JetDatabasePassword, QString()},

        // Only values that would stop the editor are refused (they take the default): the
        // zoom sizes the drawing control in pixels, the grid scale sets how many grid lines
        // a paint draws, the preview scale sizes the bitmaps of printing and PDF export, and
        // the library icon size every icon. Anything else stands as stored.
        Guarded("InitialZoom", &S::InitialZoom, 4.0, 0.01, 100.0),
        Float("Ratio", &S::Ratio, 100.0, kNotSaved),
        Float("PrintScale", &S::PrintScale, 1.0),
        Guarded("GridScale", &S::GridScale, 1.0, 0.01, 1000.0),
        Guarded("PreviewScale", &S::PreviewScale, 5.0, 0.1, 10.0),
        Flag("PrintScaled", &S::PrintScaled, false),
        Flag("DrawPageTable", &S::DrawPageTable, true),
        Flag("DrawPageFrame", &S::DrawPageFrame, true),
        Int("InitialLineWidth", &S::InitialLineWidth, 0),
        Int("InitialSymbolSize", &S::InitialSymbolSize, 1),
        Int("GridType", &S::GridType, 1),
        Flag("GridOnOff", &S::GridOnOff, true),
        Flag("SnapShape", &S::SnapShape, true),
        Flag("Snap", &S::Snap, true),
        Int("SnapFactor", &S::SnapFactor, 1, kNotSaved),
        Int("PdfDocDpi", &S::PdfDocDpi, 300),
        Flag("SymbolCaptionShow", &S::SymbolCaptionShow, true, kAlwaysDefault),
        Flag("MeasCircuitShow", &S::MeasCircuitShow, true),
        Flag("MeasResultShow", &S::MeasResultShow, false),
        Flag("ProtConnection", &S::ProtConnection, false),
        Int("TextLocation", &S::TextLocation, 1),
        Int("TextOffset", &S::TextOffset, 10),

        Text("tableTitle", &S::tableTitle, QStringLiteral("Rysunek elektryczny")),
        Computed("tablePerformer", &S::tablePerformer, PerformerDefault),
        Computed("tableNumber", &S::tableNumber, NumberDefault),
        Text("tableInspector", &S::tableInspector, QStringLiteral("Sprawdził: ")),

        Int("TheUnit", &S::TheUnit, 2),

        Int("NumbersMethod", &S::NumbersMethod, 0),
        Text("NumbersPrefix", &S::NumbersPrefix, QStringLiteral("P")),
        Text("NumbersSufix", &S::NumbersSufix),
        Int("NumbersStart", &S::NumbersStart, 1),
        Int("NumbersStep", &S::NumbersStep, 1),
        Int("NumbersPlaces", &S::NumbersPlaces, 3),
        Int("NumbersDirection", &S::NumbersDirection, 0),
        Flag("NumbersLeadingZeros", &S::NumbersLeadingZeros, false),
        Flag("NumbersEmpty", &S::NumbersEmpty, false),

        Int("MeasDirection", &S::MeasDirection, 0),
        IntIn("LibSymbolSize", &S::LibSymbolSize, 32, R::DefaultOutside, 1, 1024),
        Int("RightDockSiteWidth", &S::RightDockSiteWidth, 350),
        Int("LeftDockSiteWidth", &S::LeftDockSiteWidth, 350),
        DoubleIn("TabWidth", &S::TabWidth, 170.0, 100.0, 210.0),
        DoubleIn("TabHeight", &S::TabHeight, 50.0, 25.0, 100.0),
        DoubleIn("BorderThick", &S::BorderThick, 0.3, 0.1, 10.0),

        {"DockLayout", K::Binary, &S::DockLayout, QByteArray()},
    };
}

} // namespace

// Callers share one constant table, so references to its rows stay valid until the program ends.
const std::vector<TSettingDef>& SettingsTable()
{
    // Built on the first call, which avoids relying on the order in which static objects of
    // different source files are set up; the language makes this first call thread-safe.
    static const std::vector<TSettingDef> table = BuildTable();
    return table;
}

} // namespace tarvok
