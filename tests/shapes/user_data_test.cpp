/*
 * Checks an ordered list of key and value text pairs, and the values a new grid object starts
 * with. The user data tests build their list from the same three pairs, change it through calls
 * that take a key, and read it back by key, by position or as the whole record. Adding refuses a
 * key that is already there, while a rename or a written record can leave the same key twice;
 * calls by key then act on the earlier pair. Nothing is shared between the tests.
 */
#include "engine/shapes/grid_object.h"
#include "engine/shapes/user_data.h"

#include <gtest/gtest.h>

using namespace tarvok;

namespace {
TUserData threePairs()
{
    TUserData d;
    d.AddKeyandValue(QStringLiteral("Symbol"), QStringLiteral("X1"));
    d.AddKeyandValue(QStringLiteral("Opis"), QStringLiteral("Gniazdo"));
    d.AddKeyandValue(QStringLiteral("ProtID"), QStringLiteral("17"));
    return d;
}
// Walks positions 0 to GetCount() - 1, so comparing the result checks order and repeated keys, not
// just presence.
QStringList keys(const TUserData& d)
{
    QStringList k;
    for (int i = 0; i < d.GetCount(); ++i)
        k << d.GetKeyByNo(i);
    return k;
}
} // namespace

TEST(UserData, KeysAreUniqueWhenAddedAndCompareExactly)
{
    TUserData d = threePairs();
    EXPECT_FALSE(d.AddKeyandValue(QStringLiteral("Opis"), QStringLiteral("other")));
    EXPECT_EQ(d.GetValueByKey(QStringLiteral("Opis")), QStringLiteral("Gniazdo"));
    // Keys differ by case, so "opis" becomes a fourth pair beside "Opis". The refused add above
    // left the count at 3.
    EXPECT_TRUE(d.AddKeyandValue(QStringLiteral("opis"), QStringLiteral("small")));
    EXPECT_EQ(d.GetValueByKey(QStringLiteral("opis")), QStringLiteral("small"));
    EXPECT_EQ(d.GetCount(), 4);
    // Polish keys are ordinary text.
    EXPECT_TRUE(d.AddKeyandValue(QStringLiteral("Rdzeń Oznaczenia"), QStringLiteral("G")));
    EXPECT_EQ(d.GetValueByKey(QStringLiteral("Rdzeń Oznaczenia")), QStringLiteral("G"));
}

TEST(UserData, AbsentKeysAndNumbers)
{
    TUserData d = threePairs();
    struct Case { const char* what; bool got; };
    // The three calls run in the listed order while the array is initialised, so the count after
    // the loop already reflects all of them.
    const Case cases[] = {
        {"change absent", d.ChangeValueByKey(QStringLiteral("MeasID"), QStringLiteral("1"))},
        {"delete absent", d.DeleteRecordByKey(QStringLiteral("MeasID"))},
        {"rename absent", d.ReNameKey(QStringLiteral("MeasID"), QStringLiteral("X"))},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(c.got) << c.what;
    EXPECT_EQ(d.GetCount(), 3);   // nothing was added
    EXPECT_EQ(d.GetValueByKey(QStringLiteral("MeasID")), QString());
    // With three pairs the valid positions are 0 to 2; one below and one above both give an empty
    // string.
    EXPECT_EQ(d.GetKeyByNo(-1), QString());
    EXPECT_EQ(d.GetKeyByNo(3), QString());
    EXPECT_EQ(d.GetKeyByNo(2), QStringLiteral("ProtID"));
    // An empty value looks like an absent key.
    d.ChangeValueByKey(QStringLiteral("Opis"), QString());
    EXPECT_EQ(d.GetValueByKey(QStringLiteral("Opis")), QString());
}

TEST(UserData, DeleteKeepsTheOrderAndRenameMayRepeatAKey)
{
    TUserData d = threePairs();
    EXPECT_TRUE(d.DeleteRecordByKey(QStringLiteral("Opis")));
    EXPECT_EQ(keys(d), (QStringList{QStringLiteral("Symbol"), QStringLiteral("ProtID")}));
    EXPECT_EQ(d.GetKeyByNo(1), QStringLiteral("ProtID"));

    TUserData r = threePairs();
    // Unlike adding, a rename accepts a key already in use. The record is now Symbol=X1,
    // Opis=Gniazdo, Symbol=17.
    EXPECT_TRUE(r.ReNameKey(QStringLiteral("ProtID"), QStringLiteral("Symbol")));
    EXPECT_EQ(keys(r), (QStringList{QStringLiteral("Symbol"), QStringLiteral("Opis"), QStringLiteral("Symbol")}));
    EXPECT_EQ(r.GetValueByKey(QStringLiteral("Symbol")), QStringLiteral("X1"));   // the earlier pair
    EXPECT_TRUE(r.ChangeValueByKey(QStringLiteral("Symbol"), QStringLiteral("X2")));
    EXPECT_EQ(r.UserDataRecord()[2].Value, QStringLiteral("17"));                  // the later one untouched
    // Removes the first match alone, which uncovers the later pair with 17.
    EXPECT_TRUE(r.DeleteRecordByKey(QStringLiteral("Symbol")));
    EXPECT_EQ(r.GetValueByKey(QStringLiteral("Symbol")), QStringLiteral("17"));
}

TEST(UserData, CopiesAreExactAndIndependent)
{
    TUserData src = threePairs();
    TUserData copy;
    // A pair of its own shows that Assign replaces the contents: were "Old" merged in, the records
    // would differ.
    copy.AddKeyandValue(QStringLiteral("Old"), QStringLiteral("gone"));
    copy.Assign(src);
    EXPECT_EQ(copy.UserDataRecord(), src.UserDataRecord());
    copy.ChangeValueByKey(QStringLiteral("Symbol"), QStringLiteral("changed"));
    EXPECT_EQ(src.GetValueByKey(QStringLiteral("Symbol")), QStringLiteral("X1"));
    copy.Assign(TUserData());
    EXPECT_EQ(copy.GetCount(), 0);

    // The record writer takes duplicates as given.
    TUserData written;
    written.SetUserDataRecord({{QStringLiteral("K"), QStringLiteral("1")}, {QStringLiteral("K"), QStringLiteral("2")}});
    EXPECT_EQ(written.GetCount(), 2);
    EXPECT_EQ(written.GetValueByKey(QStringLiteral("K")), QStringLiteral("1"));
    written.ClearAll();
    EXPECT_EQ(written.GetCount(), 0);
}

TEST(GridObject, CreationValues)
{
    // No setter has run, so the getters show what the constructor leaves.
    const TGridObject g;
    EXPECT_EQ(g.GridColor(), clSilver);
    EXPECT_EQ(g.GridHeight(), 20.0);
    EXPECT_EQ(g.GridPenSize(), 1);
    EXPECT_FALSE(g.GridInZoom());
    EXPECT_TRUE(g.GridShow());
    EXPECT_EQ(g.GridType(), TGridType::gLine);
    EXPECT_EQ(g.GridWidth(), 20.0);
}
