// The sample protocol database made for a new user at the default file place: built in a
// file beside the target in one transaction and renamed into place only when whole, so it
// never replaces a file and never leaves half a database behind.
#pragma once

#include <QString>

namespace tarvok {

// False with the reason when the file could not be made or something is already there.
bool CreateSampleDatabase(const QString& path, QString& error);

} // namespace tarvok
