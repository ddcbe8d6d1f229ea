// A ruler in centimetres along the top or the left of a drawing window. Scale is the
// drawing's zoom; Start is the pixel of the page that sits at the ruler's first pixel.
#pragma once

#include <QWidget>

namespace tarvok {

class TRuler : public QWidget {
public:
    explicit TRuler(Qt::Orientation orientation, QWidget* parent = nullptr);

    double Scale() const { return FScale; }
    void SetScale(double v);
    int Start() const { return FStart; }
    void SetStart(int v);
    Qt::Orientation Orientation() const { return FOrientation; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation FOrientation;
    double FScale = 1.0;
    int FStart = 0;
};

} // namespace tarvok
