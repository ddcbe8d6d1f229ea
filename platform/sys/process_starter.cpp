/*
 * Hands a program and its argument list to QProcess, either detached from the editor or on the
 * caller's own process object.
 */
#include "platform/sys/process_starter.h"

#include <QProcess>

namespace tarvok {

bool TSystemProcessStarter::StartDetached(const QString& program, const QStringList& arguments,
                                          const QString& workingDir, QString& error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDir);
    if (process.startDetached())
        return true;
    // error is written only on failure.
    error = process.errorString();
    return false;
}

void TSystemProcessStarter::Start(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.setProgram(program);
    process.setArguments(arguments);
    // ReadOnly lets the caller read the program's output but not write to its input.
    process.start(QIODevice::ReadOnly);
}

} // namespace tarvok
