// Starting other programs, always from a program path and an argument list, never through
// a shell, so no text that reaches an argument can change what runs. Behind an interface
// so that tests see what would be started without starting it.
#pragma once

#include <QString>
#include <QStringList>

class QProcess;

namespace tarvok {

class TProcessStarter {
public:
    virtual ~TProcessStarter() = default;
    // A program that goes on when the editor ends; false with the reason when it did not start.
    virtual bool StartDetached(const QString& program, const QStringList& arguments, const QString& workingDir,
                               QString& error) = 0;
    // A program the editor watches and may end, run by the caller's process object, whose
    // signals (a failure to start among them) are connected before this is called.
    virtual void Start(QProcess& process, const QString& program, const QStringList& arguments) = 0;
};

class TSystemProcessStarter : public TProcessStarter {
public:
    bool StartDetached(const QString& program, const QStringList& arguments, const QString& workingDir,
                       QString& error) override;
    void Start(QProcess& process, const QString& program, const QStringList& arguments) override;
};

} // namespace tarvok
