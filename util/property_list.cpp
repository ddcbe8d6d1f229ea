/*
 * Builds the property tree of an object from the top down and answers questions about names and
 * types. Setting an instance makes a list rebuild itself: each property is created, then built,
 * which gives it a sub-list, and attaching a sub-object to that sub-list starts the same rebuild
 * one level lower. Lists own their properties and properties own their sub-lists, while the links
 * upward are plain pointers. A change of root or instance destroys the properties a list held, so
 * pointers taken from it earlier must not be used again.
 */
#include "util/property_list.h"

#include <algorithm>

namespace tarvok {

// --- TProperty: construction and information

TProperty::TProperty(TPropertyList* AOwner, QObject* ARoot, QObject* AInstance, const QMetaProperty* APropInfo,
                     std::shared_ptr<const TCustomPropData> APropData)
    : FOwner(AOwner), FRoot(ARoot), FInstance(AInstance), FPropData(std::move(APropData))
{
    if (APropInfo)
        FPropInfo = *APropInfo;
    // Custom data takes precedence as the source of the type. A set element has neither source, so
    // its type stays at the default until Build.
    if (FPropData)
        FTypeData = TypeDataOf(FPropData->PropType, FPropData->PropTypeName);
    else if (FPropInfo && AInstance)
        FTypeData = TypeDataOf(*AInstance->metaObject(), *FPropInfo);
}

TProperty::~TProperty() = default;

void TProperty::Build(int SetElement)
{
    FSetElement = SetElement;
    if (IsSetElement())
        FTypeData = BooleanTypeData();
    // CreatePropertyList sets the root, which can clear the list, so set elements may be added
    // only afterwards. Custom properties keep an empty sub-list whatever their kind.
    FProperties = CreatePropertyList();
    if (FTypeData.Kind == tkSet && !Custom())
        FProperties->AddEmulated(*this);
    else if (FTypeData.Kind == tkClass && !Custom())
        AttachSubObject();
}

std::unique_ptr<TPropertyList> TProperty::CreatePropertyList()
{
    auto list = std::make_unique<TPropertyList>(this);
    // The list has no instance yet, so this rebuild yields nothing; with the root set first, the
    // later SetInstance builds the sub-properties once and with the right root.
    list->SetRoot(FRoot);
    return list;
}

void TProperty::AttachSubObject()
{
    if (!FProperties || IsComponentClass())
        return;
    QObject* held = AsObject();
    // A sub-object that refers back to an object above it would make the tree endless.
    int depth = 0;
    // Each step checks one enclosing list and counts its level. A property in a list at level 15
    // may still open a sub-list at level 16, but one at level 16 reaches depth 16 here and keeps
    // an empty sub-list.
    for (const TPropertyList* list = FOwner; list && held; list = list->OwnerList(), ++depth)
        if (list->Instance() == held || depth >= TPropertyList::kMaxLevel)
            held = nullptr;
    FProperties->SetInstance(held);
}

bool TProperty::IsComponentClass() const
{
    return FTypeData.Kind == tkClass
        && !(FTypeData.ClassType && FTypeData.ClassType->inherits(&TPersistent::staticMetaObject));
}

TProperty* TProperty::OwnerProperty() const
{
    return FOwner ? FOwner->Owner() : nullptr;
}

int TProperty::Level() const
{
    return FOwner ? FOwner->Level() : 0;
}

QString TProperty::Name() const
{
    if (IsSetElement()) {
        const TProperty* set = OwnerProperty();
        return set ? set->TypeData().NameOf(FSetElement) : QString();
    }
    if (FPropData)
        return FPropData->PropName;
    if (FPropInfo)
        return QString::fromLatin1(FPropInfo->name());
    return QString();
}

QString TProperty::FullName() const
{
    QString name = Name();
    for (const TProperty* p = OwnerProperty(); p; p = p->OwnerProperty())
        name = p->Name() + QLatin1Char('.') + name;
    return name;
}

bool TProperty::IsStored() const
{
    return FPropInfo && FInstance && FPropInfo->isStored();
}

bool TProperty::ReadOnly() const
{
    if (IsSetElement()) {
        const TProperty* set = OwnerProperty();
        return !set || set->ReadOnly();
    }
    if (FPropData)
        return !FPropData->SetProc;
    return !FPropInfo || !FPropInfo->isWritable();
}

qint64 TProperty::MinValue() const
{
    switch (FTypeData.Kind) {
    case tkInteger: case tkChar: case tkEnumeration: case tkSet: case tkWChar: return FTypeData.MinValue;
    default: return 0;
    }
}

qint64 TProperty::MaxValue() const
{
    switch (FTypeData.Kind) {
    case tkInteger: case tkChar: case tkEnumeration: case tkSet: case tkWChar: return FTypeData.MaxValue;
    default: return 0;
    }
}

int TProperty::EnumCount() const
{
    // Both ends belong to the range: ordinals 0 to 3 give 4.
    return FTypeData.Kind == tkEnumeration ? int(FTypeData.MaxValue - FTypeData.MinValue + 1) : 0;
}

QString TProperty::Names(qint64 Ordinal) const
{
    return FTypeData.Kind == tkEnumeration ? FTypeData.NameOf(Ordinal) : QString();
}

qint64 TProperty::Values(const QString& Name) const
{
    qint64 v = -1;
    if (FTypeData.Kind != tkEnumeration || !FTypeData.ValueOf(Name, v))
        return -1;
    return v;
}

bool TProperty::IsType(const QMetaObject* AClass) const
{
    return FTypeData.Kind == tkClass && FTypeData.ClassType && AClass && FTypeData.ClassType->inherits(AClass);
}

bool TProperty::IsCompatibleType(const QMetaObject* AClass) const
{
    // The direction is the reverse of IsType. For a property declared as TPersistent, IsType
    // accepts QObject but this does not, because a plain QObject cannot be stored there.
    return FTypeData.Kind == tkClass && FTypeData.ClassType && AClass && AClass->inherits(FTypeData.ClassType);
}

bool TProperty::IsCompatibleObject(const QObject* AObject) const
{
    return AObject && IsCompatibleType(AObject->metaObject());
}

bool TProperty::IsCompatible(const TProperty& P) const
{
    return FTypeData.Type == P.FTypeData.Type && FTypeData.Name == P.FTypeData.Name
        && FTypeData.Kind == P.FTypeData.Kind;
}

// --- TPropertyList

TPropertyList::TPropertyList(TProperty* AOwner) : FOwner(AOwner) {}

TPropertyList::~TPropertyList() = default;

void TPropertyList::SetRoot(QObject* Value)
{
    if (FRoot == Value)
        return;
    FRoot = Value;
    Update();
}

void TPropertyList::SetInstance(QObject* Value)
{
    if (FInstance == Value)
        return;
    // The instance is stored before the rebuild because AttachSubObject, running inside it,
    // compares sub-objects with the instances of the lists above.
    FInstance = Value;
    Update();
}

std::unique_ptr<TProperty> TPropertyList::CreateProperty(const QMetaProperty* APropInfo,
                                                         std::shared_ptr<const TCustomPropData> APropData)
{
    return std::make_unique<TProperty>(this, FRoot, FInstance, APropInfo, std::move(APropData));
}

void TPropertyList::Update()
{
    FProperties.clear();
    QObject* instance = FInstance;
    if (!instance)
        return;
    const QMetaObject* cls = instance->metaObject();
    const bool top = !FOwner;
    const TCustomPropertiesList& custom = CustomPropertiesList();
    auto add = [this](std::unique_ptr<TProperty> p) {
        p->Build();
        if (Filter(*p))
            FProperties.push_back(std::move(p));
    };
    for (int i = 0; i < cls->propertyCount(); ++i) {
        const QMetaProperty info = cls->property(i);
        // Custom data replaces the published property of the same name, but only in the top list;
        // sub-lists show just what the class publishes.
        auto data = top ? custom.GetPropertyData(cls, QString::fromLatin1(info.name())) : nullptr;
        add(data ? CreateProperty(nullptr, std::move(data)) : CreateProperty(&info, nullptr));
    }
    if (top) {
        // Custom properties that the class does not publish.
        const auto items = custom.Items();
        for (const auto& e : items) {
            if (IndexOfName(e->PropName) >= 0)
                continue;
            if (auto data = custom.GetPropertyData(cls, e->PropName))
                add(CreateProperty(nullptr, std::move(data)));
        }
    }
    std::sort(FProperties.begin(), FProperties.end(),
              [this](const auto& a, const auto& b) { return Compare(*a, *b) < 0; });
}

void TPropertyList::AddEmulated(TProperty& P)
{
    if (P.TypeKind() != tkSet)
        return;
    const int count = int(P.TypeData().ElementBits.size());
    for (int i = 0; i < count; ++i) {
        // The sub-list of a set has no instance, so its elements have none either and take their
        // names from the owner property. They bypass Filter and the sort, which keeps list
        // position equal to element index.
        auto element = CreateProperty(nullptr, nullptr);
        element->Build(i);
        FProperties.push_back(std::move(element));
    }
}

int TPropertyList::Compare(const TProperty& P1, const TProperty& P2) const
{
    // Passing the call up lets an override in the top list order the whole tree. An override must
    // be a strict weak ordering, as std::sort relies on it.
    if (const TPropertyList* up = OwnerList())
        return up->Compare(P1, P2);
    return QString::compare(P1.Name(), P2.Name(), Qt::CaseSensitive);
}

bool TPropertyList::Filter(const TProperty&) const
{
    // Unlike Compare, this is not passed up: a filter in the top list leaves sub-lists unfiltered
    // unless CreatePropertyList makes lists that filter too.
    return true;
}

TProperty* TPropertyList::Properties(int Index) const
{
    return Index >= 0 && Index < Count() ? FProperties[size_t(Index)].get() : nullptr;
}

int TPropertyList::IndexOf(const TProperty* Item) const
{
    for (int i = 0; i < Count(); ++i)
        if (FProperties[size_t(i)].get() == Item)
            return i;
    return -1;
}

int TPropertyList::IndexOfName(const QString& Name) const
{
    for (int i = 0; i < Count(); ++i)
        if (FProperties[size_t(i)]->Name() == Name)
            return i;
    return -1;
}

TProperty* TPropertyList::FindProperty(const QString& Name) const
{
    const TPropertyList* list = this;
    TProperty* found = nullptr;
    for (const QString& part : Name.split(QLatin1Char('.'))) {
        if (!list)
            return nullptr;
        // A missing part gives index -1, which Properties turns into null. For "Font.Color" the
        // first pass finds Font here and moves to its sub-list, where the second finds Color.
        found = list->Properties(list->IndexOfName(part));
        if (!found)
            return nullptr;
        list = &found->Properties();
    }
    return found;
}

int TPropertyList::Level() const
{
    const TPropertyList* up = OwnerList();
    return up ? up->Level() + 1 : 0;
}

} // namespace tarvok
