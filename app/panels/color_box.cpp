/*
 * Keeps a combo box in step with one colour, FColor. The items stand in a fixed order: standard
 * colours, then the optional custom item, then the optional dialog item. SetColor changes the box
 * silently, while a user's choice arrives in Activated, which stores the colour and emits
 * ColorChosen.
 */
#include "app/panels/color_box.h"

#include "app/panels/prop_mapping.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace tarvok {

namespace {

// Doubles as the position of the custom item, so it has to match the number of entries
// StandardColors() gives.
constexpr int kStandardCount = 16;
constexpr int kDialogItem = -2; // the data of "Inny kolor..."

} // namespace

std::function<std::optional<TColor>(QWidget*, TColor)> TColorBox::PickColor =
    [](QWidget* parent, TColor current) -> std::optional<TColor> {
    const QColor c = QColorDialog::getColor(ToQColor(current), parent, QStringLiteral("Kolor"));
    // The Qt dialog reports a cancel as an invalid colour, which becomes "none" here.
    if (!c.isValid())
        return std::nullopt;
    return FromQColor(c);
};

QIcon ColorSwatch(TColor color)
{
    QPixmap pm(16, 12);
    pm.fill(ToQColor(color));
    QPainter p(&pm);
    p.setPen(Qt::black);
    // The outline reaches one pixel past the given width and height, so without the -1 its right
    // and bottom edges would fall outside the pixmap.
    p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
    return QIcon(pm);
}

TColorBox::TColorBox(bool withDialog, QWidget* parent) : QComboBox(parent), FWithDialog(withDialog)
{
    for (const TNamedColor& c : StandardColors())
        addItem(ColorSwatch(c.Color), QString::fromUtf8(c.Caption), QVariant(int(c.Color)));
    if (FWithDialog)
        addItem(QStringLiteral("Inny kolor..."), QVariant(kDialogItem));
    setCurrentIndex(0);
    // activated comes from the user alone, and also when the current item is picked again, so the
    // dialog can be reopened.
    connect(this, &QComboBox::activated, this, &TColorBox::Activated);
}

int TColorBox::CustomIndex() const
{
    // Position 16 may hold the custom item, the dialog item or nothing. With the dialog item alone
    // count() is 17, and the marker found there gives -1.
    return count() > kStandardCount && itemData(kStandardCount).toInt() != kDialogItem ? kStandardCount : -1;
}

void TColorBox::SetColor(TColor color)
{
    const QSignalBlocker quiet(this);
    FColor = color;
    const int standard = StandardColorIndex(color);
    const int custom = CustomIndex();
    if (standard >= 0) {
        // The custom item stands after the standard ones, so removing it leaves the index in
        // standard valid.
        if (custom >= 0)
            removeItem(custom);
        setCurrentIndex(standard);
        return;
    }
    if (custom < 0)
        insertItem(kStandardCount, QString(), QVariant());
    setItemIcon(kStandardCount, ColorSwatch(color));
    setItemText(kStandardCount, QStringLiteral("Własny"));
    setItemData(kStandardCount, QVariant(int(color)));
    setCurrentIndex(kStandardCount);
}

void TColorBox::Activated(int index)
{
    const int data = itemData(index).toInt();
    if (FWithDialog && data == kDialogItem) {
        // An empty PickColor acts like a cancel. SetColor then restores the earlier item, since
        // the box already stands on the dialog item.
        const std::optional<TColor> picked = PickColor ? PickColor(this, FColor) : std::nullopt;
        // Cancelled: the box shows again what it showed before.
        SetColor(picked ? *picked : FColor);
        if (picked)
            emit ColorChosen(*picked);
        return;
    }
    FColor = data;
    emit ColorChosen(FColor);
}

} // namespace tarvok
