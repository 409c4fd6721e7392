// The panel of the main window's "Parameter Editor" dock. It follows the selection of the current canvas
// and shows the details item the factory makes for it; it owns Apply and Reset, tracks whether the shown
// view holds unapplied edits, applies valid edits on its own when the user moves elsewhere, reports
// invalid ones, and keeps a back/forward history of earlier selections.
#pragma once

#include "wsmodel/tldocappnotifier.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolBar;
class QZYVModifiedValidator;
class TLCanvas;
class TLNodeDetailsItem;
class TLSuperDocView;

namespace ui::param::model {
class ValidateFields;
}

class TLNodeDetailsDlg : public QWidget
{
    Q_OBJECT

public:
    // Follows the tab view's current canvas (none without a tab view).
    explicit TLNodeDetailsDlg(TLSuperDocView* view, QWidget* parent = nullptr);
    ~TLNodeDetailsDlg() override;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    // Whether the shown view holds unapplied edits.
    bool isEditing() const;
    // Settles unapplied edits: valid ones are applied, invalid ones reported and dropped; with
    // userMayStay the user may choose to stay instead, and false is returned then.
    bool endEdits(bool userMayStay);

    TLCanvas* canvas() const { return canvas_; }
    TLNodeDetailsItem* currentItem() const { return item_; }
    QPushButton* applyButton() const { return apply_; }
    QPushButton* resetButton() const { return reset_; }
    QAction* backAction() const { return back_; }
    QAction* forwardAction() const { return forward_; }
    QToolBar* toolBar() const { return toolBar_; }
    QLabel* messageLabel() const { return message_; }
    QStackedWidget* stack() const { return stack_; }
    const QList<unsigned long long>& currentEntry() const { return current_; }
    // Wide enough for the shown form to read whole: the stack lets the panel shrink below its form (it
    // ignores the form's width), the hint still tells the dock what the form needs.
    QSize sizeHint() const override;

public Q_SLOTS:
    void selectionChanged();
    void onApply();
    void onQueryModified();
    void onDiscardChanges();
    void updateDialogFromView();
    void onChangeMultiView();
    void onCanvasChanged(TLCanvas* canvas);
    void onObjModified(const TLDocAppNotifier::ModificationSet& modifications);
    void onObjRemoved(const QList<unsigned long long>& ids);
    void forward();
    void back();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void resetOnItemChange();
    void showNoDetails(const QString& text);
    void setSelectionId(const QList<unsigned long long>& ids);
    bool purgeInvalidItems(QList<unsigned long long>& ids) const;
    void setModified(bool modified);
    void resetToolBar();
    void applyNow();
    void refreshHistoryActions();
    // Leaves the view's widget and validator from the stack and the apply fields.
    void takeOutView();
    // One step of the history: off the `from` list, the current entry onto `to`.
    void navigate(QList<QList<unsigned long long>>& from, QList<QList<unsigned long long>>& to, QAction* action);

    QPointer<TLCanvas> canvas_;
    QStackedWidget* stack_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* reset_ = nullptr;
    QLabel* message_ = nullptr;
    TLNodeDetailsItem* item_ = nullptr;
    QZYVModifiedValidator* modified_ = nullptr;
    ui::param::model::ValidateFields* applyFields_ = nullptr;
    ui::param::model::ValidateFields* resetFields_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QAction* forward_ = nullptr;
    QAction* back_ = nullptr;
    QList<QList<unsigned long long>> backList_;
    QList<QList<unsigned long long>> forwardList_;
    QList<unsigned long long> current_;
    bool suppressed_ = false;
    bool rebuilding_ = false;
    bool navigating_ = false;
    bool readOnly_ = false;
    QPointer<QWidget> shownView_;
    QList<QMetaObject::Connection> canvasConnections_;
};
