/*
 * Keeps radio buttons in one exclusive button group whose ids are the item indices, so checkedId
 * is the item index, or -1 with nothing checked.
 */
#include "ui/radio_group.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ui {

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent) : QGroupBox(title, parent) {
    new QVBoxLayout(this);
    buttons_.setExclusive(true);
    connect(&buttons_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // Only the button turned on emits, so changing the choice signals once.
        if (on) emit itemIndexChanged(id);
    });
    setItems(items);
}

void RadioGroup::setItems(const QStringList& items) {
    for (QAbstractButton* b : buttons_.buttons()) {
        buttons_.removeButton(b);
        delete b;
    }
    // New buttons start unchecked, so after setItems itemIndex reads -1 until a choice is made.
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        buttons_.addButton(b, i);
        layout()->addWidget(b);
    }
}

int RadioGroup::count() const { return static_cast<int>(buttons_.buttons().size()); }

int RadioGroup::itemIndex() const { return buttons_.checkedId(); }

void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton* b = buttons_.button(index)) {
        b->setChecked(true);
    } else if (QAbstractButton* c = buttons_.checkedButton()) {
        // An exclusive group will not uncheck its checked button, so exclusivity is lifted for a
        // moment. An index with no button, such as -1, therefore clears the choice.
        buttons_.setExclusive(false);
        c->setChecked(false);
        buttons_.setExclusive(true);
    }
}

QString RadioGroup::itemText(int index) const {
    QAbstractButton* b = buttons_.button(index);
    return b ? b->text() : QString();
}

}  // namespace ui
