// What a window shows: its visible widgets with their texts and places, and which of those texts do
// not fit the room their widget gives them (cut off, elided or out of sight). Written beside the
// window pictures so that a layout that cuts a text is caught without looking at the picture.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <vector>

class QWidget;

namespace ui {

struct InventoryItem {
    QString className;   // the widget's class; "QHeaderView" / "QTabBar" for one section or tab
    QString objectName;
    QString text;        // the text the widget shows (empty when it shows none)
    QRect geometry;      // in the window's coordinates
    bool clipped = false;
    int index = -1;      // the section or tab, for header sections and tab titles
};

// Every visible widget of the window (the window itself excluded), in creation order, followed by
// the sections of its visible table and tree headers and the titles of its tab bars.
std::vector<InventoryItem> widgetInventory(const QWidget& window);

// The inventory as a JSON document: {"window", "title", "geometry", "widgets": [...]}.
QByteArray inventoryJson(const QWidget& window);

}  // namespace ui
