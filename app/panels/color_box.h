// The colour boxes of the properties panel: the sixteen named colours, a "Własny" item
// for a colour outside them, and, on the pen's box, "Inny kolor..." which opens the colour
// dialog. Setting a colour from code never emits ColorChosen; only the user's choice does.
#pragma once

#include "platform/gdi/colors.h"

#include <QComboBox>
#include <functional>
#include <optional>

namespace tarvok {

class TColorBox : public QComboBox {
    Q_OBJECT
public:
    TColorBox(bool withDialog, QWidget* parent = nullptr);

    void SetColor(TColor color);
    TColor Color() const { return FColor; }

    // How another colour is asked for; none: the user cancelled. The desktop's colour
    // dialog unless a test puts its own.
    static std::function<std::optional<TColor>(QWidget* parent, TColor current)> PickColor;

signals:
    void ColorChosen(TColor color);

private:
    void Activated(int index);
    int CustomIndex() const;
    bool FWithDialog;
    TColor FColor = clBlack;
};

// A small swatch of the colour for the boxes' items.
QIcon ColorSwatch(TColor color);

} // namespace tarvok
