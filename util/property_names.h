// The standard names of colours, cursors, font charsets and shortcuts, as a property
// inspector shows and accepts them, and integer text in decimal or hexadecimal ("$FF", "0xFF").
#pragma once

#include <QString>
#include <QStringList>

namespace tarvok {

// Optional sign, decimal digits or "$"/"0x" and hexadecimal digits, blanks around allowed.
bool TextToInteger(const QString& Text, qint64& Value);

// Names for known colours ("clRed", "clBtnFace"), else "$" and eight hexadecimal digits.
QString ColorToString(qint64 Color);
bool StringToColor(const QString& Text, qint64& Color);
// The sixteen standard colours, then the named system colours.
QStringList ColorNames();

QString CursorToString(qint64 Cursor);
bool StringToCursor(const QString& Text, qint64& Cursor);
QStringList CursorNames();

// The name of a charset that has one, else the number.
QString CharsetToString(qint64 Charset);
bool StringToCharset(const QString& Text, qint64& Charset);
QStringList CharsetNames();

// A shortcut is a key code with Shift 0x2000, Ctrl 0x4000 and Alt 0x8000: "Shift+Ctrl+F1";
// 0 is "(None)".
QString ShortCutToText(qint64 ShortCut);
bool TextToShortCut(const QString& Text, qint64& ShortCut);
QStringList ShortCutNames();

} // namespace tarvok
