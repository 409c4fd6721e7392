// Where the canvas's top-level items lie, filed in square cells of the scene, so that a view far
// out finds the few thousand items in view without walking the tens of thousands in the scene.
// Items whose place or bounds may have changed are only marked; they are filed again at the next
// look-up, with the area they cover then (their own bounds and those of their parts outside the
// component container, such as the selection highlight).
#pragma once

#include <QHash>
#include <QList>
#include <QRect>
#include <QRectF>

#include <unordered_map>
#include <vector>

class TLTopLevelGraphicsItem;

class TLTopLevelItemGrid
{
public:
    explicit TLTopLevelItemGrid(double cellSize = 1024);

    // An item joins (filed at the next look-up) or leaves.
    void insert(TLTopLevelGraphicsItem* item);
    void remove(TLTopLevelGraphicsItem* item);
    // Many leave at once: each cell they were filed in is swept once.
    void remove(const QList<TLTopLevelGraphicsItem*>& items);
    // The item may have moved or changed its bounds: filed again at the next look-up. The area it was
    // filed under when it turns stale now (null when it was stale already, or never filed).
    QRectF markStale(TLTopLevelGraphicsItem* item);
    bool contains(TLTopLevelGraphicsItem* item) const { return entries_.count(item) != 0; }
    // The scene area the item was last filed under (null until it is filed).
    QRectF filedRect(TLTopLevelGraphicsItem* item) const;
    // Every item whose filed area (grown by one unit) meets rect, each once, in no particular order.
    QList<TLTopLevelGraphicsItem*> itemsIn(const QRectF& rect);
    int size() const { return int(entries_.size()); }
    void clear();

    // The area an item covers: its scene bounds and those of its shown parts outside its component
    // container.
    static QRectF coveredArea(const TLTopLevelGraphicsItem* item);

private:
    struct Entry
    {
        TLTopLevelGraphicsItem* item = nullptr;
        QRectF area;
        QRect cells; // null while the item is not in any cell (stale, or without area)
        bool big = false;
        // Marked since it was last filed: listed in stale_.
        bool stale = false;
        unsigned seen = 0;
    };
    QRect cellsOf(const QRectF& area) const;
    static quint64 key(int x, int y) { return (quint64(quint32(x)) << 32) | quint32(y); }
    void unfile(Entry& entry);
    void file(Entry& entry, const QRectF& area);
    void fileStale();

    double cell_;
    unsigned stamp_ = 0;
    // The entries stay where they are while others come and go (the cells point at them), so that a
    // look-up reads the entries it meets without looking them up by item.
    std::unordered_map<TLTopLevelGraphicsItem*, Entry> entries_;
    QHash<quint64, QList<Entry*>> cells_;
    // Items spanning more cells than is worth filing: looked at by every look-up.
    QList<Entry*> big_;
    // The items marked since the last filing, each once while its entry stays (an item that left and
    // came back may be listed again: only the entries still marked are filed). A selection change of
    // thousands marks every item it changes, twice or more: a flag and a list cost far less than a set.
    std::vector<TLTopLevelGraphicsItem*> stale_;
};
