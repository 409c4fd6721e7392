/*
 * Swaps pages in one stack: the document tab view stays in it throughout, and each switch to or
 * from a custom view also disconnects or reconnects that tab view.
 */
#include "mainwindow/tlmainview.h"

#include "navigator/tlsuperdocview.h"

#include <QStackedWidget>
#include <QVBoxLayout>

TLMainView::TLMainView(TLSuperDoc* doc, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);
    superDocView_ = new TLSuperDocView(doc, stack_);
    stack_->addWidget(superDocView_);
    setFocusProxy(superDocView_);
}

TLMainView::~TLMainView() = default;

TLSuperDoc* TLMainView::superDoc() const
{
    return superDocView_->GetDocument();
}

void TLMainView::onShowDefaultView()
{
    QWidget* current = stack_->currentWidget();
    // removeWidget does not delete the page: it is only hidden and remains a child of the stack.
    if (current && current != superDocView_)
        stack_->removeWidget(current);
    stack_->setCurrentWidget(superDocView_);
    superDocView_->connectDelegate(true);
}

void TLMainView::onShowCustomView(QWidget* view)
{
    // A null view changes nothing, so the tab view keeps its connection and its place in front.
    if (!view)
        return;
    superDocView_->connectDelegate(false);
    stack_->addWidget(view);
    stack_->setCurrentWidget(view);
}

#include "moc_tlmainview.cpp"
