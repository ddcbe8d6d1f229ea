// Listing, reading and writing published properties as text.
#include "sample_objects.h"

#include <gtest/gtest.h>

using namespace tarvok;
using namespace tarvok::test;

namespace {
// Names come in list order, so comparing the result checks the sorting as well as the contents.
// Sub-properties are not included.
QStringList NamesOf(const TPropertyList& list)
{
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names << list.Properties(i)->Name();
    return names;
}

// Turns the outcome of a write into text that can be compared. A write that passes gives "<no
// error>", so a test expecting a refusal fails with a readable difference. Exceptions of other
// types are not caught here.
QString ErrorOf(TProperty* p, const QString& text)
{
    try {
        p->SetStringValue(text);
    } catch (const EPropertyException& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

struct PropertyListTest : ::testing::Test {
    // Must stay the first member: the initialisers of sample and label take its address. Members
    // are destroyed in reverse order, so the list goes before the form and the components the form
    // owns.
    TSampleForm form; // the root that owns the components and publishes handlers
    TSample* sample = new TSample(&form);
    QObject* label = new QObject(&form);
    TPropertyList list;

    PropertyListTest()
    {
        // The object names matter: a property that refers to a component is read and written by
        // that name, as Buddy is with "Label1".
        form.setObjectName(QStringLiteral("Form1"));
        sample->setObjectName(QStringLiteral("Sample1"));
        label->setObjectName(QStringLiteral("Label1"));
        list.SetRoot(&form);
        list.SetInstance(sample);
    }
    // EXPECT_NE reports an unknown path but does not stop the test, and callers use the result at
    // once, so the path must name a property that exists.
    TProperty* P(const char* path)
    {
        TProperty* p = list.FindProperty(QString::fromLatin1(path));
        EXPECT_NE(p, nullptr) << path;
        return p;
    }
    QString Text(const char* path) { return P(path)->GetStringValue(); }
};
} // namespace

TEST(PropertyListOrder, PropertiesAreSortedByName)
{
    TThree three;
    TPropertyList list;
    list.SetInstance(&three);
    // The order goes by character code, capitals before small letters. That is why "objectName"
    // stands last; with case ignored it would fall between "Caption" and "Width".
    EXPECT_EQ(NamesOf(list), (QStringList{QStringLiteral("Align"), QStringLiteral("Caption"), QStringLiteral("Width"),
                                          QStringLiteral("objectName")}));
    EXPECT_EQ(list.IndexOfName(QStringLiteral("width")), -1); // exact names
    // An index one past the end gives null, so a caller can probe without checking Count() first.
    EXPECT_EQ(list.Properties(list.Count()), nullptr);
    list.SetInstance(nullptr);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(PropertyListTest, KindsAndTypeDetails)
{
    const struct {
        const char* path;
        TTypeKind kind;
        const char* typeName;
    } cases[] = {
        {"Width", tkInteger, "int"}, {"Align", tkEnumeration, "tarvok::test::TSample::TAlign"},
        {"Style", tkSet, "QFlags<tarvok::test::TSample::TStyleElement>"}, {"Ratio", tkFloat, "double"},
        {"Caption", tkUString, "QString"}, {"Color", tkInteger, "TColor"}, {"Visible", tkEnumeration, "bool"},
        {"Hotkey", tkWChar, "QChar"}, {"Total", tkInt64, "qlonglong"}, {"Tag", tkVariant, "QVariant"},
        {"Font", tkClass, "tarvok::test::TSampleFont*"}, {"Buddy", tkClass, "QObject*"},
        {"Style.a", tkEnumeration, "bool"},
    };
    // Kind and type name are checked together because the kind alone is coarse: Width and Color
    // are both tkInteger, and bool shares tkEnumeration with Align.
    for (const auto& c : cases) {
        EXPECT_EQ(P(c.path)->TypeKind(), c.kind) << c.path;
        EXPECT_EQ(P(c.path)->TypeName(), QLatin1String(c.typeName)) << c.path;
    }
    TProperty* align = P("Align");
    // The limits of an enumeration are its lowest and highest values: alNone is 0 and alRight is
    // 4, which makes five names, with alLeft at 3.
    EXPECT_EQ(align->MinValue(), 0);
    EXPECT_EQ(align->MaxValue(), 4);
    EXPECT_EQ(align->EnumCount(), 5);
    EXPECT_EQ(align->Names(3), QStringLiteral("alLeft"));
    EXPECT_EQ(align->Values(QStringLiteral("alRight")), 4);
    // The lower limit follows the width of the integer type; this is the smallest signed 16-bit
    // value.
    EXPECT_EQ(P("Small")->MinValue(), -32768);
    EXPECT_EQ(P("Zoom")->FloatType(), ftSingle);
    EXPECT_EQ(P("Width")->Names(0), QString()); // not an enumeration
    EXPECT_EQ(P("Font")->PropClassType(), &TSampleFont::staticMetaObject);
    EXPECT_TRUE(P("Font")->IsType(&TPersistent::staticMetaObject));
    // The two questions run in opposite directions. The font class is a kind of TPersistent, but a
    // property that holds a font cannot take just any TPersistent.
    EXPECT_FALSE(P("Font")->IsCompatibleType(&TPersistent::staticMetaObject));
    EXPECT_TRUE(P("Buddy")->IsCompatibleObject(label));
    EXPECT_TRUE(P("Width")->IsCompatible(*P("Font.Size")));
    // Both are integers by kind, but their types differ, int against TColor, so their values are
    // not interchangeable. Font.Size above passes although it belongs to another object.
    EXPECT_FALSE(P("Width")->IsCompatible(*P("Color")));
}

// The fields are set directly and read through the list, so a failure here points at the
// conversion to text and not at a setter of the list.
TEST_F(PropertyListTest, ValuesReadAsText)
{
    sample->Width = 120;
    sample->Small = -3;
    sample->Caption = QString::fromUtf8("Zażółć");
    sample->Align = TSample::alLeft;
    sample->SetStyle(TSample::a | TSample::c);
    sample->Ratio = 0.1;
    sample->Zoom = 0.5f;
    sample->Color = clBtnFace;
    sample->Cursor = -21;
    // A modifier bit joined with a key code; the table below expects it back as "Ctrl+S".
    sample->ShortCut = 0x4000 | 'S';
    sample->Visible = true;
    sample->Hotkey = QLatin1Char('Q');
    // 2 to the power 40 is 1099511627776, too large for 32 bits, so a value cut short on the way
    // to text would show.
    sample->Total = 1LL << 40;
    sample->Buddy = label;
    // No colour name is expected for this value, so it reads as a dollar sign and eight
    // hexadecimal digits, "$00123456", while clBtnFace above reads by name.
    sample->GetFont()->Color = 0x123456;
    const struct {
        const char* path;
        const char* text;
    } cases[] = {
        {"Width", "120"}, {"Small", "-3"}, {"Caption", "Zażółć"}, {"Align", "alLeft"}, {"Style", "[a,c]"},
        {"Style.a", "True"}, {"Style.b", "False"}, {"Style.c", "True"}, {"Ratio", "0.1"}, {"Zoom", "0.5"},
        {"Color", "clBtnFace"}, {"Cursor", "crHandPoint"}, {"ShortCut", "Ctrl+S"}, {"Visible", "True"},
        {"Hotkey", "Q"}, {"Total", "1099511627776"}, {"Count", "7"}, {"Buddy", "Label1"},
        {"Font.Color", "$00123456"}, {"Font.Name", "Arial"}, {"Font.Charset", "DEFAULT_CHARSET"},
        {"objectName", "Sample1"}, {"Tag", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(c.path), QString::fromUtf8(c.text)) << c.path;
    // A sub-object that is not a component has no name to show, so its text is its address as a
    // decimal number. DisplayValue() gives the class in brackets instead, and for Buddy the
    // component's name.
    EXPECT_EQ(P("Font")->GetStringValue(), QString::number(reinterpret_cast<quintptr>(sample->GetFont())));
    EXPECT_EQ(P("Font")->DisplayValue(), QStringLiteral("(tarvok::test::TSampleFont)"));
    EXPECT_EQ(P("Buddy")->DisplayValue(), QStringLiteral("Label1"));
    EXPECT_EQ(P("Align")->AsInteger(), 3);
    EXPECT_TRUE(P("Visible")->AsBoolean());
    // 0.5 is exact in both float and double, so plain equality holds.
    EXPECT_EQ(P("Zoom")->AsFloat(), 0.5);
}

// What is read back is the normal form, not the text written. Blanks around a number are dropped,
// "$10" is hexadecimal and gives 16, "c,a" gains its brackets and the declared order, and "xyz"
// keeps its first character. Zoom is a float, so 0.1 comes back as the nearest float,
// 0.100000001490116. Colour 1193046 is 0x123456 in decimal, and $000000FF is red because red sits
// in the low byte.
TEST_F(PropertyListTest, ValuesWrittenAsText)
{
    const struct {
        const char* path;
        const char* text;
        const char* readBack;
    } cases[] = {
        {"Width", " -5 ", "-5"}, {"Width", "$10", "16"}, {"Small", "32767", "32767"}, {"Align", "alTop", "alTop"},
        {"Align", "ALRIGHT", "alRight"}, {"Style", "[b]", "[b]"}, {"Style", "c,a", "[a,c]"},
        {"Ratio", "2.5e3", "2500"}, {"Ratio", "-0.000001", "-1E-6"}, {"Zoom", "0.1", "0.100000001490116"},
        {"Color", "clLime", "clLime"}, {"Color", "$000000FF", "clRed"}, {"Color", "$80000005", "clWindow"},
        {"Color", "1193046", "$00123456"}, {"Cursor", "crArrow", "crArrow"}, {"Cursor", "-99", "-99"},
        {"ShortCut", "shift+ctrl+f1", "Shift+Ctrl+F1"}, {"ShortCut", "(None)", "(None)"},
        {"Visible", "true", "True"}, {"Visible", "False", "False"}, {"Hotkey", "xyz", "x"},
        {"Caption", "Gniazdo ż", "Gniazdo ż"}, {"Total", "-9000000000", "-9000000000"}, {"Buddy", "label1", "Label1"},
        {"Buddy", "", ""}, {"Font.Color", "clBlue", "clBlue"}, {"Font.Charset", "EASTEUROPE_CHARSET", "EASTEUROPE_CHARSET"},
    };
    // The rows run in order on one sample, so a later row starts from what an earlier one left.
    for (const auto& c : cases) {
        TProperty* p = P(c.path);
        p->SetStringValue(QString::fromUtf8(c.text));
        EXPECT_EQ(p->GetStringValue(), QString::fromUtf8(c.readBack)) << c.path << " = " << c.text;
    }
    // Looks at the font itself, to show that the path "Font.Color" reached the object and not a
    // copy.
    EXPECT_EQ(sample->GetFont()->Color, clBlue);
    // A character has no empty text, so writing one stores character 0.
    P("Hotkey")->SetStringValue(QString());
    EXPECT_EQ(sample->Hotkey, QChar(0));
}

// The rows cover several causes: numbers out of range (40000 is above 32767, 1e39 above the
// largest float, about 3.4e38), a decimal comma, an enumeration given by number, unknown names,
// and a blank inside a set.
TEST_F(PropertyListTest, TextThatDoesNotConvertIsRefusedAndTheValueKept)
{
    // Known starting values, each different from what the refused rows would store, so a write
    // that slipped through can be seen.
    sample->Width = 4;
    sample->Align = TSample::alTop;
    sample->SetStyle(TSample::b);
    sample->Buddy = label;
    const struct {
        const char* path;
        const char* text;
    } cases[] = {
        {"Width", "abc"}, {"Width", "99999999999"}, {"Width", "1.5"}, {"Width", ""}, {"Small", "40000"},
        {"Align", "alMiddle"}, {"Align", "3"}, {"Visible", "maybe"}, {"Ratio", "1,5"}, {"Ratio", "nan"},
        {"Ratio", "1e400"}, {"Zoom", "1e39"}, {"Style", "[a,x]"}, {"Style", "[a, b]"}, {"Style", "[,]"},
        {"Color", "clNope"}, {"ShortCut", "Ctrl+Ä"}, {"Buddy", "Nobody"},
    };
    for (const auto& c : cases) {
        TProperty* p = P(c.path);
        // Taken before the write, so a half-applied text shows up too: "[a,x]" must not leave the
        // element a switched on before x is refused.
        const QString before = p->GetStringValue();
        EXPECT_EQ(ErrorOf(p, QString::fromUtf8(c.text)), QStringLiteral("Invalid property value.")) << c.path << " = " << c.text;
        EXPECT_EQ(p->GetStringValue(), before) << c.path;
    }
    // Compares the pointer itself, since equal text would only prove that the names match.
    EXPECT_EQ(sample->Buddy, label);
}

TEST_F(PropertyListTest, ReadOnlyAndUnknownPropertiesAreNotWritten)
{
    EXPECT_EQ(ErrorOf(P("Count"), QStringLiteral("3")), QStringLiteral("Property is read-only."));
    // The typed setter refuses a read-only property as the text one does, by throwing.
    EXPECT_THROW(P("Count")->SetAsInteger(3), EPropertyException);
    EXPECT_EQ(Text("Count"), QStringLiteral("7"));
    EXPECT_TRUE(P("Count")->ReadOnly());
    EXPECT_FALSE(P("Width")->ReadOnly());
    // Unknown names at either level, a sub-property of a plain integer, an empty part on either
    // side of the dot and an empty path are all answered with null, not with an exception.
    for (const char* path : {"Nope", "Font.Nope", "Width.x", "Font.", ".Width", ""})
        EXPECT_EQ(list.FindProperty(QString::fromLatin1(path)), nullptr) << path;
    // A typed write of another kind does nothing.
    sample->Width = 9;
    P("Width")->SetAsFloat(2.5);
    P("Width")->SetAsObject(label);
    EXPECT_EQ(sample->Width, 9);
    // Reading as another kind converts nothing either: Width holds 9, yet as a float it gives 0.0.
    EXPECT_EQ(P("Width")->AsFloat(), 0.0);
    EXPECT_EQ(P("Ratio")->AsInteger(), 0);
    // The kind is right here but 99 lies outside 0 to 4, and that throws, whereas a write of the
    // wrong kind is silently ignored.
    EXPECT_THROW(P("Align")->SetAsInteger(99), EPropertyException);
    // A sub-object cannot be replaced through text, so Font counts as read-only here, unlike
    // Buddy, which accepts a component's name.
    EXPECT_EQ(ErrorOf(P("Font"), QStringLiteral("123")), QStringLiteral("Property is read-only."));
}

TEST_F(PropertyListTest, SetElementsAreBooleanSubProperties)
{
    sample->SetStyle(TSample::a | TSample::c);
    TProperty* style = P("Style");
    EXPECT_EQ(NamesOf(style->Properties()), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    TProperty* b = P("Style.b");
    EXPECT_EQ(b->FullName(), QStringLiteral("Style.b"));
    EXPECT_EQ(b->Level(), 1);
    // Compares addresses: looking up "Style.b" goes through the same property object that "Style"
    // returned.
    EXPECT_EQ(b->OwnerProperty(), style);
    EXPECT_TRUE(b->Emulated());
    // Writing one element changes only its own flag in the owner: "[a,c]" becomes "[a,b,c]".
    b->SetStringValue(QStringLiteral("True"));
    EXPECT_EQ(style->GetStringValue(), QStringLiteral("[a,b,c]"));
    P("Style.a")->SetStringValue(QStringLiteral("false"));
    EXPECT_EQ(style->GetStringValue(), QStringLiteral("[b,c]"));
    // An element is looser than a real bool property: text other than "false" switches it on,
    // while Visible refuses "maybe".
    P("Style.a")->SetStringValue(QStringLiteral("anything"));
    EXPECT_EQ(style->GetStringValue(), QStringLiteral("[a,b,c]"));
    style->SetStringValue(QStringLiteral("[c]"));
    EXPECT_EQ(style->GetStringValue(), QStringLiteral("[c]"));
    style->SetStringValue(QStringLiteral("[]")); // changes nothing
    EXPECT_EQ(style->GetStringValue(), QStringLiteral("[c]"));
    // Checks the flags held by the object, not just their text.
    EXPECT_EQ(int(sample->GetStyle()), int(TSample::c));
}

TEST_F(PropertyListTest, SubObjectsAreListedAndWrittenThrough)
{
    TProperty* size = P("Font.Size");
    EXPECT_EQ(size->FullName(), QStringLiteral("Font.Size"));
    EXPECT_EQ(size->Level(), 1);
    // A sub-property works on the font, not on the sample, yet it keeps the root of the whole
    // list.
    EXPECT_EQ(size->Instance(), sample->GetFont());
    EXPECT_EQ(size->Root(), &form);
    size->SetStringValue(QStringLiteral("14"));
    EXPECT_EQ(sample->GetFont()->Size, 14);
    // The sub-list is sorted by the same rule as the top one, with "objectName" last.
    EXPECT_EQ(NamesOf(P("Font")->Properties()),
              (QStringList{QStringLiteral("Charset"), QStringLiteral("Color"), QStringLiteral("Name"),
                           QStringLiteral("Size"), QStringLiteral("objectName")}));
    // Components are named, not opened.
    EXPECT_EQ(P("Buddy")->Properties().Count(), 0);
}

// An object already met on the way down is still listed as a property but is not opened again;
// otherwise filling the list would never end. From first, "Next" opens second, and "Next.Next"
// leads back to first and stops there.
TEST(PropertyListCycles, ASubObjectPointingBackUpEndsTheTree)
{
    TNode first, second;
    first.Next = &second;
    second.Next = &first;
    second.Value = 2;
    TPropertyList list;
    list.SetInstance(&first);
    ASSERT_NE(list.FindProperty(QStringLiteral("Next.Value")), nullptr);
    EXPECT_EQ(list.FindProperty(QStringLiteral("Next.Value"))->GetStringValue(), QStringLiteral("2"));
    ASSERT_NE(list.FindProperty(QStringLiteral("Next.Next")), nullptr);
    EXPECT_EQ(list.FindProperty(QStringLiteral("Next.Next.Value")), nullptr);

    // The shortest cycle: the instance points at itself, so "Next" has nothing beneath it from the
    // start.
    TNode self;
    self.Next = &self;
    list.SetInstance(&self);
    EXPECT_EQ(list.FindProperty(QStringLiteral("Next"))->Properties().Count(), 0);
}

// One string list is reused throughout. Each call replaces its contents, as the exact comparisons
// after the first call show.
TEST_F(PropertyListTest, ValueListsOffer)
{
    QStringList values;
    P("Color")->ValuesList(values);
    // Sixteen basic colours come first, at 0 to 15, and the system colours follow from 16; more
    // names may come after them.
    ASSERT_GE(values.size(), 16 + 30);
    EXPECT_EQ(values.mid(0, 3), (QStringList{QStringLiteral("clBlack"), QStringLiteral("clMaroon"), QStringLiteral("clGreen")}));
    EXPECT_EQ(values[15], QStringLiteral("clWhite"));
    EXPECT_EQ(values[16], QStringLiteral("clScrollBar"));
    P("Align")->ValuesList(values);
    EXPECT_EQ(values, (QStringList{QStringLiteral("alNone"), QStringLiteral("alTop"), QStringLiteral("alBottom"),
                                   QStringLiteral("alLeft"), QStringLiteral("alRight")}));
    P("Visible")->ValuesList(values);
    EXPECT_EQ(values, (QStringList{QStringLiteral("False"), QStringLiteral("True")}));
    P("Buddy")->ValuesList(values);
    // The candidates are the root's components that fit the property's type, here QObject, so the
    // sample itself is offered too.
    EXPECT_EQ(values, (QStringList{QStringLiteral("Sample1"), QStringLiteral("Label1")}));
    P("Cursor")->ValuesList(values);
    EXPECT_EQ(values.first(), QStringLiteral("crDefault"));
    P("ShortCut")->ValuesList(values);
    EXPECT_EQ(values.mid(0, 2), (QStringList{QStringLiteral("(None)"), QStringLiteral("Ctrl+A")}));
    EXPECT_TRUE(values.contains(QStringLiteral("Shift+Ctrl+F12")));
    EXPECT_TRUE(values.contains(QStringLiteral("Shift+Alt+BkSp")));
    P("Width")->ValuesList(values);
    // A plain integer has no fixed choices. The list must come back empty, not still holding the
    // shortcuts of the call before.
    EXPECT_TRUE(values.isEmpty());
}

TEST_F(PropertyListTest, AnInstanceThatGoesAwayReadsAsEmpty)
{
    // The list still holds its properties after the object is destroyed, so the pointer taken
    // earlier can be used. It reads as zero, the empty value for an integer. The fixture's sample
    // pointer must not be used from here on.
    TProperty* width = P("Width");
    delete sample;
    EXPECT_EQ(width->GetStringValue(), QStringLiteral("0"));
    EXPECT_EQ(width->Instance(), nullptr);
    width->SetStringValue(QStringLiteral("5")); // nowhere to write: nothing happens
}

TEST_F(PropertyListTest, EventPropertiesNameTheRootsHandlers)
{
    TProperty* key = P("OnKeyDown");
    EXPECT_EQ(key->TypeKind(), tkMethod);
    EXPECT_EQ(key->MethodKind(), mkFunction);
    // The declaration is put together in Pascal style from the handler's kind, parameters and
    // result.
    EXPECT_EQ(key->MethodDeclaration(), QStringLiteral("function (Sender: TObject; var Key: Word): Boolean of object;"));
    EXPECT_EQ(key->ParamCount(), 2);
    // Parameters count from 0, so 1 is the second, after Sender.
    EXPECT_EQ(key->ParamNames(1), QStringLiteral("Key"));
    EXPECT_EQ(key->ParamTypes(1), QStringLiteral("Word"));
    EXPECT_EQ(key->ParamFlags(1), int(pfVar));
    EXPECT_EQ(key->Parameters(1), QStringLiteral("var Key: Word"));
    EXPECT_EQ(key->ResultType(), QStringLiteral("Boolean"));
    // An index past the last parameter gives empty text. The same answer is given for the result
    // of a procedure and for the declaration of a property that is not an event.
    EXPECT_EQ(key->Parameters(2), QString());
    TProperty* click = P("OnClick");
    EXPECT_EQ(click->MethodDeclaration(), QStringLiteral("procedure (Sender: TObject) of object;"));
    EXPECT_EQ(click->ResultType(), QString());
    EXPECT_EQ(P("Width")->MethodDeclaration(), QString());

    EXPECT_EQ(click->GetStringValue(), QString());
    // The name is matched without regard to case, then stored in its declared spelling together
    // with the root as the object to call.
    click->SetStringValue(QStringLiteral("button1click"));
    EXPECT_EQ(click->GetStringValue(), QStringLiteral("Button1Click"));
    EXPECT_EQ(sample->OnClick.Data, &form);
    EXPECT_EQ(sample->OnClick.Code, QStringLiteral("Button1Click"));
    for (const char* bad : {"Nope", "Changed", "deleteLater2"})
        EXPECT_EQ(ErrorOf(click, QString::fromLatin1(bad)), QStringLiteral("Invalid property value.")) << bad;
    // None of the refused names has disturbed the handler set before them.
    EXPECT_EQ(sample->OnClick.Code, QStringLiteral("Button1Click"));
    // Empty text is valid for an event and disconnects it.
    click->SetStringValue(QString());
    EXPECT_TRUE(sample->OnClick.IsEmpty());

    // Without a root there is no class to name handlers by.
    sample->OnKeyDown = TKeyEvent{{&form, QStringLiteral("Edit1KeyDown")}};
    TPropertyList rootless;
    rootless.SetInstance(sample);
    TProperty* p = rootless.FindProperty(QStringLiteral("OnKeyDown"));
    // The handler is still stored, as AsMethod() shows on the next line; only its text is empty.
    // Writing is refused as well, even with the name it already holds.
    EXPECT_EQ(p->GetStringValue(), QString());
    EXPECT_EQ(p->AsMethod().Code, QStringLiteral("Edit1KeyDown"));
    EXPECT_EQ(ErrorOf(p, QStringLiteral("Edit1KeyDown")), QStringLiteral("Invalid property value."));
}
