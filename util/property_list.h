// A tree of the published properties of an object, read and written as text the way a
// property inspector shows them. Properties come from Qt's meta-object system (Q_PROPERTY);
// a set property (a Q_FLAG type) gets one Boolean sub-property per element, and a property
// holding a TPersistent sub-object gets the sub-object's properties as its sub-list, while
// other QObject properties refer to named components of the root.
#pragma once

#include "util/custom_properties.h"
#include "util/property_methods.h"
#include "util/property_types.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace tarvok {

class EPropertyException : public std::exception {
public:
    explicit EPropertyException(QString Message) : FMessage(std::move(Message)), FUtf8(FMessage.toUtf8()) {}
    const QString& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// Objects that are part of their owner's state (a pen, a font): a property holding one shows
// its properties as a sub-list instead of naming a component.
class TPersistent : public QObject {
    Q_OBJECT
public:
    explicit TPersistent(QObject* Parent = nullptr) : QObject(Parent) {}
};

class TPropertyList;

class TProperty {
public:
    TProperty(TPropertyList* AOwner, QObject* ARoot, QObject* AInstance, const QMetaProperty* APropInfo,
              std::shared_ptr<const TCustomPropData> APropData);
    virtual ~TProperty();
    TProperty(const TProperty&) = delete;
    TProperty& operator=(const TProperty&) = delete;

    // The second step of construction, run by the list once the object is whole, so that
    // the virtual CreatePropertyList of a descendant is the one called.
    void Build(int SetElement = -1);

    virtual std::unique_ptr<TPropertyList> CreatePropertyList();
    virtual QString DisplayValue() const;
    virtual QString GetStringValue() const;
    // Raises EPropertyException "Invalid property value." when the text does not convert;
    // the property then keeps its value.
    virtual void SetStringValue(const QString& Value);
    virtual void ValuesList(QStringList& Values) const;

    // Information.
    bool Emulated() const { return !FPropInfo.has_value(); }
    bool Custom() const { return FPropData != nullptr; }
    bool IsSetElement() const { return FSetElement >= 0; }
    TPropertyList* Owner() const { return FOwner; }
    TProperty* OwnerProperty() const;
    int Level() const;
    QObject* Root() const { return FRoot; }
    QObject* Instance() const { return FInstance; }
    const TTypeData& TypeData() const { return FTypeData; }
    TPropertyList& Properties() const { return *FProperties; }
    QMetaType PropType() const { return FTypeData.Type; }
    QString Name() const;
    QString FullName() const;
    QString TypeName() const { return FTypeData.Name; }
    TTypeKind TypeKind() const { return FTypeData.Kind; }
    bool IsStored() const;
    bool ReadOnly() const;

    // Type details: 0, empty or none when the kind does not match.
    qint64 MinValue() const;
    qint64 MaxValue() const;
    int EnumCount() const;
    QString Names(qint64 Ordinal) const;
    qint64 Values(const QString& Name) const; // -1 when none
    TFloatType FloatType() const { return FTypeData.FloatType; }
    const QMetaObject* PropClassType() const { return FTypeData.Kind == tkClass ? FTypeData.ClassType : nullptr; }
    qint64 MinInt64Value() const { return FTypeData.Kind == tkInt64 ? FTypeData.MinValue : 0; }
    qint64 MaxInt64Value() const { return FTypeData.Kind == tkInt64 ? FTypeData.MaxValue : 0; }
    // Event types (tkMethod).
    TMethodKind MethodKind() const;
    int ParamCount() const;
    int ParamFlags(int Index) const;
    QString ParamNames(int Index) const;
    QString ParamTypes(int Index) const;
    QString Parameters(int Index) const;
    QString ResultType() const; // functions only
    QString MethodDeclaration() const;

    // Typed values: a read of the wrong kind gives 0, empty or none, a write of the wrong kind
    // does nothing; a write to a read-only property raises EPropertyException.
    double AsFloat() const;
    void SetAsFloat(double Value);
    qint64 AsInteger() const;
    void SetAsInteger(qint64 Value);
    QChar AsChar() const;
    void SetAsChar(QChar Value);
    bool AsBoolean() const;
    void SetAsBoolean(bool Value);
    QObject* AsObject() const;
    void SetAsObject(QObject* Value);
    TMethod AsMethod() const;
    void SetAsMethod(const TMethod& Value);
    QVariant AsVariant() const;
    void SetAsVariant(const QVariant& Value);
    QString AsString() const { return GetStringValue(); }
    void SetAsString(const QString& Value) { SetStringValue(Value); }

    // A class property whose class is AClass or descends from it.
    bool IsType(const QMetaObject* AClass) const;
    // A class property that can hold an object of AClass.
    bool IsCompatibleType(const QMetaObject* AClass) const;
    bool IsCompatibleObject(const QObject* AObject) const;
    bool IsCompatible(const TProperty& P) const;

private:
    QVariant Read() const;
    void Write(const QVariant& Value);
    void CheckWritable() const;
    bool IsComponentClass() const;
    void AttachSubObject();
    QObject* FindComponent(const QString& Name) const;
    const TMethodTypeInfo* MethodInfo() const;
    const TParamInfo* Param(int Index) const;

    TPropertyList* FOwner;
    QPointer<QObject> FRoot;
    QPointer<QObject> FInstance;
    std::optional<QMetaProperty> FPropInfo;
    TTypeData FTypeData;
    std::unique_ptr<TPropertyList> FProperties;
    std::shared_ptr<const TCustomPropData> FPropData;
    int FSetElement = -1; // position among the owner set's elements
};

class TPropertyList {
public:
    // Sub-object lists are not built deeper than this.
    static constexpr int kMaxLevel = 16;

    explicit TPropertyList(TProperty* AOwner = nullptr);
    virtual ~TPropertyList();
    TPropertyList(const TPropertyList&) = delete;
    TPropertyList& operator=(const TPropertyList&) = delete;

    QObject* Root() const { return FRoot; }
    void SetRoot(QObject* Value);
    QObject* Instance() const { return FInstance; }
    void SetInstance(QObject* Value);

    virtual void Update();
    virtual std::unique_ptr<TProperty> CreateProperty(const QMetaProperty* APropInfo,
                                                      std::shared_ptr<const TCustomPropData> APropData);
    // One emulated Boolean property per element of the set property P.
    virtual void AddEmulated(TProperty& P);
    // Names by character code, case-sensitive; a sub-list asks its owner list.
    virtual int Compare(const TProperty& P1, const TProperty& P2) const;
    virtual bool Filter(const TProperty& P) const;

    int Count() const { return int(FProperties.size()); }
    TProperty* Properties(int Index) const;
    int IndexOf(const TProperty* Item) const;
    int IndexOfName(const QString& Name) const;
    // A dotted path such as "Font.Color"; none when a part is missing.
    TProperty* FindProperty(const QString& Name) const;
    TProperty* Owner() const { return FOwner; }
    TPropertyList* OwnerList() const { return FOwner ? FOwner->Owner() : nullptr; }
    int Level() const;

private:
    TProperty* FOwner;
    std::vector<std::unique_ptr<TProperty>> FProperties;
    QPointer<QObject> FRoot;
    QPointer<QObject> FInstance;
};

} // namespace tarvok
