// The Parameter Editor's item for a selection of connections (other than one feature connection): one
// connection panel per selected connection, one below the other, and the connection properties command.
// It edits nothing itself. A panel is made when its row is about to scroll into sight (and for the rows
// of the first screenful at once): before, the row holds a blank of the height the panel will take,
// measured on the first panel whose ends show as many lines, so that hundreds of selected connections
// do not have Qt measure hundreds of panels before the first one shows.
#pragma once

#include "editors/tlnodedetailsitem.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <vector>

class QGridLayout;
class QZYVLinkDetails;
class QZYVScrollArea;
class SetLinkPropertiesAction;
class TLCanvas;
class TLLink;

class TLLinkDetailsItem : public TLNodeDetailsItem
{
    Q_OBJECT

public:
    TLLinkDetailsItem(QList<unsigned long long>& ids, TLCanvas* canvas, QWidget* parent);
    ~TLLinkDetailsItem() override;

    QWidget* getViewWidget(bool readOnly) override;
    ui::param::model::Validator* validator() const override { return nullptr; }
    QList<QAction*> actions(bool readOnly) override;
    void applyChanges() override { }
    bool showApply() const override { return false; }
    void processModifications(bool hasUnappliedEdits, const Modifications& modifications, bool& reset) override;
    bool adjustItems(const QList<unsigned long long>& detailIds) override;

    // The panels made so far, in row order.
    QList<QZYVLinkDetails*> panels() const;
    // One row per shown connection, in order: its connection, and its panel (null while not made).
    int rowCount() const { return int(rows_.size()); }
    unsigned long long rowLinkId(int row) const { return rows_.at(std::size_t(row)).id; }
    QZYVLinkDetails* rowPanel(int row) const { return rows_.at(std::size_t(row)).panel; }
    // What the row shows in the scroll area: its panel, or the blank standing for it.
    QWidget* rowWidget(int row) const;
    QZYVScrollArea* scrollArea() const { return scroll_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row
    {
        unsigned long long id = 0;
        int lines = 1; // the lines of the taller end
        QZYVLinkDetails* panel = nullptr;
        QWidget* blank = nullptr;
    };
    // A row for the connection, below the others; none when the id names no connection.
    void addRow(unsigned long long id);
    TLLink* linkOf(unsigned long long id) const;
    void makePanel(Row& row);
    // Makes the panels of the rows in sight or about to be (half a view above and below).
    void makePanelsInSight();
    static int linesOf(const TLLink* link);

    QZYVScrollArea* scroll_ = nullptr;
    QWidget* inner_ = nullptr;
    std::vector<Row> rows_;
    // A made panel's height by the lines of its taller end, and the kinds whose height a panel laid out
    // in the view gave.
    QHash<int, int> heights_;
    QSet<int> measured_;
    // The height of the rows made at once, down from the top, until the first blank.
    int madeAtOnce_ = 0;
    bool blanks_ = false;
    bool makingPanels_ = false;
    QGridLayout* grid_ = nullptr;
    QPointer<TLCanvas> canvas_;
    QPointer<SetLinkPropertiesAction> properties_;
};
