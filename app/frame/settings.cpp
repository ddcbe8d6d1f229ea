/*
 * Loads and saves the settings by walking one table whose entries give a stored name, a kind, the
 * member to fill, a default and a range rule. Loading reads each ordinary value, holds it to its
 * range and falls back to the default; saving writes the members by their C++ type and then
 * flushes the store. Passwords go a separate way through LoadSecret and SaveSecret, which share
 * two maps recording what the secret store holds and which passwords still lie in clear. Table
 * order matters: a computed default receives this object as filled so far.
 */
#include "app/frame/settings.h"

#include "app/frame/settings_table.h"
#include "platform/sys/paths.h"
#include "platform/sys/secret_store.h"
#include "platform/sys/settings_store.h"

#include <QDebug>
#include <QDir>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace tarvok {

namespace {

// The stored value of one entry, or nothing when it is missing or unusable.
std::optional<QVariant> ReadStored(const TSettingsStore& store, const TSettingDef& def)
{
    const QString name = QString::fromLatin1(def.Name);
    switch (def.Kind) {
    case TSettingKind::Text:
        if (auto v = store.ReadString(name))
            return QVariant(*v);
        break;
    case TSettingKind::Integer:
        if (auto v = store.ReadInteger(name))
            return QVariant(*v);
        break;
    case TSettingKind::Flag:
        if (auto v = store.ReadBool(name))
            return QVariant(*v);
        break;
    // Only a stored 1 counts as true here; 2 or -1 reads as false, not as "nonzero".
    case TSettingKind::ExactOne:
        if (auto v = store.ReadInteger(name))
            return QVariant(*v == 1);
        break;
    case TSettingKind::Float:
    case TSettingKind::Double:
        if (auto v = store.ReadDouble(name))
            return QVariant(*v);
        break;
    // LoadFromRegistry handles these two kinds itself before it would call this function.
    case TSettingKind::Binary:
    case TSettingKind::Secret:
        break;
    }
    return std::nullopt;
}

// Holds a stored number to the entry's range; nothing means "take the default".
std::optional<double> InRange(const TSettingDef& def, double v)
{
    // With a range of 1 to 10, a stored 25 becomes 10 under Clamp, but gives nothing under
    // DefaultOutside, and Assign then takes the default.
    switch (def.Range) {
    case TRangeRule::None:
        return v;
    case TRangeRule::Clamp:
        return std::clamp(v, def.Min, def.Max);
    case TRangeRule::DefaultOutside:
        if (!(v >= def.Min && v <= def.Max)) // a value that is not a number included
            return std::nullopt;
        return v;
    }
    return v;
}

void Assign(TSettings& s, const TSettingDef& def, const QVariant& value, bool stored)
{
    // The branch is chosen by the type of the member, not by def.Kind, so a number read in one
    // form is converted here to whatever the member holds.
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(s.*member)>;
            if constexpr (std::is_same_v<T, QString>) {
                QString text = value.toString();
                if (def.Flags & kNoTrailingSeparator)
                    text = WithoutTrailingSeparator(text);
                s.*member = text;
            } else if constexpr (std::is_same_v<T, bool>) {
                s.*member = value.toBool();
            } else if constexpr (std::is_same_v<T, QByteArray>) {
                s.*member = value.toByteArray();
            } else {
                const double fallback = def.Default.toDouble();
                double d = value.toDouble();
                // Only stored numbers are held to the range; a default is taken as it is, even if
                // it lies outside Min and Max.
                if (stored) {
                    const auto held = InRange(def, d);
                    d = held ? *held : fallback;
                }
                if constexpr (std::is_same_v<T, float>) {
                    // A double beyond the float range would become infinite.
                    if (std::fabs(d) > double(std::numeric_limits<float>::max()))
                        d = fallback;
                }
                // Integers pass through double without loss, since it holds every 32-bit value
                // exactly; a fraction going into an int member is cut toward zero.
                s.*member = static_cast<T>(d);
            }
        },
        def.Member);
}

void WriteEntry(TSettingsStore& store, const TSettings& s, const TSettingDef& def)
{
    const QString name = QString::fromLatin1(def.Name);
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(s.*member)>;
            const T& v = s.*member;
            if constexpr (std::is_same_v<T, QString>) {
                store.WriteString(name, v);
            } else if constexpr (std::is_same_v<T, bool>) {
                store.WriteBool(name, v);
            } else if constexpr (std::is_same_v<T, int>) {
                store.WriteInteger(name, v);
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                store.WriteDouble(name, double(v));
            } else {
                // A member type added to the table without a branch of its own stops the build
                // here.
                static_assert(std::is_same_v<T, QByteArray>);
                TSettings::WriteBinaryValue(store, v, name);
            }
        },
        def.Member);
}

} // namespace

// Keeps references to both stores, so they must outlive this object.
TSettings::TSettings(TSettingsStore& store, TSecretStore& secrets, TSettingsContext context,
                     QAction* selectToolAction)
    : CurrentToolAction(selectToolAction), FStore(store), FSecrets(secrets), FContext(std::move(context))
{
}

void TSettings::WriteBinaryValue(TSettingsStore& store, const QByteArray& stream, const QString& name)
{
    // A value the next load would refuse is not stored at all, so the next start falls
    // back to the default instead of reading a cut layout.
    if (stream.size() > kMaxBinaryBytes) {
        // Exactly 50000 bytes are still written; at 50001 the value stored earlier is dropped as
        // well.
        store.Remove(name);
        return;
    }
    store.WriteBinary(name, stream);
}

bool TSettings::ReadBinaryValue(TSettingsStore& store, QByteArray& stream, const QString& name)
{
    const auto bytes = store.ReadBinary(name, kMaxBinaryBytes);
    if (!bytes)
        return false;
    stream = *bytes;
    return true;
}

void TSettings::LoadFromRegistry()
{
    FStore.Reload();
    // On this path the members keep what they held before the call: neither the table's defaults
    // nor the passwords are loaded.
    if (!FStore.CanRead()) {
        qWarning().noquote() << "Settings could not be read from" << FStore.Location()
                             << "- starting with built-in values";
        return;
    }
    for (const TSettingDef& def : SettingsTable()) {
        const QString name = QString::fromLatin1(def.Name);
        if (def.Kind == TSettingKind::Secret) {
            // std::get throws if the entry's member is not a QString, so a Secret entry must point
            // to one.
            LoadSecret(name, this->*std::get<QString TSettings::*>(def.Member));
            continue;
        }
        if (def.Kind == TSettingKind::Binary) {
            QByteArray& stream = this->*std::get<QByteArray TSettings::*>(def.Member);
            // A failed read leaves the stream as it was, so the default is assigned here;
            // otherwise a second load would keep the old layout.
            if (!ReadBinaryValue(FStore, stream, name))
                stream = def.Default.toByteArray();
            continue;
        }
        // A computed default takes precedence over the fixed one and may use members loaded
        // earlier in the table, so moving entries can change its result.
        const QVariant fallback = def.Computed ? def.Computed(*this, FContext) : def.Default;
        // An entry marked kAlwaysDefault ignores what is stored, and Assign then treats its value
        // as a default, without the range check.
        const auto stored = (def.Flags & kAlwaysDefault) ? std::nullopt : ReadStored(FStore, def);
        Assign(*this, def, stored ? *stored : fallback, stored.has_value());
    }
}

bool TSettings::SaveToRegistry()
{
    FSaveError.clear();
    // Tested before the loop, so a store that cannot be written leaves the secret store untouched
    // too.
    if (!FStore.CanWrite()) {
        FSaveError = QStringLiteral("Nie można zapisać ustawień w \"%1\": brak prawa zapisu.")
                         .arg(QDir::toNativeSeparators(FStore.Location()));
        return false;
    }
    for (const TSettingDef& def : SettingsTable()) {
        if (def.Flags & kNotSaved)
            continue;
        const QString name = QString::fromLatin1(def.Name);
        if (def.Kind == TSettingKind::Secret) {
            SaveSecret(name, this->*std::get<QString TSettings::*>(def.Member));
            continue;
        }
        WriteEntry(FStore, *this, def);
    }
    // WriteEntry returns nothing, so a write failure after the CanWrite test can reach the caller
    // only through this result.
    if (!FStore.Flush()) {
        FSaveError = FStore.Error();
        return false;
    }
    return true;
}

void TSettings::LoadSecret(const QString& name, QString& value)
{
    // A password left in clear by an older version or by the installer is still used, and
    // moves to the secret store at the next save.
    if (const auto clear = FStore.ReadString(name)) {
        value = *clear;
        // The secret store is not asked in this case and gets no entry in FStoredSecrets; the mark
        // alone makes SaveSecret act even on an unchanged password.
        FClearSecrets.insert(name, true);
        return;
    }
    const TSecretRead r = FSecrets.Read(name);
    switch (r.Status) {
    case TSecretRead::TStatus::Found:
        value = r.Value;
        FStoredSecrets.insert(name, r.Value);
        break;
    case TSecretRead::TStatus::NotFound:
        value.clear();
        // An empty password compares equal to this null string, so saving it again does nothing.
        FStoredSecrets.insert(name, QString());
        break;
    case TSecretRead::TStatus::Unavailable:
        // No entry is made in FStoredSecrets: its content is unknown, not empty, so the next save
        // tries the secret store again.
        value.clear();
        qWarning().noquote() << "Secret store unavailable:" << r.Error;
        SecretsUnavailable();
        break;
    }
}

void TSettings::SaveSecret(const QString& name, const QString& value)
{
    const bool clearInKey = FClearSecrets.value(name, false);
    const auto known = FStoredSecrets.constFind(name);
    // Skips the work only when no clear copy waits to be moved and the held value is known to
    // match. For a clear "abc", the first save writes it and removes the clear copy; the second
    // save returns here.
    if (!clearInKey && known != FStoredSecrets.constEnd() && *known == value)
        return;

    bool stored = false;
    if (value.isEmpty()) {
        stored = FSecrets.Remove(name);
        // Emptied by the user: the clear copy goes too, whatever the secret store says.
        if (clearInKey) {
            FStore.Remove(name);
            FClearSecrets.remove(name);
        }
    } else {
        stored = FSecrets.Write(name, value);
        // The clear copy is removed only once the secret store holds the password, so a
        // desktop without one keeps what the installation supplied.
        if (stored && clearInKey) {
            FStore.Remove(name);
            FClearSecrets.remove(name);
        }
    }
    // The map changes only after success, so a failed write or removal is tried again at the next
    // save. A failed removal of an emptied password gives no notice.
    if (stored)
        FStoredSecrets.insert(name, value);
    else if (!value.isEmpty())
        SecretsUnavailable();
}

void TSettings::SecretsUnavailable()
{
    FSecretsUnavailable = true;
    if (FNoticeGiven)
        return;
    // Two passwords failing in one load give a single notice. OnSecretsNotice should be set before
    // LoadFromRegistry, because a first failure without it still uses up the notice.
    FNoticeGiven = true;
    const QString text = QStringLiteral(
        "Brak systemowego magazynu haseł: hasła baz danych są pamiętane tylko do końca tej sesji.");
    qWarning().noquote() << text;
    if (OnSecretsNotice)
        OnSecretsNotice(text);
}

} // namespace tarvok

namespace tarvok {

// Works the default out anew from the DataFile entry of the table and the present members,
// whatever path DataFile holds now; the result is empty when that entry has no computed default.
QString TSettings::DefaultDataFile() const
{
    for (const TSettingDef& def : SettingsTable())
        if (qstrcmp(def.Name, "DataFile") == 0 && def.Computed)
            return def.Computed(*this, FContext).toString();
    return QString();
}

} // namespace tarvok
