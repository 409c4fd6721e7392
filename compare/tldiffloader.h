// Loads the documents of a comparison (two, or three with a common base) and compares them on a task of
// its own thread pool. It keeps the documents, their controllers and the results for as long as the
// comparison is shown, turns the end of every undoable operation on a compared document into a
// re-comparison request, re-compares on request and saves the merge target of a three-way merge.
//
// Threads: the task is the only work off the GUI thread. It reads and writes the documents and the
// result being built; the GUI thread touches them only in the completion step. A reset asked for while
// the task runs waits for that step. Results alternate between two slots, so that the views built on
// the previous result keep a live object until the views of the next one replace them.
#pragma once

#include "compare/superdocumentdiff.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <array>
#include <memory>
#include <optional>

class DocumentController;
class TLMainWindow;
class TLSuperDoc;
class TLSuperDocOperation;

namespace zqwutil {
class Document;
}

class TLDiffLoader : public QObject
{
    Q_OBJECT

public:
    using SuperDocumentDiff = ui::wksp::diff::SuperDocumentDiff;

    // What two paths are compared as.
    enum class Kind { None, Workspaces, CustomTransformers };

    explicit TLDiffLoader(TLMainWindow& mainWindow);
    ~TLDiffLoader() override;

    // Stores the titles and the merge target (absent values clear them) and compares the files.
    void compare(const QString& leftPath, const QString& rightPath, const std::optional<QString>& leftTitle,
                 const std::optional<QString>& rightTitle, const std::optional<QString>& basePath,
                 const std::optional<QString>& baseTitle, const std::optional<QString>& mergeTarget);
    // Drops results, controllers and documents (once the running task has ended, when one runs).
    void reset();
    // Destroys the task watcher.
    void resetFuture();

    TLSuperDoc* beforeSuperDoc() const;
    TLSuperDoc* afterSuperDoc() const;
    TLSuperDoc* baseSuperDoc() const;
    DocumentController* beforeController() const { return beforeController_.get(); }
    bool isThreeWayMerge() const { return baseDocument_ != nullptr; }

    QString beforeTitle() const;
    QString afterTitle() const;
    QString baseTitle() const;
    QString beforePropertyTitle() const;
    QString afterPropertyTitle() const;
    QString basePropertyTitle() const;
    QString beforePathName() const;
    QString afterPathName() const;
    QString basePathName() const;
    const std::optional<QString>& mergeTarget() const { return mergeTarget_; }

    // The left-to-right comparison; must exist.
    const SuperDocumentDiff& beforeAfterDiff() const;
    bool hasBeforeAfterDiff() const { return results().beforeAfter.has_value(); }
    const std::optional<SuperDocumentDiff>& baseBeforeDiff() const { return results().baseBefore; }
    const std::optional<SuperDocumentDiff>& baseAfterDiff() const { return results().baseAfter; }
    bool hasBaseComparisons() const;
    bool useDefaultTabTitle() const;

    // Saves the left document to the merge target (or to its own file); true when it was written.
    bool saveMergeTarget();
    // The operation of the current item of the left super document's operation stack.
    const TLSuperDocOperation* lastOperation() const;
    void disableAppNotifiers();
    void enableAppNotifiers();
    // Shows the reason of the last failure.
    void reportError();
    // Offers to open closed custom-transformer tabs (asked on the GUI thread; the task waits).
    void openClosedSubDocs();

    const QString& errorMessage() const { return errorMessage_; }
    // Where the time of the last comparison went, for measuring: reading the files, building the
    // comparison forms and results, and the moments (QDeadlineTimer::current) the task began
    // and ended and its completion step began.
    struct TaskTimes
    {
        qint64 taskStartedAt = 0;
        double loadMs = 0;
        double compareMs = 0;
        qint64 taskEndedAt = 0;
        qint64 completedAt = 0;
    };
    const TaskTimes& lastTaskTimes() const { return taskTimes_; }
    // From the start of a comparison until its completion step.
    bool isComparing() const { return comparing_; }

    // What the paths are compared as: workspaces when either ends with ".zqw", else custom
    // transformers when either ends with ".zqx" (letter case ignored).
    static Kind comparisonKind(const QString& leftPath, const QString& rightPath);
    // False for operations that only move or resize objects or move link bend points.
    static bool isRecomparisonSupported(const TLSuperDocOperation* operation);

public Q_SLOTS:
    void recompare();
    void onOperationEnded(const TLSuperDocOperation* operation);

Q_SIGNALS:
    void comparisonStarted(bool recomparing);
    void comparisonFinished(bool success);
    void showProgressDialog();
    void hideProgressDialog();
    void operationStarted();
    void operationFinished(bool recompare);
    void enableAutoRecompare();

private:
    struct Results
    {
        std::optional<SuperDocumentDiff> beforeAfter;
        std::optional<SuperDocumentDiff> baseBefore;
        std::optional<SuperDocumentDiff> baseAfter;
        void clear();
    };

    const Results& results() const { return slots_[current_]; }
    void compareImpl(const QString& leftPath, const QString& rightPath, const std::optional<QString>& basePath,
                     bool recomparing);
    void prepareSide(const QString& path, std::unique_ptr<DocumentController>& controller,
                     std::unique_ptr<zqwutil::Document>& document);
    // The comparison task, on a pool thread.
    void runTask(const QString& leftPath, const QString& rightPath, const std::optional<QString>& basePath);
    void buildResults(const QString& leftPath, const QString& rightPath, const std::optional<QString>& basePath);
    // Reads the sides whose documents do not hold their file yet, at the same time.
    void loadSides(const QString& leftPath, const QString& rightPath, const std::optional<QString>& basePath);
    void loadSide(const QString& path, zqwutil::Document& document);
    void onTaskFinished();
    void resetNow();

    TLMainWindow& mainWindow_;
    std::unique_ptr<DocumentController> beforeController_;
    std::unique_ptr<zqwutil::Document> beforeDocument_;
    std::unique_ptr<DocumentController> afterController_;
    std::unique_ptr<zqwutil::Document> afterDocument_;
    std::unique_ptr<DocumentController> baseController_;
    std::unique_ptr<zqwutil::Document> baseDocument_;
    std::array<Results, 2> slots_;
    int current_ = 0; // the slot the shown result is in
    int building_ = 0; // the slot the task fills
    std::unique_ptr<QFutureWatcher<void>> watcher_;
    std::optional<QThreadPool> pool_;
    QString errorMessage_;
    TaskTimes taskTimes_;
    std::optional<QString> leftTitle_;
    std::optional<QString> rightTitle_;
    std::optional<QString> baseTitle_;
    std::optional<QString> mergeTarget_;
    bool comparing_ = false;
    bool resetPending_ = false;
    bool freshLoad_ = false;
};
