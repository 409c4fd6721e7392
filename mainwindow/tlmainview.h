// The central view of the main window: a stack whose first page is the main document tab view. A custom
// view (the comparison view) can be pushed over it and taken away again; while it shows, the main tab
// view is disconnected from the document controller.
#pragma once

#include <QWidget>

class QStackedWidget;
class TLSuperDoc;
class TLSuperDocView;

class TLMainView : public QWidget
{
    Q_OBJECT

public:
    TLMainView(TLSuperDoc* doc, QWidget* parent);
    ~TLMainView() override;

    TLSuperDocView* superDocView() const { return superDocView_; }
    // The main tab view's document.
    TLSuperDoc* superDoc() const;
    QStackedWidget* stack() const { return stack_; }

public Q_SLOTS:
    // Takes a custom view away and shows the main tab view, connected to the controller again.
    void onShowDefaultView();
    // Disconnects the main tab view and shows `view` (added to the stack) instead.
    void onShowCustomView(QWidget* view);

private:
    TLSuperDocView* superDocView_ = nullptr;
    QStackedWidget* stack_ = nullptr;
};
