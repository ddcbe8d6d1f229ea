// Custom properties: a getter and setter over text that stand in for a published property of
// a class, or add a property the class does not publish. One registry serves the program;
// property lists consult it when they are built.
#pragma once

#include <QMetaType>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QObject;
struct QMetaObject;

namespace tarvok {

class TProperty;

using TGetPropertyValue = std::function<QString(QObject* AInstance, const TProperty& Prop)>;
using TSetPropertyValue = std::function<void(QObject* AInstance, const TProperty& Prop, const QString& Value)>;

struct TCustomPropData {
    const QMetaObject* InstanceType = nullptr;
    QString PropName;
    QMetaType PropType;
    // "TColor", "TCursor", "TFontCharset", "TShortCut", "TFontName" for those named types.
    QString PropTypeName;
    bool Descendants = false; // also valid for classes derived from InstanceType
    TGetPropertyValue GetProc;
    TSetPropertyValue SetProc; // none: the property is read-only
};

class TCustomPropertiesList {
public:
    void Add(std::shared_ptr<const TCustomPropData> Data);
    bool Remove(const TCustomPropData* Data);
    int Count() const { return int(FItems.size()); }

    // The entry for exactly that class whose name equals APropName ignoring case.
    std::shared_ptr<const TCustomPropData> FindProperty(const QMetaObject* AInstanceType, const QString& APropName) const;
    // From the class up through its ancestors, the first entry (in list order) of each class
    // with that name that applies: the class itself, or an entry valid for descendants.
    std::shared_ptr<const TCustomPropData> GetPropertyData(const QMetaObject* AInstanceType,
                                                           const QString& APropName) const;
    const std::vector<std::shared_ptr<const TCustomPropData>>& Items() const { return FItems; }

private:
    std::vector<std::shared_ptr<const TCustomPropData>> FItems;
};

TCustomPropertiesList& CustomPropertiesList();

} // namespace tarvok
