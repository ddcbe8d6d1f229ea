#include "platform/sys/settings_store.h"

#include <QSettings>
#include <QVariant>

#include <cmath>
#include <limits>

namespace tarvok {

namespace {

const char* const kOrganisation = "Kelvarion";
const char* const kApplication = "TarvokDraw";

bool IsText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
}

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

} // namespace

TSettingsStore::TSettingsStore()
    : FSettings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            kOrganisation, kApplication))
{
}

TSettingsStore::TSettingsStore(const QString& iniFile)
    : FSettings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

TSettingsStore::~TSettingsStore() = default;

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
    return FSettings->contains(name);
}

void TSettingsStore::Remove(const QString& name)
{
    FSettings->remove(name);
}

std::optional<QString> TSettingsStore::ReadString(const QString& name) const
{
    const QVariant v = FSettings->value(name);
    if (!IsText(v))
        return std::nullopt;
    return v.toString();
}

std::optional<int> TSettingsStore::ReadInteger(const QString& name) const
{
    const auto n = WholeNumber(FSettings->value(name));
    // A registry double word holds 32 bits; anything wider is not one of our values.
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*n);
}

std::optional<bool> TSettingsStore::ReadBool(const QString& name) const
{
    const QVariant v = FSettings->value(name);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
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
    const QVariant v = FSettings->value(name);
    double d = 0;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        d = v.toDouble();
        break;
    case QMetaType::QString: {
        bool ok = false;
        d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        break;
    }
    default:
        if (const auto n = WholeNumber(v)) {
            d = static_cast<double>(*n);
            break;
        }
        return std::nullopt;
    }
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<QByteArray> TSettingsStore::ReadBinary(const QString& name, int maxBytes) const
{
    const QVariant v = FSettings->value(name);
    if (v.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    QByteArray bytes = v.toByteArray();
    if (bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
}

void TSettingsStore::WriteString(const QString& name, const QString& value)
{
    FSettings->setValue(name, value);
}

void TSettingsStore::WriteInteger(const QString& name, int value)
{
    FSettings->setValue(name, value);
}

void TSettingsStore::WriteBool(const QString& name, bool value)
{
    FSettings->setValue(name, value ? 1 : 0);
}

void TSettingsStore::WriteDouble(const QString& name, double value)
{
    FSettings->setValue(name, value);
}

void TSettingsStore::WriteBinary(const QString& name, const QByteArray& value)
{
    FSettings->setValue(name, value);
}

void TSettingsStore::Reload()
{
    FSettings->sync();
}

bool TSettingsStore::Flush()
{
    FSettings->sync();
    return FSettings->status() != QSettings::AccessError;
}

} // namespace tarvok
