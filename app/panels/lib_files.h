// The rules of the library folder: which files are libraries, in what order their panels
// come, what a panel is called, when two paths name one library, and bringing an older
// library on disk to the current layout before it is shown.
#pragma once

#include <QString>
#include <QStringList>

namespace tarvok {

// Negative, zero or positive: ground-plan libraries (a name holding "rzuty" in any case)
// come last; the rest compare locale-aware and case-sensitively in the user's locale.
int CompareLibFileNames(const QStringList& names, int a, int b);
// The "*.lib" names (without folder) of the folder in that order; none for a missing folder.
QStringList LibFileNamesIn(const QString& folder);
// The file name without folder, cut before its first "." ("moje.symbole.lib" gives "moje").
QString LibPanelCaption(const QString& path);
// A library's short name in the library dialogs: the file name without folder (either
// separator) and with every ".lib" in it taken out, in exact letter case ("a.lib.lib" gives
// "a", "stare.libki.lib" gives "stareki", "Gniazda.LIB" stays).
QString LibDisplayName(const QString& path);
// Two paths name the same file: compared as canonical paths when the files exist, else as
// clean absolute paths; never by letter case alone, as file systems differ on it.
bool SameLibFile(const QString& a, const QString& b);

// Brings a library of an older version on disk to the current layout, one version step
// after the other, each saved in place. A file that needs none is left alone. False, with
// the file untouched and the reason in error, when it cannot be read or upgraded.
bool UpgradeLibFileOnDisk(const QString& path, QString& error);

} // namespace tarvok
