// The contents of the "Filter Changes" dialog: a check list of component kinds and a component name.
// It turns the checked kinds into the component types the summary cards show and the text into the
// name they must match, and announces both (the name once the text has been still for 100 ms), with the
// number of active filters for the filter button's icon.
#pragma once

#include "compare/tldiffsummaryitem.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QTimer;
class QZYVLineEdit;
class QZYVSelectionWidget;

using TLDiffComponentTypes = std::vector<TLDiffSummaryItem::ComponentType>;

class TLDiffSummaryFilterWidget : public QWidget
{
    Q_OBJECT

public:
    // numSelectedFilters() when nothing is filtered out: eleven kinds and an empty name.
    static constexpr int kNumFilters = 12;

    explicit TLDiffSummaryFilterWidget(QWidget* parent);
    ~TLDiffSummaryFilterWidget() override;

    // The kind names offered for a context (all of them for any other value).
    static QStringList componentTypeNames(TLDiffSummaryItem::DiffContext context);
    static const QStringList& allComponentTypes();
    static const QStringList& mainDocComponentTypes();
    static const QStringList& subDocComponentTypes();

    TLDiffComponentTypes acceptedComponentTypes() const;
    QString acceptedComponentNames() const;
    void setDiffContext(TLDiffSummaryItem::DiffContext context);
    TLDiffSummaryItem::DiffContext diffContext() const { return diffContext_; }
    int numSelectedFilters() const;

    QZYVSelectionWidget* typeSelection() const { return typeSelection_; }
    QZYVLineEdit* nameEdit() const { return nameEdit_; }
    // The timer that waits for the name to be still (tests drive it through the timed-connection clock).
    QTimer* nameFilterTimer() const { return nameFilterTimer_; }

Q_SIGNALS:
    void componentTypeFilterChanged(TLDiffComponentTypes acceptedTypes);
    void componentNameFilterChanged(QString acceptedName);
    void numSelectedFiltersChanged(int numSelectedFilters);

private:
    void onNameFilterTimeout();

    QTimer* nameFilterTimer_ = nullptr;
    QZYVSelectionWidget* typeSelection_ = nullptr;
    QZYVLineEdit* nameEdit_ = nullptr;
    TLDiffSummaryItem::DiffContext diffContext_ = TLDiffSummaryItem::DiffContext(0);
};

Q_DECLARE_METATYPE(TLDiffComponentTypes)
