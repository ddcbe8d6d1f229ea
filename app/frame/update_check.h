// What the update check makes of the version service's answer: the version file is INI
// text whose section named after the product (in capitals) holds "Version", the version
// times 100. Names match without regard to case, as the platform's INI reader does; a
// missing or unreadable number is version 0, so a broken answer never offers an update.
#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace tarvok {

int ParseLastVersion(const QByteArray& body, const QString& product);
// The version (times 100) as a general number in the locale: 822 → "8,22" in Polish.
QString FormatProgramVersion(int version, const QLocale& locale);
bool IsNewerVersion(int online, int installed);

// The message when the installed version is current, and the question offering the newer one.
QString CurrentVersionText(int installed, int online, const QLocale& locale);
QString NewVersionQuestion(int installed, int online, const QLocale& locale);

} // namespace tarvok
