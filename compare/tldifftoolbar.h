// The vertical tool bars of the comparison views: the header bar between the two headers, the
// canvas bar between the two canvases (with the change count) and the summary bar between the two
// summaries.
#pragma once

#include "widgets/qzyvtoolbar.h"

class QLabel;

class TLDiffToolBar : public QZYVToolBar
{
    Q_OBJECT

public:
    enum Type { HeaderToolBar = 1, CanvasToolBar = 2, SummaryToolBar = 3 };

    TLDiffToolBar(Type type, QWidget* parent);
    ~TLDiffToolBar() override;

    Type type() const { return type_; }
    // An empty widget that pushes what follows to the bottom.
    void addSpacer();
    // The change-count label ("lblTotalChanges"), showing 0 of 0.
    void addTotalChanges();
    // Shows "shown/total" over "Changes"; needs addTotalChanges.
    void updateTotalChanges(int total, int shown);
    QLabel* totalChangesLabel() const { return totalChanges_; }

private:
    Type type_;
    QLabel* totalChanges_ = nullptr;
};
