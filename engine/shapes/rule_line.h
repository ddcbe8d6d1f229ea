// The dimension line: a line with arrow heads at both ends, optional end ticks across it
// and a label centred above it, showing the measured length in the drawing's unit or the
// user's own text. The label turns with the line and is never upside down.
#pragma once

#include "engine/shapes/lines.h"

#include <array>

namespace tarvok {

enum class TTickStyle : uint8_t { tsLine, tsNone };

class TMyRuleLine : public TMyLine {
public:
    // A line with double heads 20 pixels long at 10 degrees, ticks, a size 8 font and the
    // measured length as its label.
    explicit TMyRuleLine(TShapeHost* AOwner);
    QString ClassName() const override { return QStringLiteral("TMyRuleLine"); }

    // The user's label in place of the measured length, and the end ticks. Plain stores.
    bool ShowUserInfo() const { return FShowUserInfo; }
    // Switched on, Info keeps the length it last answered.
    void SetShowUserInfo(bool v);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle v) { FTickStyle = v; }
    const QString& UserInfo() const { return FUserInfo; }
    void SetUserInfo(const QString& v) { FUserInfo = v; }

    void Assign(const TMyShape& Source) override;
    void AssignWithoutRelation(const TMyShape& Source) override;
    void Draw(TCanvas& MyCanvas) override;
    // The heads, ticks and label.
    TRect GetPaintedBounds(const TCanvas& ACanvas) const override;

    // The label as painted: the user's text, or the length of the line laid horizontal
    // (empty when the user's text is shown and empty).
    QString LabelText() const;
    // The direction the label is written in (radians, clockwise on screen), turned by a
    // half turn for lines that point leftwards so that the text stays upright.
    double LabelAngle() const;
    // The ends of both ticks, zoomed pixels: (start of tick 0, end of tick 0, ...).
    std::array<TPoint, 4> TickPixels() const;
    // The top-left corner of the label for a label extent in pixels.
    TPoint LabelOrigin(TSize AExtent) const;

protected:
    // While the measured length is the label, Info is that length, taken from the points
    // whenever it is asked for, painted or not.
    const QString& modelInfo() const override;

    bool FShowUserInfo = false;
    TTickStyle FTickStyle = TTickStyle::tsLine;
    QString FUserInfo;

private:
    void copyRule(const TMyShape& Source);
    // The first two points zoomed, laid horizontal about the zoomed centre.
    std::array<TMyPoint, 2> LaidEnds() const;
    // The length text Info last answered.
    mutable QString m_measured;
};

} // namespace tarvok
