// The tab bar of one side's documents in compare mode: a tab whose document was deleted, added or
// modified by the comparison is filled with that change's colour.
#pragma once

#include "compare/superdocumentdiff.h"
#include "widgets/qzyvtabbar.h"

class TLDiffTabBar : public QZYVTabBar
{
    Q_OBJECT

public:
    TLDiffTabBar(const ui::wksp::diff::SuperDocumentDiff& comparison, QWidget* parent);
    ~TLDiffTabBar() override;

    std::optional<QColor> getFillColour(int index) const override;
    std::optional<QColor> getTabTextColour(int index) const override;

private:
    // The change of the tab's document, 0 when it has none (1 deleted, 2 added, 3 modified).
    int tabChange(int index) const;

    const ui::wksp::diff::SuperDocumentDiff& comparison_;
};
