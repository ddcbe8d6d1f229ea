// Which drawing the editor opens from its command line or from files dropped on it.
// The shell passes a path with blanks as several arguments, so the arguments are joined
// back with single blanks. Only local files whose extension is exactly ".tvd" qualify.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace tarvok {

// The extension is compared exactly: "plan.TVD" does not qualify.
bool HasDrawingExtension(const QString& path);
// arguments[0] is the program; the rest are joined with single blanks.
QString JoinCommandLine(const QStringList& arguments);
// The joined command line when it names an existing ".tvd" file, else empty (a new drawing).
QString CommandLineDrawing(const QStringList& arguments);
// Full paths of the dropped local ".tvd" files, in drop order; anything else is ignored.
QStringList DroppedDrawings(const QList<QUrl>& urls);

} // namespace tarvok
