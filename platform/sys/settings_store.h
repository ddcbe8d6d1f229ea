// Typed access to the user's settings key. Each read returns nothing when the value is
// missing, of another kind or unparsable, so the caller applies its own default value by
// value; a damaged settings file therefore never stops the editor.
// Writes are kept until Flush. A settings file is written through the checked file writer
// (the INI text is made by Qt's own settings format), so a full disk or a read-only folder
// is reported and leaves the old file as it was.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class QSettings;

namespace tarvok {

class TSettingsStore {
public:
    // The current user's key of the editor: the registry on Windows, an INI file under the
    // user's config folder elsewhere.
    TSettingsStore();
    // A store over a given INI file (tests, portable set-ups).
    explicit TSettingsStore(const QString& iniFile);
    ~TSettingsStore();
    TSettingsStore(const TSettingsStore&) = delete;
    TSettingsStore& operator=(const TSettingsStore&) = delete;

    // False when the key cannot be reached at all; a file with damaged lines still reads.
    bool CanRead() const;
    // False when nothing can be written back to the key.
    bool CanWrite() const;
    QString Location() const;

    bool Contains(const QString& name) const;
    void Remove(const QString& name);

    std::optional<QString> ReadString(const QString& name) const;
    std::optional<int> ReadInteger(const QString& name) const;
    // A flag written as 0 or 1; any integer other than 0 reads as true.
    std::optional<bool> ReadBool(const QString& name) const;
    // Finite numbers only.
    std::optional<double> ReadDouble(const QString& name) const;
    // Values longer than maxBytes are refused whole: a cut value is never handed on.
    std::optional<QByteArray> ReadBinary(const QString& name, int maxBytes) const;

    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);
    void WriteBool(const QString& name, bool value);
    void WriteDouble(const QString& name, double value);
    void WriteBinary(const QString& name, const QByteArray& value);

    // Re-reads the key from its storage; writes not yet flushed stay.
    void Reload();
    // Writes pending changes; false when they could not be stored (they stay pending and
    // Error() says why, in Polish, with the path).
    bool Flush();
    const QString& Error() const { return FError; }

private:
    QVariant Value(const QString& name) const;
    bool IsRemoved(const QString& name) const;
    bool FlushFile();

    std::unique_ptr<QSettings> FSettings;   // never written to when the key is a file
    bool FFile = false;
    QMap<QString, QVariant> FPending;
    QStringList FRemoved;                   // names removed with everything under them
    QString FError;
};

} // namespace tarvok
