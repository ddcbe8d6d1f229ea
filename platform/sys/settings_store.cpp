/*
 * Keeps named settings in a QSettings object and holds changes in memory until Flush. Writes
 * gather in FPending and removals in FRemoved; a lookup tries FPending, then FRemoved, then
 * FSettings, so changes are seen before they are stored. Flush sends them straight to QSettings
 * for the registry, while for an INI file FlushFile builds the whole text, checks it and replaces
 * the file. The typed readers give nullopt for a value that is missing or doesn't fit the type.
 */
#include "platform/sys/settings_store.h"

#include "platform/sys/file_writer.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace tarvok {

namespace {

// These two names decide where the settings are stored; with either one changed, the settings
// already saved would no longer be found.
const char* const kOrganisation = "Kelvarion";
const char* const kApplication = "TarvokDraw";

bool IsText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
}

// Accepts the integer types a registry value may have and the text an INI file gives. Text is read
// in base 10 with outer spaces dropped: " 42 " gives 42, while "1.5" and "0x10" give nothing.
std::optional<long long> WholeNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toLongLong();
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        // A larger value would not fit the signed result and would turn negative in the cast.
        if (u > static_cast<qulonglong>(std::numeric_limits<long long>::max()))
            return std::nullopt;
        return static_cast<long long>(u);
    }
    case QMetaType::QString: {
        bool ok = false;
        const long long n = v.toString().trimmed().toLongLong(&ok, 10);
        if (!ok)
            return std::nullopt;
        return n;
    }
    default:
        return std::nullopt;
    }
}

// Values as the settings file gives them back: everything but bytes is text there.
bool SameStored(const QVariant& written, const QVariant& read)
{
    // Both sides must be bytes, so bytes that came back as text count as a mismatch.
    if (written.typeId() == QMetaType::QByteArray || read.typeId() == QMetaType::QByteArray)
        return written.typeId() == read.typeId() && written.toByteArray() == read.toByteArray();
    // Compared as numbers, because the same number can be spelt in different ways. NaN is unequal
    // even to itself and needs its own test.
    if (written.typeId() == QMetaType::Double || written.typeId() == QMetaType::Float) {
        bool ok = false;
        const double r = read.toString().toDouble(&ok), w = written.toDouble();
        return ok && (r == w || (std::isnan(r) && std::isnan(w)));
    }
    return written.toString() == read.toString();
}

} // namespace

TSettingsStore::TSettingsStore()
    : FSettings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            kOrganisation, kApplication))
{
#ifndef Q_OS_WIN
    FFile = true;   // the native format is an INI file everywhere but on Windows
#endif
}

TSettingsStore::TSettingsStore(const QString& iniFile)
    : FSettings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)), FFile(true)
{
}

TSettingsStore::~TSettingsStore()
{
    // A destructor can't return the failure, so the reason goes to the log.
    if ((!FPending.isEmpty() || !FRemoved.isEmpty()) && !Flush())
        qWarning().noquote() << FError;
}

bool TSettingsStore::IsRemoved(const QString& name) const
{
    // A removed name covers its whole group: "a/b" hides "a/b" and "a/b/c" but not "a/bc". An
    // empty name hides everything.
    for (const QString& r : FRemoved)
        if (r.isEmpty() || name == r || name.startsWith(r + QLatin1Char('/')))
            return true;
    return false;
}

QVariant TSettingsStore::Value(const QString& name) const
{
    // A pending value wins over a removal of the same name. Remove erases the pending values it
    // covers, so one that is still here was written after it.
    const auto it = FPending.constFind(name);
    if (it != FPending.constEnd())
        return it.value();
    return IsRemoved(name) ? QVariant() : FSettings->value(name);
}

// A file with a damaged line still gives its other values (FormatError), and writing it
// back keeps every value that could be read; only a key we cannot reach at all is refused.
bool TSettingsStore::CanRead() const
{
    return FSettings->status() != QSettings::AccessError;
}

bool TSettingsStore::CanWrite() const
{
    return FSettings->status() != QSettings::AccessError && FSettings->isWritable();
}

QString TSettingsStore::Location() const
{
    return FSettings->fileName();
}

bool TSettingsStore::Contains(const QString& name) const
{
    return FPending.contains(name) || (!IsRemoved(name) && FSettings->contains(name));
}

void TSettingsStore::Remove(const QString& name)
{
    // Pending values under the name go first, or they would come back at the next Flush. The slash
    // in the test keeps "ab" when "a" is removed.
    for (auto it = FPending.begin(); it != FPending.end();)
        it = (name.isEmpty() || it.key() == name || it.key().startsWith(name + QLatin1Char('/'))) ? FPending.erase(it)
                                                                                                  : std::next(it);
    FRemoved << name;
}

std::optional<QString> TSettingsStore::ReadString(const QString& name) const
{
    const QVariant v = Value(name);
    if (!IsText(v))
        return std::nullopt;
    return v.toString();
}

std::optional<int> TSettingsStore::ReadInteger(const QString& name) const
{
    const auto n = WholeNumber(Value(name));
    // A registry double word holds 32 bits; anything wider is not one of our values.
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*n);
}

std::optional<bool> TSettingsStore::ReadBool(const QString& name) const
{
    const QVariant v = Value(name);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // Any number but 0 is true, and this also takes the "1" or "0" that WriteBool leaves in an INI
    // file. Other text than true or false, such as "yes", gives nothing.
    if (const auto n = WholeNumber(v))
        return *n != 0;
    if (IsText(v)) {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return std::nullopt;
}

std::optional<double> TSettingsStore::ReadDouble(const QString& name) const
{
    const QVariant v = Value(name);
    double d = 0;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        d = v.toDouble();
        break;
    case QMetaType::QString: {
        bool ok = false;
        // The text is read with a decimal point whatever the user's locale: "2.5" is accepted,
        // "2,5" is not.
        d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        break;
    }
    default:
        // A registry value stored as a whole number is accepted too: 3 gives 3.0.
        if (const auto n = WholeNumber(v)) {
            d = static_cast<double>(*n);
            break;
        }
        return std::nullopt;
    }
    // The text "inf" or "nan" parses as a number, so it is turned away here.
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<QByteArray> TSettingsStore::ReadBinary(const QString& name, int maxBytes) const
{
    const QVariant v = Value(name);
    if (v.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    QByteArray bytes = v.toByteArray();
    // A value that is too long is refused, not cut; one of exactly maxBytes passes.
    if (bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
}

void TSettingsStore::WriteString(const QString& name, const QString& value)
{
    FPending.insert(name, value);
}

void TSettingsStore::WriteInteger(const QString& name, int value)
{
    FPending.insert(name, value);
}

void TSettingsStore::WriteBool(const QString& name, bool value)
{
    // Stored as a number, which ReadBool takes back through WholeNumber from either kind of store.
    FPending.insert(name, value ? 1 : 0);
}

void TSettingsStore::WriteDouble(const QString& name, double value)
{
    FPending.insert(name, value);
}

void TSettingsStore::WriteBinary(const QString& name, const QByteArray& value)
{
    FPending.insert(name, value);
}

void TSettingsStore::Reload()
{
    // Takes in what others have changed in the store. FPending and FRemoved are untouched and
    // still win over the values read again.
    FSettings->sync();
}

bool TSettingsStore::Flush()
{
    FError.clear();
    if (FFile)
        return FlushFile();
    // Removals go before writes: after Remove("a") and a write of "a/b", the other order would
    // delete the new value.
    for (const QString& r : FRemoved)
        FSettings->remove(r);
    for (auto it = FPending.constBegin(); it != FPending.constEnd(); ++it)
        FSettings->setValue(it.key(), it.value());
    FPending.clear();
    FRemoved.clear();
    FSettings->sync();
    if (FSettings->status() == QSettings::AccessError) {
        FError = QStringLiteral("Nie można zapisać ustawień w \"%1\".").arg(Location());
        return false;
    }
    return true;
}

// Qt's settings object writes its file through a buffered save whose failing flush it does
// not see, and renames the short file over the old one. So the INI text is made by a
// settings object over a scratch file, checked by reading it back, and written by our
// checked writer.
bool TSettingsStore::FlushFile()
{
    const QString target = FSettings->fileName();
    QMap<QString, QVariant> all;
    for (const QString& key : FSettings->allKeys())
        if (!IsRemoved(key))
            all.insert(key, FSettings->value(key));
    // Added after the stored values so that a pending one replaces them: stored 1 and pending 2
    // give 2.
    for (auto it = FPending.constBegin(); it != FPending.constEnd(); ++it)
        all.insert(it.key(), it.value());

    QByteArray text;
    QTemporaryDir scratch;
    bool made = scratch.isValid();
    if (made) {
        const QString path = scratch.filePath(QStringLiteral("settings.ini"));
        {
            QSettings out(path, QSettings::IniFormat);
            for (auto it = all.constBegin(); it != all.constEnd(); ++it)
                out.setValue(it.key(), it.value());
            out.sync();
            made = out.status() == QSettings::NoError;
        }
        QSettings back(path, QSettings::IniFormat);
        // The loop below looks only at the keys in all, so the count is needed to notice extra
        // ones.
        made = made && back.status() == QSettings::NoError && back.allKeys().size() == all.size();
        for (auto it = all.constBegin(); made && it != all.constEnd(); ++it)
            made = SameStored(it.value(), back.value(it.key()));
        QFile file(path);
        // With no values left there may be no scratch file. The count above lets that pass only
        // when all is empty, and the target is then written with empty text.
        if (made && file.exists()) {
            made = file.open(QIODevice::ReadOnly);
            text = file.readAll();
        }
    }
    if (!made) {
        FError = QStringLiteral("Nie można zapisać ustawień w pliku \"%1\": nie udało się przygotować ich treści.")
                     .arg(QDir::toNativeSeparators(target));
        return false;
    }
    // The settings folder may not exist yet at the first save.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QString error;
    // Returning here keeps FPending and FRemoved, so a later Flush tries the same changes again.
    if (!WriteFileAtomically(target, text, error)) {
        FError = error;
        return false;
    }
    FPending.clear();
    FRemoved.clear();
    // The old object was opened before the file was replaced; a new one takes over for later
    // reads.
    FSettings = std::make_unique<QSettings>(target, QSettings::IniFormat);
    return true;
}

} // namespace tarvok
