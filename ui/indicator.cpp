/*
 * Draws a fixed-size round lamp: setColour stores the colour and schedules a repaint, and
 * paintEvent fills the circle with qcolor.
 */
#include "ui/indicator.h"

#include <QPainter>

namespace ui {

Indicator::Indicator(QWidget* parent) : QWidget(parent) { setFixedSize(sizeHint()); }

void Indicator::setColour(Colour c) {
    colour_ = c;
    update();
}

QColor Indicator::qcolor() const {
    switch (colour_) {
    case Colour::Green: return QColor(0, 255, 0);
    case Colour::Yellow: return QColor(255, 255, 0);
    // Red leaves the switch, so Red and any other value get the red return below.
    case Colour::Red: break;
    }
    return QColor(255, 0, 0);
}

void Indicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(qcolor());
    p.drawEllipse(rect().adjusted(2, 2, -2, -2));
}

}  // namespace ui
