#include "ui/widget_inventory.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QToolButton>

namespace ui {

namespace {

QPoint origin(const QWidget& w, const QWidget& window) { return &w == &window ? QPoint() : w.mapTo(&window, QPoint()); }

// The part of a widget that its parents (up to the window) leave in sight, in the widget's own
// coordinates: a widget pushed past the edge of its group box or of the window shows only this.
QRect visibleRect(const QWidget& w, const QWidget& window) {
    QRect r(origin(w, window), w.size());
    for (const QWidget* p = w.parentWidget(); p && &w != &window; p = p->parentWidget()) {
        r &= QRect(origin(*p, window), p->size());
        if (p == &window) break;
    }
    return r.translated(-origin(w, window));
}

bool fits(const QSize& need, const QRect& room) { return need.width() <= room.width() && need.height() <= room.height(); }

bool labelClipped(const QLabel& label, const QRect& room) {
    if (label.text().isEmpty()) return false;
    if (!label.wordWrap()) return !fits(label.minimumSizeHint(), room);
    // A wrapped text needs its longest word on one line and all its lines in the height.
    return label.minimumSizeHint().width() > room.width() || label.heightForWidth(room.width()) > room.height();
}

int textWidth(const QWidget& w, const QString& text) {
    return QFontMetrics(w.font()).size(Qt::TextShowMnemonic, text).width();
}

// A push button needs its text, its margin and its frame; the style's usual minimum width of a
// button is a matter of looks, not of room.
bool pushButtonClipped(const QPushButton& b, const QRect& room) {
    if (b.text().isEmpty()) return false;
    const QStyle* s = b.style();
    int need = textWidth(b, b.text()) + s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &b) +
               2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &b);
    if (!b.icon().isNull()) need += b.iconSize().width() + 4;
    return need > room.width() || QFontMetrics(b.font()).height() > room.height();
}

bool buttonClipped(const QAbstractButton& b, const QRect& room) {
    if (b.text().isEmpty()) return false;
    if (auto* push = qobject_cast<const QPushButton*>(&b)) return pushButtonClipped(*push, room);
    if (auto* tool = qobject_cast<const QToolButton*>(&b); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly &&
                                                          !tool->icon().isNull())
        return false;
    return !fits(b.sizeHint(), room);
}

bool groupBoxClipped(const QGroupBox& g, const QRect& room) {
    if (g.title().isEmpty()) return false;
    QStyleOptionGroupBox opt;
    opt.initFrom(&g);
    opt.text = g.title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g.alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g.isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g.isFlat()) opt.features |= QStyleOptionFrame::Flat;
    QRect label = g.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &g);
    if (g.isCheckable()) label |= g.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, &g);
    // The style's label rectangle is as wide as the title; the title is cut where the box or the
    // window ends before it.
    label.setWidth(std::max(label.width(), textWidth(g, g.title())));
    return !room.contains(label);
}

QString shownText(const QWidget& w) {
    if (auto* l = qobject_cast<const QLabel*>(&w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(&w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(&w)) return g->title();
    if (auto* e = qobject_cast<const QLineEdit*>(&w)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(&w)) return c->currentText();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(&w)) return s->text();
    return {};
}

bool clipped(const QWidget& w, const QRect& room) {
    if (auto* l = qobject_cast<const QLabel*>(&w)) return labelClipped(*l, room);
    if (auto* b = qobject_cast<const QAbstractButton*>(&w)) return buttonClipped(*b, room);
    if (auto* g = qobject_cast<const QGroupBox*>(&w)) return groupBoxClipped(*g, room);
    return false;
}

// One item per section of a header: a section is clipped when its title is wider than the part of
// the section in sight. Column titles past the right edge are out of sight; row titles scroll with
// their rows and are checked only while in sight.
void addSections(const QHeaderView& h, const QWidget& window, std::vector<InventoryItem>& out) {
    const QAbstractItemModel* model = h.model();
    if (!model) return;
    const bool horizontal = h.orientation() == Qt::Horizontal;
    const int count = horizontal ? model->columnCount(h.rootIndex()) : model->rowCount(h.rootIndex());
    const QRect room = visibleRect(*h.viewport(), window).translated(h.viewport()->pos()) & visibleRect(h, window);
    const int margin = h.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &h);
    for (int visual = 0; visual < count; ++visual) {
        const int logical = h.logicalIndex(visual);
        if (logical < 0 || h.isSectionHidden(logical)) continue;
        const int pos = h.sectionViewportPosition(logical) + (horizontal ? h.viewport()->x() : h.viewport()->y());
        const int size = h.sectionSize(logical);
        const QRect section = horizontal ? QRect(pos, 0, size, h.height()) : QRect(0, pos, h.width(), size);
        if (!horizontal && !room.intersects(section)) continue;
        InventoryItem item;
        item.className = "QHeaderView";
        item.objectName = h.objectName();
        item.index = logical;
        item.text = model->headerData(logical, h.orientation(), Qt::DisplayRole).toString();
        item.geometry = section.translated(origin(h, window));
        if (!item.text.isEmpty()) {
            QFont font = h.font();
            const QVariant f = model->headerData(logical, h.orientation(), Qt::FontRole);
            if (f.canConvert<QFont>()) font = f.value<QFont>();
            int need = QFontMetrics(font).horizontalAdvance(item.text) + 2 * margin;
            if (h.isSortIndicatorShown() && h.sortIndicatorSection() == logical)
                need += h.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &h) + margin;
            item.clipped = (section & room).width() < need;
        }
        out.push_back(item);
    }
}

// One item per tab: a title is clipped when it is elided or when its tab lies, even partly, outside
// the bar or under the bar's scroll arrows.
void addTabs(const QTabBar& bar, const QWidget& window, std::vector<InventoryItem>& out) {
    const QRect room = visibleRect(bar, window);
    std::vector<QRect> arrows;
    for (const QToolButton* b : bar.findChildren<const QToolButton*>(Qt::FindDirectChildrenOnly))
        if (b->isVisibleTo(&bar)) arrows.push_back(b->geometry());
    const int space = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
    for (int i = 0; i < bar.count(); ++i) {
        if (!bar.isTabVisible(i)) continue;
        InventoryItem item;
        item.className = "QTabBar";
        item.objectName = bar.objectName();
        item.index = i;
        item.text = bar.tabText(i);
        const QRect tab = bar.tabRect(i);
        item.geometry = tab.translated(origin(bar, window));
        bool hidden = !room.contains(tab);
        for (const QRect& a : arrows) hidden = hidden || a.intersects(tab);
        int need = textWidth(bar, item.text) + space;
        if (!bar.tabIcon(i).isNull()) need += bar.iconSize().width() + 4;
        const bool vertical = bar.shape() == QTabBar::RoundedWest || bar.shape() == QTabBar::RoundedEast ||
                              bar.shape() == QTabBar::TriangularWest || bar.shape() == QTabBar::TriangularEast;
        item.clipped = hidden || (!item.text.isEmpty() && (vertical ? tab.height() : tab.width()) < need);
        out.push_back(item);
    }
}

QJsonObject rectJson(const QRect& r) {
    return QJsonObject{{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
}

}  // namespace

std::vector<InventoryItem> widgetInventory(const QWidget& window) {
    std::vector<InventoryItem> items;
    std::vector<const QHeaderView*> headers;
    std::vector<const QTabBar*> bars;
    for (const QWidget* w : window.findChildren<const QWidget*>()) {
        // Widgets of the window's own child windows (a borrowed tool window) belong to those windows.
        if (w->window() != &window || !w->isVisibleTo(&window)) continue;
        const QRect room = visibleRect(*w, window);
        InventoryItem item;
        item.className = w->metaObject()->className();
        item.objectName = w->objectName();
        item.text = shownText(*w);
        item.geometry = QRect(origin(*w, window), w->size());
        item.clipped = clipped(*w, room);
        items.push_back(item);
        if (auto* h = qobject_cast<const QHeaderView*>(w)) headers.push_back(h);
        if (auto* b = qobject_cast<const QTabBar*>(w)) bars.push_back(b);
    }
    for (const QHeaderView* h : headers) addSections(*h, window, items);
    for (const QTabBar* b : bars) addTabs(*b, window, items);
    return items;
}

QByteArray inventoryJson(const QWidget& window) {
    QJsonArray widgets;
    for (const InventoryItem& i : widgetInventory(window)) {
        QJsonObject o{{"class", i.className},
                      {"name", i.objectName},
                      {"text", i.text},
                      {"geometry", rectJson(i.geometry)},
                      {"clipped", i.clipped}};
        if (i.index >= 0) o.insert(i.className == "QTabBar" ? "tab" : "section", i.index);
        widgets.append(o);
    }
    const QJsonObject doc{{"window", window.objectName()},
                          {"title", window.windowTitle()},
                          {"geometry", rectJson(QRect(QPoint(), window.size()))},
                          {"widgets", widgets}};
    return QJsonDocument(doc).toJson(QJsonDocument::Indented);
}

}  // namespace ui
