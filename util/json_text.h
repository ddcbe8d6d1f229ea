// The pieces of JSON text shared by the value tree and the streaming writer: escaped strings,
// numbers, and dates carried as ISO 8601 strings with a UTC offset.
#pragma once

#include "util/string_builder.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace tarvok {

// Between double quotes; only the quote, the backslash, control characters and surrogates
// without their partner are escaped, everything else (the slash and non-ASCII characters
// too) is written as it is.
void AppendJsonString(TStringBuilder& Out, QStringView Value);
QString JsonStringText(QStringView Value);

// Raises EJsonError for a value that is not finite: such a number has no JSON text.
QString JsonNumberText(double Value);

// "YYYY-MM-DDThh:mm:ss[.mmm]+hh:mm" with the wall-clock date and time of Value as they stand
// and Offset in minutes. A zero offset is written "+00:00", never "Z". Raises EJsonError for
// an invalid date, a year outside 1 to 9999 or an offset of a full day or more.
QString JsonDateTimeText(const QDateTime& Value, int Offset);

// Recognises the form above (also "t" or a blank between date and time, a fraction of any
// length of which milliseconds are kept, and a "Z"/"z" zone). The date and time come back
// as written, in a QDateTime on UTC time so that no daylight-saving gap can shift them.
bool ParseJsonDateTime(QStringView Text, QDateTime* DateTime, int* Offset);

} // namespace tarvok
