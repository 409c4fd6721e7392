// The Edit History panel: every step of the open workspace's operation stack with its glyphs, time and
// description, beside the screenshot of the canvas taken when the selected step was done. From its
// context menu (and its own shortcuts while it has the focus) the user jumps to any step, undoes and
// redoes, clears the history and gives a step a description of their own. The main window hands it
// the stack of the super document in view.
#pragma once

#include <QPointer>
#include <QWidget>

class QAction;
class QSplitter;
class QZYVLabel;
class TLEditRedoAction;
class TLEditUndoAction;
class TLSuperDocOperationStack;
class TLSuperDocOperationView;

class TLEditHistoryView : public QWidget
{
    Q_OBJECT

public:
    explicit TLEditHistoryView(QWidget* parent);
    ~TLEditHistoryView() override;

    TLSuperDocOperationStack* operationStack() const { return operationStack_; }
    TLSuperDocOperationView* operationView() const { return operationView_; }
    QZYVLabel* screenshotLabel() const { return screenshotLabel_; }
    QSplitter* splitter() const { return splitter_; }
    QAction* jumpToAction() const { return jumpToAction_; }
    TLEditUndoAction* undoAction() const { return undoAction_; }
    TLEditRedoAction* redoAction() const { return redoAction_; }
    QAction* clearAction() const { return clearAction_; }
    QAction* editDescriptionAction() const { return editDescriptionAction_; }
    QAction* resetDescriptionAction() const { return resetDescriptionAction_; }

public Q_SLOTS:
    // Left or right: the list above the screenshot; top or bottom: side by side.
    void onDockLocationChanged(Qt::DockWidgetArea area);
    // Shows the stack's history (nothing when it is the stack shown already).
    void setOperationStack(TLSuperDocOperationStack* operationStack);
    void updateActions();

protected:
    bool event(QEvent* event) override;

private:
    QPointer<TLSuperDocOperationStack> operationStack_;
    TLSuperDocOperationView* operationView_ = nullptr;
    QZYVLabel* screenshotLabel_;
    QSplitter* splitter_;
    QAction* jumpToAction_;
    TLEditUndoAction* undoAction_;
    TLEditRedoAction* redoAction_;
    QAction* clearAction_;
    QAction* editDescriptionAction_;
    QAction* resetDescriptionAction_;
};
