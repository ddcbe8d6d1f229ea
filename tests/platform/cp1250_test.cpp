/*
 * Checks the conversion between QString and Windows-1250 bytes in both directions: known letters
 * against fixed bytes, the 256 byte values through a round trip, and characters that the code page
 * cannot hold.
 */
#include "platform/gdi/cp1250.h"

#include <gtest/gtest.h>

using namespace tarvok;

TEST(Cp1250, PolishLettersRoundTripOneBytePerCharacter)
{
    const QString text = QStringLiteral("ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ Rdzeń Oznaczenia");
    const QByteArray bytes = ToCp1250(text);
    ASSERT_EQ(bytes.size(), text.size());
    EXPECT_EQ(bytes.left(9), QByteArray::fromHex("b9e6eab3f1f39c9fbf"));
    // mid(10, 9) steps over the nine small letters and the space at index 9.
    EXPECT_EQ(bytes.mid(10, 9), QByteArray::fromHex("a5c6caa3d1d38c8faf"));
    EXPECT_EQ(FromCp1250(bytes), text);
}

TEST(Cp1250, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // Starting from bytes, this holds only if no two values decode to the same character, so
    // unassigned bytes need characters of their own too.
    EXPECT_EQ(ToCp1250(FromCp1250(all)), all);
    EXPECT_EQ(Cp1250ToUnicode(0x80), u'€');
    EXPECT_EQ(Cp1250ToUnicode(0x81), char16_t(0x81));   // unassigned: same-valued control
}

TEST(Cp1250, CharactersOutsideTheCodePageBecomeOneQuestionMark)
{
    struct Case { QString in; QByteArray out; };
    const Case cases[] = {
        {QStringLiteral("Ωx"), "?x"},
        {QStringLiteral("€"), "\x80"},
        {QString::fromUtf8("a\xF0\x9F\x98\x80" "b"), "a?b"},   // a surrogate pair is one character
        {QString(QChar(0xD800)) + QLatin1Char('z'), "?z"},     // a lone surrogate
        {QString(), QByteArray()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToCp1250(c.in), c.out) << c.in.toStdString();
}
