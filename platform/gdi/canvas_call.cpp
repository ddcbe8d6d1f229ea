/*
 * Formats a recorded call as one line, adding only the state that its Uses bits select.
 */
#include "platform/gdi/canvas_call.h"

#include <QStringList>

namespace tarvok {

QString TCanvasCall::ToString() const
{
    QStringList args;
    for (int32_t a : Args)
        args << QString::number(a);
    QString s = Op + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
    if (!Points.empty()) {
        QStringList pts;
        for (const TPoint& p : Points)
            pts << QStringLiteral("(%1,%2)").arg(p.X).arg(p.Y);
        s += QStringLiteral(" [") + pts.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    // Tests for null, not empty: a call given an empty, non-null string prints "", while a call
    // without text prints nothing.
    if (!Text.isNull())
        s += QStringLiteral(" \"") + Text + QLatin1Char('"');
    // Figures in a path stop here, without pen or brush. Text goes on, because its font shapes the
    // outline, but leaves out the background mode below.
    if (InPath && !(Uses & UsesText))
        return s + QStringLiteral(" in path");
    if (Uses & UsesPen)
        s += QLatin1Char(' ') + DescribePen(Pen, Mode);
    if (Uses & UsesBrush)
        s += QLatin1Char(' ') + DescribeBrush(Brush);
    if (Uses & UsesText) {
        s += QLatin1Char(' ') + DescribeFont(Font) + QLatin1Char(' ') + ColorText(FontRgb);
        if (!InPath)
            s += BkMode == TBkMode::Transparent ? QStringLiteral(" transparent") : QStringLiteral(" opaque");
        if (CharExtra != 0)
            s += QStringLiteral(" extra=%1").arg(CharExtra);
        if (InPath)
            s += QStringLiteral(" in path");
    }
    return s;
}

} // namespace tarvok
