/*
 * Turns the list of repairs into one message: a fixed heading, one line for each repair of a known
 * kind in the order given, then the collected details under their own heading. Lines and details
 * are gathered in separate lists in a single pass, so the summary stays together above the
 * details.
 */
#include "app/frame/load_repairs.h"

#include "engine/control/files/tvd_format.h"

namespace tarvok {

QString DrawingRepairText(const std::vector<TFileRepair>& ARepairs)
{
    if (ARepairs.empty())
        return QString();
    QStringList lines;
    QStringList details;
    for (const TFileRepair& r : ARepairs) {
        switch (r.Kind) {
        case TFileRepair::CurrentLayer:
            lines << QStringLiteral("- warstwa bieżąca zapisana w pliku nie istnieje, bieżąca jest pierwsza warstwa;");
            break;
        case TFileRepair::ShapeIds:
            lines << QStringLiteral("- kształty z powtórzonym lub błędnym identyfikatorem otrzymały nowe "
                                    "identyfikatory (%1);")
                         .arg(r.Count);
            break;
        case TFileRepair::Relations:
            lines << QStringLiteral("- usunięto błędne powiązania między kształtami (%1);").arg(r.Count);
            break;
        case TFileRepair::PenWidths:
            // The width limit fills %1 and the number of pens %2, so the count stands in
            // parentheses as in the other lines.
            lines << QStringLiteral("- pióra szersze niż jakakolwiek strona zwężono do %1 (%2);")
                         .arg(kTvdMaxPenWidth)
                         .arg(r.Count);
            break;
        }
        // Stands after the switch, so the details are kept for every repair, even one of a kind
        // that has no line above.
        details << r.Details;
    }
    QString text = QStringLiteral("Rysunek został wczytany, ale plik zawierał błędy, które naprawiono:\n")
        + lines.join(QLatin1Char('\n'));
    if (!details.isEmpty())
        text += QStringLiteral("\n\nSzczegóły:\n") + details.join(QLatin1Char('\n'));
    return text;
}

} // namespace tarvok
