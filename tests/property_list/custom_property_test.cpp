// Custom properties standing in for published ones or adding new ones.
#include "sample_objects.h"

#include <gtest/gtest.h>

using namespace tarvok;
using namespace tarvok::test;

namespace {
// Registers entries for one test and removes them afterwards: the registry is program-wide.
struct CustomPropertyTest : ::testing::Test {
    // These pointers do not own the entries: each shared pointer is moved into the registry, and
    // the destructor uses the addresses to say which entries to take out.
    std::vector<const TCustomPropData*> added;
    // One text stands behind every custom property a test adds, so a write through one of them is
    // read back through the others.
    QString stored = QStringLiteral("initial");

    // The getter's text tells which entry answered: the name, a plus sign when descendants are
    // covered, a colon and the shared text. "Width" with descendants reads as "Width+:initial".
    // Passing writable as false leaves SetProc empty, which makes the property read-only.
    const TCustomPropData* Add(const QMetaObject* cls, const char* name, bool descendants, bool writable = true)
    {
        auto data = std::make_shared<TCustomPropData>();
        data->InstanceType = cls;
        data->PropName = QString::fromLatin1(name);
        data->PropType = QMetaType::fromType<QString>();
        data->Descendants = descendants;
        const QString tag = data->PropName + (descendants ? QStringLiteral("+") : QString());
        // The tag is copied into the lambda, but the stored text is reached through this, so the
        // entry must leave the registry before the fixture is gone.
        data->GetProc = [this, tag](QObject*, const TProperty&) { return tag + QLatin1Char(':') + stored; };
        if (writable)
            data->SetProc = [this](QObject*, const TProperty&, const QString& v) { stored = v; };
        // The address has to be taken before the next line moves the shared pointer away and
        // leaves data empty.
        added.push_back(data.get());
        CustomPropertiesList().Add(std::move(data));
        return added.back();
    }
    ~CustomPropertyTest() override
    {
        for (const TCustomPropData* d : added)
            CustomPropertiesList().Remove(d);
    }
};
} // namespace

TEST_F(CustomPropertyTest, LookupWalksUpTheClassesAndHonoursDescendants)
{
    const TCustomPropData* exact = Add(&TSample::staticMetaObject, "Width", false);
    const TCustomPropData* inherited = Add(&TSample::staticMetaObject, "caption", true);
    const TCustomPropertiesList& reg = CustomPropertiesList();
    EXPECT_EQ(reg.FindProperty(&TSample::staticMetaObject, QStringLiteral("WIDTH")).get(), exact);
    EXPECT_EQ(reg.FindProperty(&TSampleChild::staticMetaObject, QStringLiteral("Width")), nullptr);
    EXPECT_EQ(reg.GetPropertyData(&TSample::staticMetaObject, QStringLiteral("width")).get(), exact);
    // The same name succeeds for TSample and fails for its child because this entry was added
    // without descendants; "caption" below was added with them and is found from the child,
    // whatever the case of its letters.
    EXPECT_EQ(reg.GetPropertyData(&TSampleChild::staticMetaObject, QStringLiteral("Width")), nullptr);
    EXPECT_EQ(reg.GetPropertyData(&TSampleChild::staticMetaObject, QStringLiteral("Caption")).get(), inherited);
    // The first entry of a class that applies wins.
    const TCustomPropData* childOwn = Add(&TSampleChild::staticMetaObject, "Caption", false);
    EXPECT_EQ(reg.GetPropertyData(&TSampleChild::staticMetaObject, QStringLiteral("Caption")).get(), childOwn);
}

TEST_F(CustomPropertyTest, CustomPropertiesReplaceAndExtendTheList)
{
    Add(&TSample::staticMetaObject, "Width", true);
    Add(&TSample::staticMetaObject, "Shade", true);
    Add(&TSample::staticMetaObject, "Frozen", true, false);
    Add(&TSampleFont::staticMetaObject, "Size", false);
    TSampleChild child;
    child.Width = 3;
    TPropertyList list;
    list.SetInstance(&child);
    TProperty* width = list.FindProperty(QStringLiteral("Width"));
    ASSERT_NE(width, nullptr);
    EXPECT_TRUE(width->Custom());
    EXPECT_TRUE(width->Emulated());
    EXPECT_EQ(width->TypeKind(), tkUString);
    // The text comes from GetProc, so the 3 in the published field plays no part, and the kind is
    // that of the registered QString, not of the int.
    EXPECT_EQ(width->GetStringValue(), QStringLiteral("Width+:initial"));
    width->SetStringValue(QStringLiteral("changed"));
    EXPECT_EQ(stored, QStringLiteral("changed"));
    // The write went to SetProc alone; the object's own field is left as it was.
    EXPECT_EQ(child.Width, 3);
    // Added properties take their sorted place.
    const int shade = list.IndexOfName(QStringLiteral("Shade"));
    ASSERT_GE(shade, 0);
    EXPECT_EQ(list.Properties(shade - 1)->Name(), QStringLiteral("Ratio"));
    // Reads "changed" although only Width was written, since both entries share the stored text.
    EXPECT_EQ(list.FindProperty(QStringLiteral("Shade"))->GetStringValue(), QStringLiteral("Shade+:changed"));
    // Without a setter the property is read-only; its text is never an object's address.
    TProperty* frozen = list.FindProperty(QStringLiteral("Frozen"));
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->ReadOnly());
    EXPECT_THROW(frozen->SetStringValue(QStringLiteral("x")), EPropertyException);
    EXPECT_EQ(frozen->AsObject(), nullptr);
    // Only the top list stands custom properties in: sub-lists show what their objects publish.
    EXPECT_FALSE(list.FindProperty(QStringLiteral("Font.Size"))->Custom());
    // The "Size" entry covers TSampleFont itself, so it takes effect once the font is the list's
    // own instance.
    TPropertyList fontList;
    fontList.SetInstance(child.GetFont());
    EXPECT_TRUE(fontList.FindProperty(QStringLiteral("Size"))->Custom());
}
