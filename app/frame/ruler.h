// A ruler in centimetres along the top or the left of a drawing window. Scale is the
// drawing's zoom; Start is the pixel of the page that sits at the ruler's first pixel.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

namespace tarvok {

// One number of a ruler: the centimetre it names and the box its text is drawn in.
struct TRulerLabel {
    long Cm = 0;
    QString Text;
    QRect Box;
};

class TRuler : public QWidget {
public:
    explicit TRuler(Qt::Orientation orientation, QWidget* parent = nullptr);

    double Scale() const { return FScale; }
    void SetScale(double v);
    int Start() const { return FStart; }
    void SetStart(int v);
    Qt::Orientation Orientation() const { return FOrientation; }

    // The numbers a paint draws, in the page's direction. At small zooms only every
    // second, fifth, tenth... centimetre is numbered, so that the texts keep room between
    // them.
    std::vector<TRulerLabel> Labels() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation FOrientation;
    double FScale = 1.0;
    int FStart = 0;
};

} // namespace tarvok
