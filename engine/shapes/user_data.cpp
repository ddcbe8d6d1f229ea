/*
 * Keeps the pairs in one ordered vector and finds a key by scanning from the front. Adding,
 * changing, reading, deleting and renaming all go through indexOf, where -1 means no such key.
 * GetKeyByNo goes by position instead.
 */
#include "engine/shapes/user_data.h"

namespace tarvok {

int TUserData::indexOf(const QString& key) const
{
    for (size_t i = 0; i < FUserDataRecord.size(); ++i)
        if (FUserDataRecord[i].Key == key)
            return static_cast<int>(i);
    return -1;
}

bool TUserData::AddKeyandValue(const QString& AKey, const QString& AValue)
{
    if (indexOf(AKey) >= 0)
        return false;
    FUserDataRecord.push_back({AKey, AValue});
    return true;
}

bool TUserData::ChangeValueByKey(const QString& AKey, const QString& AValue)
{
    const int i = indexOf(AKey);
    if (i < 0)
        return false;
    FUserDataRecord[i].Value = AValue;
    return true;
}

QString TUserData::GetValueByKey(const QString& AKey) const
{
    const int i = indexOf(AKey);
    // An empty result can also be a stored empty value.
    return i < 0 ? QString() : FUserDataRecord[i].Value;
}

QString TUserData::GetKeyByNo(int ANo) const
{
    if (ANo < 0 || ANo >= GetCount())
        return QString();
    return FUserDataRecord[ANo].Key;
}

bool TUserData::DeleteRecordByKey(const QString& AKey)
{
    const int i = indexOf(AKey);
    if (i < 0)
        return false;
    // Later pairs move down one: with number 1 deleted, the old number 2 becomes number 1.
    FUserDataRecord.erase(FUserDataRecord.begin() + i);
    return true;
}

bool TUserData::ReNameKey(const QString& OldKey, const QString& NewKey)
{
    const int i = indexOf(OldKey);
    if (i < 0)
        return false;
    FUserDataRecord[i].Key = NewKey;
    return true;
}

} // namespace tarvok
