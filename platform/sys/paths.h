// Where the editor's own files go. Files that traditionally sit beside the program
// (libraries, blocks, the protocol database) move to the user's data folder when the
// program's folder is read-only, as it is for an installed package. Paths are joined with
// QDir, so they use '/' on every platform.
#pragma once

#include <QString>

namespace tarvok {

QString ExecutableDir();
QString ExecutablePath();
// The user's writable data folder of the editor (created when missing).
QString UserDataDir();
// The user's documents folder; empty when the platform names none.
QString DocumentsDir();
// The user's cache folder of the editor (not created); empty when the platform names none.
QString UserCacheDir();
// Creates the folder when missing and leaves it to its owner alone (0700); a link in its
// place or a folder that cannot be made private is refused with the reason.
bool EnsurePrivateDir(const QString& dir, QString& error);

bool IsWritableDir(const QString& dir);
// The folder that takes the files kept beside the program: exeDir when it can be written,
// else dataDir.
QString ChooseProgramFilesDir(const QString& exeDir, const QString& dataDir);
QString ProgramFilesDir();

QString JoinPath(const QString& dir, const QString& name);
QString WithTrailingSeparator(const QString& dir);
// Removes one trailing '/' or '\'; a root folder keeps its separator.
QString WithoutTrailingSeparator(const QString& dir);

} // namespace tarvok
