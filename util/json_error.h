// The one exception class of the JSON unit: every failure of parsing, building or writing a
// document is raised as EJsonError with an English message.
#pragma once

#include <QString>
#include <QByteArray>
#include <exception>

namespace tarvok {

class EJsonError : public std::exception {
public:
    explicit EJsonError(QString Message) : FMessage(std::move(Message)), FUtf8(FMessage.toUtf8()) {}
    const QString& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

} // namespace tarvok
