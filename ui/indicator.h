// A round lamp in one of three pure colours, showing the state of a link.
#pragma once

#include <QColor>
#include <QWidget>

namespace ui {

class Indicator : public QWidget {
    Q_OBJECT
public:
    enum class Colour { Red, Green, Yellow };
    explicit Indicator(QWidget* parent = nullptr);

    void setColour(Colour c);
    Colour colour() const { return colour_; }
    QColor qcolor() const;
    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Colour colour_ = Colour::Red;
};

}  // namespace ui
