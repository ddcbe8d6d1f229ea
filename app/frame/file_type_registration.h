// Makes the desktop open ".tvd" drawings with the editor: a shared-mime-info type for the
// extension and a .desktop entry that handles it, both under the user's data folder
// (XDG_DATA_HOME). Nothing is written when the desktop already knows the extension, so a
// type set up by an installer or by the user is left alone.
#pragma once

#include <QString>

namespace tarvok {

inline constexpr const char* kDrawingMimeType = "application/x-tarvokdraw";

struct TFileTypePaths {
    QString MimePackage;  // <data>/mime/packages/tarvokdraw.xml
    QString DesktopEntry; // <data>/applications/tarvokdraw.desktop
};
TFileTypePaths FileTypePaths(const QString& dataHome);

// True when the extension already has a type: ours, or one the system database names.
bool IsDrawingTypeRegistered(const QString& dataHome);

// Registers the type when it is missing; returns true when it wrote anything. Failures to
// write are silent: the editor works without the association.
bool RegisterDrawingFileType(const QString& dataHome, const QString& executablePath);

// An Exec= argument quoted as the desktop entry rules require.
QString DesktopExecArgument(const QString& argument);

} // namespace tarvok
