// Base of every undoable step on a super document. A caller creates one on the heap, sets its
// description and calls execute(false); the super document's operation stack then owns it.
// A step holds a no-op flag, a flag the framework sets once the step has been carried out
// (so that redo can be told from the first do) and extra steps that it owns.
#pragma once

#include <QtCore/QByteArray>

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <vector>

class TLSuperDoc;

class TLSuperDocOperation : public QObject
{
    Q_OBJECT
public:
    explicit TLSuperDocOperation(TLSuperDoc& superDoc);
    ~TLSuperDocOperation() override;

    TLSuperDoc& superDoc() const { return superDoc_; }
    TLSuperDoc* getSuperDoc() const { return &superDoc_; }

    QString description() const { return description_; }
    void setDescription(const QString& description) { description_ = description; }
    // A picture of the step for the edit history (a pixmap written with a data stream); empty: the
    // history takes a picture of the canvas when the step is done.
    QByteArray screenshotBuffer() const { return screenshot_; }
    void setScreenshotBuffer(const QByteArray& picture) { screenshot_ = picture; }

    // Carries the step out on the stack, which owns it from here on (also when it fails: a step
    // that throws is rolled back, deleted and the exception passes on). `noWaitCursor` false asks
    // the delegate for the wait cursor while it runs.
    void execute(bool noWaitCursor = false);

    virtual void doOperation() = 0;
    virtual void undoOperation() = 0;
    // False: the step made its change while it was built; execute does not run it.
    virtual bool getAutoExecute() const { return true; }
    virtual bool isNoOp() const { return noOp_; }
    virtual bool shouldClearSubDocGuid() const { return true; }
    virtual bool affectsCacheState() const { return false; }

    void setNoOp(bool noOp) { noOp_ = noOp; }
    // Set by the framework once the step has been carried out: its next do is a redo.
    bool isRedo() const { return redo_; }

    // Extra steps: owned, done after the step's own change and undone before it, last first.
    void addExtraOperation(std::unique_ptr<TLSuperDocOperation> op);
    void doExtraOperations();
    void undoExtraOperations();
    bool extraOperationsAffectCacheState() const;
    bool hasExtraOperations() const { return !extras_.empty(); }
    int extraOperationCount() const { return int(extras_.size()); }

    // When the step was executed (for the history list).
    QDateTime executionTime() const { return time_; }

protected:
    // The operations this step is made of (a compound's parts, not its extras). The framework
    // marks them executed with the step, so that on redo they and their own extras run as redos.
    virtual std::vector<TLSuperDocOperation*> parts() const { return {}; }

private:
    friend class TLSuperDocOperationStack;
    void markExecuted();

    TLSuperDoc& superDoc_;
    QString description_;
    QByteArray screenshot_;
    bool noOp_ = false;
    bool redo_ = false;
    std::vector<std::unique_ptr<TLSuperDocOperation>> extras_;
    QDateTime time_;
};
