// The comparison area that the main window shows in place of its document tabs while compare
// mode is on: one tab for a two-way comparison, three for a three-way merge (left against right,
// base against left, base against right), each a TLDiffView. The compare-mode manager hands it the
// loaded documents, titles and comparisons and asks it to build or refresh its tabs after every
// comparison; around a re-comparison it keeps the current tab and the current view's state.
#pragma once

#include "compare/superdocumentdiff.h"
#include "compare/tldiffviewstate.h"
#include "widgets/qzyvtabwidget.h"

#include <functional>
#include <optional>

class TLDiffView;
class TLSuperDoc;

class TLDiffTabWidget : public QZYVTabWidget
{
    Q_OBJECT

public:
    using SuperDocumentDiff = ui::wksp::diff::SuperDocumentDiff;

    // What the manager hands over: documents, titles and comparisons of the loader. The base
    // members are set together, and only in a three-way merge.
    struct Config
    {
        TLSuperDoc& leftSuperDoc;
        QString leftTitle;
        QString leftPropertyTitle;
        TLSuperDoc& rightSuperDoc;
        QString rightTitle;
        QString rightPropertyTitle;
        const SuperDocumentDiff& leftToRight;
        std::optional<std::reference_wrapper<TLSuperDoc>> baseSuperDoc;
        std::optional<QString> baseTitle;
        std::optional<QString> basePropertyTitle;
        const std::optional<SuperDocumentDiff>& baseToLeft;
        const std::optional<SuperDocumentDiff>& baseToRight;
        bool useDefaultTabTitle = false;
    };

    explicit TLDiffTabWidget(QWidget* parent);
    ~TLDiffTabWidget() override;

    // Replaces the configuration.
    void setConfig(const Config& config);
    void setConfig(TLSuperDoc& leftSuperDoc, TLSuperDoc& rightSuperDoc, const QString& leftTitle,
                   const QString& rightTitle, const QString& leftPropertyTitle, const QString& rightPropertyTitle,
                   const SuperDocumentDiff& leftToRight, std::optional<std::reference_wrapper<TLSuperDoc>> baseSuperDoc,
                   const std::optional<QString>& baseTitle, const std::optional<QString>& basePropertyTitle,
                   const std::optional<SuperDocumentDiff>& baseToLeft,
                   const std::optional<SuperDocumentDiff>& baseToRight, bool useDefaultTabTitle);
    const std::optional<Config>& config() const { return config_; }

    // Builds the tabs from the configuration, or rebuilds the views of existing tabs in place;
    // nothing without a configuration.
    void show();
    // Builds or refreshes the tab at index; the tab text is set only when the tab is new.
    void addView(TLSuperDoc& first, TLSuperDoc& second, const QString& firstTitle, const QString& secondTitle,
                 const QString& firstPropertyTitle, const QString& secondPropertyTitle,
                 const SuperDocumentDiff& comparison, bool leftReadOnly, bool threeWay, bool showResolved, int index,
                 bool useDefaultTabTitle);
    TLDiffView* addDiffView(TLSuperDoc& first, TLSuperDoc& second, const QString& firstTitle,
                            const QString& secondTitle, const QString& firstPropertyTitle,
                            const QString& secondPropertyTitle, const SuperDocumentDiff& comparison, bool leftReadOnly,
                            bool threeWay, bool showResolved, int index, bool useDefaultTabTitle);
    // Re-populates the view at index without touching its headers; null for an index out of range.
    TLDiffView* updateDiffView(TLSuperDoc& first, TLSuperDoc& second, const QString& firstPropertyTitle,
                               const QString& secondPropertyTitle, const SuperDocumentDiff& comparison,
                               bool leftReadOnly, bool threeWay, bool showResolved, int index);
    // Removes every tab, last first, and deletes its view.
    void deleteTabs();

    TLDiffView* currentView() const;
    TLDiffView* diffView(int tabIndex) const;

    void setActiveTabDuringRecompare();
    void restoreActiveTabDuringRecompare();
    // Saves the current view's state; exchangeSides swaps its left and right selections (the same
    // two files compared again with the sides exchanged).
    void saveViewState(bool exchangeSides);
    void restoreViewState();
    const std::optional<TLDiffViewState>& savedViewState() const { return savedViewState_; }

public Q_SLOTS:
    void onTabCloseRequested(int tabIndex);

Q_SIGNALS:
    void comparisonDocsChanged(const QString& beforePath, const QString& afterPath);
    void confirmResolved();

private:
    std::optional<int> tabToRestore_;
    std::optional<TLDiffViewState> savedViewState_;
    std::optional<Config> config_;
};
