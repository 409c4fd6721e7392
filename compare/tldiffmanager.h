// The one object that runs compare mode. The main window makes it and keeps it for its whole life.
// It owns the comparison loader, makes the comparison tab widget that the main window shows in place of
// its document tabs, shows a progress dialog while a comparison is computed, compares again after every
// document operation that can change the result, and ends compare mode; a three-way merge ends by
// saving the merge result and ending the process with an exit code (0 saved, 1 not saved).
#pragma once

#include "compare/tldiffcomponentfocuser.h"
#include "compare/tldiffloader.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QZYVProgressDialog;
class TLCanvas;
class TLDiffLabel;
class TLDiffTabWidget;
class TLDiffView;
class TLMainWindow;
class TLSuperDoc;
class TLSuperDocOperation;
class TLSuperDocView;

class TLDiffManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int recomparisonCount READ recomparisonCount)
    Q_PROPERTY(unsigned int comparisonCount READ comparisonCount)

public:
    // What the last comparison was asked for with.
    struct Request
    {
        QString firstPath;
        QString secondPath;
        std::optional<QString> firstTitle;
        std::optional<QString> secondTitle;
        std::optional<QString> basePath;
        std::optional<QString> baseTitle;
        std::optional<QString> mergeTarget;
        bool viaSelection = false; // through the file-selection dialog
    };

    // Where the running total of fresh comparisons is kept.
    static const QString kNumCompareSessionsKey;

    explicit TLDiffManager(TLMainWindow& mainWindow);
    ~TLDiffManager() override;

    // Ends a shown comparison and compares the files; three-way when a base is given.
    void compareDocuments(const QString& leftPath, const QString& rightPath, std::optional<QString> leftTitle = {},
                          std::optional<QString> rightTitle = {}, std::optional<QString> basePath = {},
                          std::optional<QString> baseTitle = {}, std::optional<QString> mergeTarget = {});
    // Lets the user choose the two files (prefilled with the paths given, else the last ones chosen) and
    // compares them; false when the dialog was cancelled.
    bool openDiff(std::optional<QString> leftPath = {}, std::optional<QString> rightPath = {},
                  std::optional<QString> leftTitle = {}, std::optional<QString> rightTitle = {});

    bool isActive() const;
    bool isThreeWayMerge() const;
    // Valid while active: the left super document of the current comparison tab (the loader's left one
    // while the merge target is saved).
    TLSuperDoc* currentSuperDoc() const;
    TLCanvas* currentCanvas() const;
    // Valid while active: the left document tab view of the current comparison tab.
    TLSuperDocView* currentSuperDocView() const;
    TLDiffView* currentView() const;
    TLDiffView* diffView(int index) const;
    // The comparison tab widget, or null.
    TLDiffTabWidget* tabWidget() const;
    // Whether the progress dialog shows.
    bool isLoadingDiff() const;
    // Whether a comparison was started and its result has not been handled yet.
    bool isComparing() const { return loader_.isComparing(); }

    // Asks "Exit Compare Mode?" while compare mode is active; true when the caller may go on.
    static bool showExitDiffWarning(const QString& informativeText);

    void enableAutoRecompare();
    void disableAutoRecompare();
    bool isAutoRecompareEnabled() const { return autoRecompare_; }
    // Compares the loaded documents again now, when active.
    void recompareDocuments();
    // From recompareDocuments until that comparison has finished.
    bool isRecomparing() const { return recomparing_; }
    // Ends a three-way merge: asks, saves, ends the event loop with 0 (saved) or 1 (not saved). False
    // when the user cancelled or the merge target could not be saved: the merge stays open.
    bool exitThreeWayMerge();
    void enableViewUpdates();
    void disableViewUpdates();
    const TLSuperDocOperation* lastOperation() const;
    // The component to focus in the summary after the next comparison.
    void setRecompareFocus(TLDoc* doc, const TLObjProps::PersistentID& id);
    void setRecompareFocus(const TLDoc& doc, const TLDiffSummaryItem& item);
    void clearRecompareFocus();
    // Focuses the remembered component in the first tab's summary, when possible.
    void focusView();
    // Discards the shown comparison (tabs and loaded documents), leaving the tab widget.
    void clearDiff();
    // Resets the loader only.
    void resetDiff();

    TLDiffLoader& loader() { return loader_; }
    const TLDiffLoader& loader() const { return loader_; }
    const std::optional<Request>& lastRequest() const { return lastRequest_; }
    int recomparisonCount() const { return recomparisonCount_; }
    unsigned int comparisonCount() const { return comparisonCount_; }
    QZYVProgressDialog* progressDialog() const { return progressDialog_.get(); }

public Q_SLOTS:
    void closeDiff();
    void onComparisonStarted(bool recomparing);
    void onComparisonFinished(bool success);
    void onOperationStarted();
    void onOperationFinished(bool recompare);

Q_SIGNALS:
    void diffComplete();
    void diffClosed();
    void showProgressDialog();
    void hideProgressDialog();

private:
    TLDiffTabWidget* getTabWidget();
    void configureTabWidget(TLDiffTabWidget& tabWidget);
    void startRecomparison();
    // Ends compare mode at once: views first, then the loader's documents and results.
    void closeNow();
    // The comparison shown, as the test record has it.
    void recordComparison(bool recomparison) const;

    TLMainWindow& mainWindow_;
    QPointer<TLDiffTabWidget> tabWidget_;
    TLDiffLoader loader_;
    bool active_ = false;
    bool recomparing_ = false;
    bool closedWhileRecomparing_ = false;
    bool savingMergeTarget_ = false;
    bool resolving_ = false;
    TLDiffComponentFocuser focuser_;
    std::unique_ptr<QZYVProgressDialog> progressDialog_;
    TLDiffLabel* progressLabel_ = nullptr;
    QString lastLeftPath_;
    QString lastRightPath_;
    unsigned int comparisonCount_ = 0;
    int recomparisonCount_ = 0;
    bool autoRecompare_ = true;
    std::optional<Request> lastRequest_;
};
