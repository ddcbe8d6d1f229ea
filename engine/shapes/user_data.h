// Ordered key/value text pairs attached to shapes, drawings, library entries and windows.
// Keys compare exactly; a key may occur twice (after ReNameKey) and lookups find the first.
#pragma once

#include <QString>
#include <vector>

namespace tarvok {

struct TUserDataRecord {
    QString Key;
    QString Value;
    bool operator==(const TUserDataRecord&) const = default;
};
using TArrUserDataRecord = std::vector<TUserDataRecord>;

class TUserData {
public:
    bool AddKeyandValue(const QString& AKey, const QString& AValue);
    bool ChangeValueByKey(const QString& AKey, const QString& AValue);
    QString GetValueByKey(const QString& AKey) const;
    QString GetKeyByNo(int ANo) const;
    int GetCount() const { return static_cast<int>(FUserDataRecord.size()); }
    bool DeleteRecordByKey(const QString& AKey);
    bool ReNameKey(const QString& OldKey, const QString& NewKey);
    void ClearAll() { FUserDataRecord.clear(); }
    void Assign(const TUserData& Source) { FUserDataRecord = Source.FUserDataRecord; }

    const TArrUserDataRecord& UserDataRecord() const { return FUserDataRecord; }
    void SetUserDataRecord(const TArrUserDataRecord& records) { FUserDataRecord = records; }

    bool operator==(const TUserData&) const = default;

private:
    int indexOf(const QString& key) const;
    TArrUserDataRecord FUserDataRecord;
};

} // namespace tarvok
