// A titled group of mutually exclusive choices with an item index, -1 when nothing is chosen.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace ui {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(const QString& title, const QStringList& items = {}, QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    int count() const;
    int itemIndex() const;
    void setItemIndex(int index);
    QString itemText(int index) const;

signals:
    void itemIndexChanged(int index);

private:
    QButtonGroup buttons_;
};

}  // namespace ui
