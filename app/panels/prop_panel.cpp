/*
 * Builds the properties panel's widgets and draws the small pictures in its combo boxes. The
 * constructor stacks the group boxes from top to bottom and gives the controls object names,
 * ranges and hints, but connects no signals; Make does that once the panel is complete. Combo
 * items are added in the order of the caption tables, so a current index can go directly to the
 * mapping functions. The angle box has its own key handling, and the text tool bar is moved in
 * after construction.
 */
#include "app/panels/prop_panel.h"

#include "app/panels/color_box.h"
#include "app/panels/prop_mapping.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace tarvok {

namespace {

constexpr QSize kIconSize(48, 14);

QPixmap BlankIcon()
{
    QPixmap pm(kIconSize);
    pm.fill(Qt::white);
    return pm;
}

// ImageBox calls this once for each pen caption, so the array needs an entry for every caption, in
// the same order. The last item uses NoPen and therefore stays a blank white picture.
QIcon PenStyleIcon(int item)
{
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine, Qt::NoPen};
    QPixmap pm = BlankIcon();
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 1, styles[item]));
    // In the 48 by 14 icon this runs from x 2 to x 45 at y 7, leaving two pixels free on either
    // side.
    p.drawLine(2, kIconSize.height() / 2, kIconSize.width() - 3, kIconSize.height() / 2);
    return QIcon(pm);
}

QIcon BrushStyleIcon(int item)
{
    // Follows the order of the brush captions, not that of the Qt enumeration; a caption added
    // there needs its pattern here.
    static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,    Qt::BDiagPattern, Qt::FDiagPattern,
                                            Qt::CrossPattern, Qt::DiagCrossPattern, Qt::HorPattern, Qt::VerPattern};
    QPixmap pm = BlankIcon();
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(QBrush(Qt::black, styles[item]));
    // A one-pixel outline reaches one pixel past the given size, so 45 by 11 from (1, 1) covers x
    // 1 to 46 and y 1 to 12, leaving a one-pixel white margin all round.
    p.drawRect(1, 1, kIconSize.width() - 3, kIconSize.height() - 3);
    return QIcon(pm);
}

QIcon ArrowIcon(int item)
{
    QPixmap pm = BlankIcon();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    const int y = kIconSize.height() / 2, x0 = 4, x1 = kIconSize.width() - 5;
    p.drawLine(x0, y, x1, y);
    // Fills a triangle whose base lies 7 pixels behind the tip, with dir telling which way it
    // points. The right head has its tip at x 43 and base at 36; the left one, with dir -1, has
    // its tip at 4 and base at 11. Both reach 4 pixels above and below the shaft.
    const auto head = [&](int tip, int dir) {
        QPainterPath path;
        path.moveTo(tip, y);
        path.lineTo(tip - dir * 7, y - 4);
        path.lineTo(tip - dir * 7, y + 4);
        path.closeSubpath();
        p.fillPath(path, Qt::black);
    };
    // Item 1 puts the head at the line's end, item 2 at its start.
    if (item == 1 || item == 3)
        head(x1, 1);
    if (item == 2 || item == 3)
        head(x0, -1);
    // Item 0 passes both tests without a head and shows the bare shaft.
    return QIcon(pm);
}

// Makes a combo box with one picture per caption. The icon function receives the item's position,
// so it must accept every index of the captions it is paired with.
QComboBox* ImageBox(QWidget* parent, std::span<const char* const> captions, QIcon (*icon)(int), const char* hint)
{
    auto* box = new QComboBox(parent);
    box->setIconSize(kIconSize);
    for (size_t i = 0; i < captions.size(); ++i)
        box->addItem(icon(int(i)), QString::fromUtf8(captions[i]));
    box->setToolTip(QString::fromUtf8(hint));
    return box;
}

QSpinBox* SpinEdit(QWidget* parent, const char* name, const char* hint, int max)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    // The lower bound is 0, so these boxes can never hand a negative number, such as the -1 that
    // means keep, to their handlers.
    spin->setRange(0, max);
    spin->setToolTip(QString::fromUtf8(hint));
    // A wheel turn must not take the focus, or it would always be let through.
    spin->setFocusPolicy(Qt::StrongFocus);
    return spin;
}

QGroupBox* Group(QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

// Page Up and Page Down return without the base class, whose own page step would otherwise be
// added to the 45. setValue clamps to the range: with a maximum of 360, a step up from 350 stops
// at 360.
void TAngleSpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageUp:
        setValue(value() + kLargeStep);
        return;
    case Qt::Key_PageDown:
        setValue(value() - kLargeStep);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The base class goes first because it turns the typed text into the value; the slot
        // behind EnterPressed reads value() and could otherwise see the previous number.
        QDoubleSpinBox::keyPressEvent(event);
        emit EnterPressed();
        return;
    default:
        QDoubleSpinBox::keyPressEvent(event);
    }
}

// Every control is parented to its group box and every group to the panel, so Qt deletes them with
// it and the member pointers own nothing. The host is kept by reference and must outlive the
// panel.
TPropPanel::TPropPanel(TPanelHost& host, QWidget* parent) : QWidget(parent), FHost(host)
{
    setObjectName(QStringLiteral("PropPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    PropMainGroupBox = Group(this, "PropMainGroupBox", "Ogólne");
    auto* mainLayout = new QFormLayout(PropMainGroupBox);
    ObjNameEdit = new QLineEdit(PropMainGroupBox);
    ObjNameEdit->setObjectName(QStringLiteral("ObjNameEdit"));
    ObjNameEdit->setToolTip(QStringLiteral("Nazwa obiektu"));
    mainLayout->addRow(QStringLiteral("Nazwa"), ObjNameEdit);
    outer->addWidget(PropMainGroupBox);

    LineGroupBox = Group(this, "LineGroupBox", "Linia");
    auto* lineLayout = new QFormLayout(LineGroupBox);
    ObjPenColorComboBox = new TColorBox(true, LineGroupBox);
    ObjPenColorComboBox->setObjectName(QStringLiteral("ObjPenColorComboBox"));
    ObjPenColorComboBox->setToolTip(QStringLiteral("Kolor linii"));
    lineLayout->addRow(QStringLiteral("Kolor"), ObjPenColorComboBox);
    ObjPenWidthEdit = SpinEdit(LineGroupBox, "ObjPenWidthEdit", "Szerokość linii", 100);
    // The starting width is set while nothing is connected yet, so it does not reach the drawing
    // as an edit.
    ObjPenWidthEdit->setValue(3);
    lineLayout->addRow(QStringLiteral("Szerokość"), ObjPenWidthEdit);
    ObjPenStyleComboBox = ImageBox(LineGroupBox, PenStyleCaptions(), PenStyleIcon, "Typ linii");
    ObjPenStyleComboBox->setObjectName(QStringLiteral("ObjPenStyleComboBox"));
    lineLayout->addRow(QStringLiteral("Typ"), ObjPenStyleComboBox);

    // The arrow group is a child of the line group, so hiding or disabling the line group does the
    // same to the arrow controls.
    ArrowGroupBox = Group(LineGroupBox, "ArrowGroupBox", "Strzałki");
    auto* arrowLayout = new QFormLayout(ArrowGroupBox);
    ObjArrowComboBox = ImageBox(ArrowGroupBox, ArrowStyleCaptions(), ArrowIcon, "Kierunek strzałek");
    ObjArrowComboBox->setObjectName(QStringLiteral("ObjArrowComboBox"));
    arrowLayout->addRow(QStringLiteral("Kierunek"), ObjArrowComboBox);
    LineArrowAngleSpinEdit = SpinEdit(ArrowGroupBox, "LineArrowAngleSpinEdit", "Kąt strzałek", 100);
    arrowLayout->addRow(QStringLiteral("Kąt"), LineArrowAngleSpinEdit);
    LineArrowLengthSpinEdit = SpinEdit(ArrowGroupBox, "LineArrowLengthSpinEdit", "Długość strzałek", 100);
    arrowLayout->addRow(QStringLiteral("Długość"), LineArrowLengthSpinEdit);
    lineLayout->addRow(ArrowGroupBox);
    outer->addWidget(LineGroupBox);

    BrushGroupBox = Group(this, "BrushGroupBox", "Wypełnienie");
    auto* brushLayout = new QFormLayout(BrushGroupBox);
    ObjBrushColorComboBox = new TColorBox(false, BrushGroupBox);
    ObjBrushColorComboBox->setObjectName(QStringLiteral("ObjBrushColorComboBox"));
    ObjBrushColorComboBox->setToolTip(QStringLiteral("Kolor wypełnienia"));
    brushLayout->addRow(QStringLiteral("Kolor"), ObjBrushColorComboBox);
    ObjBrushStyleComboBox = ImageBox(BrushGroupBox, BrushStyleCaptions(), BrushStyleIcon, "Styl wypełnienia");
    ObjBrushStyleComboBox->setObjectName(QStringLiteral("ObjBrushStyleComboBox"));
    brushLayout->addRow(QStringLiteral("Styl"), ObjBrushStyleComboBox);
    outer->addWidget(BrushGroupBox);

    AngleGroupBox = Group(this, "AngleGroupBox", "Kąt obrotu");
    auto* angleLayout = new QHBoxLayout(AngleGroupBox);
    AngleSpinEdit = new TAngleSpinEdit(AngleGroupBox);
    AngleSpinEdit->setObjectName(QStringLiteral("AngleSpinEdit"));
    AngleSpinEdit->setToolTip(QStringLiteral("Kąt obrotu"));
    AngleSpinEdit->setRange(-360, 360);
    AngleSpinEdit->setDecimals(2);
    // StrongFocus accepts Tab and clicks but not the wheel, as in SpinEdit; this box is a
    // different type and is set up by hand.
    AngleSpinEdit->setFocusPolicy(Qt::StrongFocus);
    angleLayout->addWidget(AngleSpinEdit, 1);
    AngleApplyButton = new QPushButton(QStringLiteral("Zastosuj"), AngleGroupBox);
    AngleApplyButton->setObjectName(QStringLiteral("AngleApplyButton"));
    angleLayout->addWidget(AngleApplyButton);
    outer->addWidget(AngleGroupBox);

    TextGroupBox = Group(this, "TextGroupBox", "Tekst");
    // Kept in a member because PlaceTextActionToolBar later inserts the tool bar into this layout
    // above the memo.
    FTextLayout = new QVBoxLayout(TextGroupBox);
    TextMemo = new TTextMemo(TextGroupBox);
    TextMemo->setObjectName(QStringLiteral("TextMemo"));
    FTextLayout->addWidget(TextMemo);
    // This is the one group with a stretch factor, so spare height goes to the text.
    outer->addWidget(TextGroupBox, 1);
}

// Takes over a tool bar that already exists; bar is used without a check and must not be null.
// Reparenting makes the text group its owner.
void TPropPanel::PlaceTextActionToolBar(QToolBar* bar)
{
    bar->setParent(TextGroupBox);
    // The images are drawn 16 pixels wide; at that size all eleven fit the panel's width
    // instead of the last ones going into the bar's overflow menu.
    bar->setIconSize(QSize(16, 16));
    FTextLayout->insertWidget(0, bar);
    // Taken out of the main window's tool bar area, which hid it.
    bar->show();
}

QList<QAbstractSpinBox*> TPropPanel::WheelGuarded() const
{
    // All four have StrongFocus, so turning the wheel cannot itself give them the focus that
    // ExtSpinEditMouseWheel tests for.
    return {ObjPenWidthEdit, LineArrowAngleSpinEdit, LineArrowLengthSpinEdit, AngleSpinEdit};
}

} // namespace tarvok
