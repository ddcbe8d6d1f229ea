/*
 * Maps a symbol link to four text entries in the symbol's key/value data. Ids are stored as
 * decimal text and read back as integers, with -1 for what can't be read. Removing a link deletes
 * the ids but leaves the designation and description on the symbol.
 */
#include "app/database/meas_links.h"

#include "app/database/protocol_rows.h"

namespace tarvok {

namespace {

const QString kProtID = QStringLiteral("ProtID");
const QString kMeasID = QStringLiteral("MeasID");
const QString kSymbol = QStringLiteral("Symbol");
const QString kOpis = QStringLiteral("Opis");

int StoredId(const TUserData& data, const QString& key)
{
    const QString text = data.GetValueByKey(key);
    return IntegerOf(text.isEmpty() ? QVariant() : QVariant(text)).value_or(-1);
}

void Put(TUserData& data, const QString& key, const QString& value)
{
    // The change is tried first and the key added only when that reports failure, so storing a
    // link again does not add a second entry.
    if (!data.ChangeValueByKey(key, value))
        data.AddKeyandValue(key, value);
}

} // namespace

TSymbolLink ReadSymbolLink(const TUserData& data)
{
    return {StoredId(data, kProtID), StoredId(data, kMeasID), data.GetValueByKey(kSymbol), data.GetValueByKey(kOpis)};
}

void StoreSymbolLink(TUserData& data, const TSymbolLink& link)
{
    Put(data, kProtID, QString::number(link.ProtID));
    Put(data, kMeasID, QString::number(link.MeasID));
    Put(data, kSymbol, link.Designation);
    Put(data, kOpis, link.Description);
}

bool ProtIdRemovedOnUnlink(const QString& stored)
{
    // Compares text, not numbers: "12" orders after "0", while "-1" does not because "-" comes
    // before the digits.
    return QString::compare(stored, QStringLiteral("0"), Qt::CaseSensitive) > 0;
}

void RemoveSymbolLink(TUserData& data)
{
    data.DeleteRecordByKey(kMeasID);
    if (ProtIdRemovedOnUnlink(data.GetValueByKey(kProtID)))
        data.DeleteRecordByKey(kProtID);
}

} // namespace tarvok
