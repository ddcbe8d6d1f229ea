/*
 * Turns the version service's INI text into a whole number and builds the two Polish messages that
 * set it beside the installed version. ParseLastVersion gives the online number, IsNewerVersion
 * compares it strictly, and both messages end their comparison through VersionLines, so the two
 * numbers read alike in each. Nothing here keeps state.
 */
#include "app/frame/update_check.h"

#include <QStringList>

namespace tarvok {

namespace {

QString VersionLines(int installed, int online, const QLocale& locale)
{
    return QStringLiteral("\nZainstalowana wersja to: ") + FormatProgramVersion(installed, locale) + QStringLiteral(".")
           + QStringLiteral("\nW internecie dostępna jest wersja: ") + FormatProgramVersion(online, locale)
           + QStringLiteral(".");
}

} // namespace

int ParseLastVersion(const QByteArray& body, const QString& product)
{
    QString text = QString::fromUtf8(body);
    // A byte order mark left in place would keep a header on the first line from starting with
    // "[", and its section would be missed.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    bool inSection = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed(); // also the '\r' of CRLF lines
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Each header sets the flag afresh, so the next section's header ends the product's
            // own section.
            inSection = line.mid(1, line.size() - 2).trimmed().compare(product, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || line.left(eq).trimmed().compare(QLatin1String("Version"), Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const int value = line.mid(eq + 1).trimmed().toInt(&ok); // fails beyond 32 bits
        // The first Version entry of the section settles the answer: "Version=abc" gives 0 even
        // when a readable entry follows.
        return ok ? value : 0;
    }
    return 0;
}

QString FormatProgramVersion(int version, const QLocale& locale)
{
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // The 'g' format drops trailing zeros: 850 becomes 8.5 and 800 becomes 8, with the locale's
    // decimal sign.
    return l.toString(version / 100.0, 'g', 15);
}

bool IsNewerVersion(int online, int installed)
{
    return online > installed;
}

QString CurrentVersionText(int installed, int online, const QLocale& locale)
{
    return QStringLiteral("Twoja wersja programu jest aktualna.") + VersionLines(installed, online, locale);
}

QString NewVersionQuestion(int installed, int online, const QLocale& locale)
{
    return QStringLiteral("Na stronie internetowej programu jest dostępna nowa wersja programu.")
           + VersionLines(installed, online, locale)
           + QStringLiteral("\nCzy chcesz skopiować i zainstalować nową wersję?\n\n");
}

} // namespace tarvok
