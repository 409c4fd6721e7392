// The obstacles that the nodes of one layout run are pushed past: the visible top-level items standing
// in the way of placed objects (nodes; bookmarks and loops only when collapsed; never annotations,
// links or ports). A run places many nodes, each walking down a column of others, so the obstacles are
// gathered from the scene once per run, cell by cell as the walks reach them, each measured once; a
// node the run moves is measured again where it lands. Nothing but the run may move items while it
// lasts.
#pragma once

#include "canvas/tltoplevelgraphicsitem.h"

#include <QHash>
#include <QRectF>

#include <unordered_map>
#include <utility>
#include <vector>

class QGraphicsItem;
class TLDoc;
class TLGraphicsItem;
class TLGraphicsScene;

class TLLayoutObstacleIndex
{
public:
    TLLayoutObstacleIndex(TLGraphicsScene* scene, const TLDoc* doc);

    // Whether the object an item shows stands in the way of objects being placed.
    static bool isObstacleObject(const TLDoc* doc, const TLGraphicsItem* item);

    // The obstacles whose scene bounds meet rect, the item itself left out, topmost first. The list is
    // the index's own, good until its next question: a walk down a column asks hundreds of thousands.
    // Questions of one walk down a column (of one left and right and one item left out, the tops
    // only growing, nothing moved in between) pass over the obstacles beside the column and above
    // the rect once for the walk: each looks at the few still ahead of it.
    const std::vector<QGraphicsItem*>& obstaclesMeeting(const QRectF& rect, const QGraphicsItem* except);
    // Whether the shape of the k-th obstacle of the last answer meets rect (a node's is answered by
    // the boxes kept for it where they can).
    bool answerShapeMeets(std::size_t k, const QRectF& rect);
    // The run moved item: its bounds are measured again.
    void itemMoved(QGraphicsItem* item);

private:
    struct Obstacle
    {
        QGraphicsItem* item = nullptr;
        QRectF rect;
        // The rect's edges, compared at every question; an empty rect meets nothing, as QRectF has it.
        double left = 0, top = 0, right = 0, bottom = 0;
        std::pair<double, int> stacking;
        unsigned walked = 0;
        // A node's shape boxes, measured at the first shape question.
        TLTopLevelGraphicsItem::ShapeProbe probe;
        void setRect(const QRectF& r);
        bool meets(double l, double t, double r, double b) const { return left < r && l < right && top < b && t < bottom; }
    };
    // Cells a question looks in, and the blocks of cells the scene is asked about at once.
    static constexpr double kCellSize = 512;
    static constexpr int kBlockCells = 4;
    static quint64 key(int x, int y) { return (quint64(quint32(x)) << 32) | quint32(y); }
    static int cellOf(double v);
    // The cell's obstacles (indices into obstacles_), gathered from the scene with its block at the
    // first question.
    const std::vector<int>& cell(int x, int y);
    void gatherBlock(int bx, int by);
    int obstacleIndex(QGraphicsItem* item);
    // Files an obstacle under the gathered cells its bounds meet.
    void fileUnderGathered(int index);

    TLGraphicsScene* scene_;
    const TLDoc* doc_;
    std::vector<Obstacle> obstacles_;
    // Every item met so far, obstacle or not: an obstacle's index, -1 for one that is none.
    QHash<const QGraphicsItem*, int> known_;
    // Node-based, so that a question may hold on to the cells it looks in while gathering others.
    std::unordered_map<quint64, std::vector<int>> cells_;
    // The walk the questions make: the obstacles of the rows reached so far that stand in the
    // column below the last rect's top (each obstacle looked at once for the walk: `walked`).
    struct ColumnWalk
    {
        bool valid = false;
        double left = 0, right = 0, top = 0;
        const QGraphicsItem* except = nullptr;
        int lastRow = 0;
        std::vector<int> ahead;
    };
    ColumnWalk walk_;
    unsigned walkStamp_ = 0;
    // A question's working lists, kept between questions.
    std::vector<const std::vector<int>*> looked_;
    std::vector<int> met_;
    std::vector<QGraphicsItem*> result_;
};
