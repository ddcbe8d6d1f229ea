/*
 * Keeps the registry as a plain list and searches it from the front, so among equal entries the
 * one added first wins. Entries are held by shared pointers, so one that a lookup returned stays
 * alive after Remove.
 */
#include "util/custom_properties.h"

#include <QMetaObject>
#include <algorithm>

namespace tarvok {

void TCustomPropertiesList::Add(std::shared_ptr<const TCustomPropData> Data)
{
    // Null is dropped here, which lets the lookups dereference every element unchecked.
    if (Data)
        FItems.push_back(std::move(Data));
}

bool TCustomPropertiesList::Remove(const TCustomPropData* Data)
{
    // Compared by address, not by content.
    const auto it = std::find_if(FItems.begin(), FItems.end(), [Data](const auto& e) { return e.get() == Data; });
    if (it == FItems.end())
        return false;
    FItems.erase(it);
    return true;
}

std::shared_ptr<const TCustomPropData> TCustomPropertiesList::FindProperty(const QMetaObject* AInstanceType,
                                                                           const QString& APropName) const
{
    for (const auto& e : FItems)
        if (e->InstanceType == AInstanceType && e->PropName.compare(APropName, Qt::CaseInsensitive) == 0)
            return e;
    return nullptr;
}

std::shared_ptr<const TCustomPropData> TCustomPropertiesList::GetPropertyData(const QMetaObject* AInstanceType,
                                                                              const QString& APropName) const
{
    // The nearest class wins over list order. A base entry without Descendants is skipped and the
    // search goes on.
    for (const QMetaObject* cls = AInstanceType; cls; cls = cls->superClass())
        for (const auto& e : FItems)
            if (e->InstanceType == cls && e->PropName.compare(APropName, Qt::CaseInsensitive) == 0
                && (cls == AInstanceType || e->Descendants))
                return e;
    return nullptr;
}

TCustomPropertiesList& CustomPropertiesList()
{
    static TCustomPropertiesList list;
    return list;
}

} // namespace tarvok
