/*
 * Holds the parts shared by items that edit through a query view: its lifetime, its validator and
 * the forwarding of its change signals.
 */
#include "editors/tlqueryviewdetailsitem.h"

#include "editors/tlqueryviewvalidator.h"
#include "prompter/qzyvqueryview.h"

#include <QWidget>

TLQueryViewDetailsItem::TLQueryViewDetailsItem(unsigned long long id, QWidget* parent)
    : TLNodeDetailsItem({id}, parent)
{
}

TLQueryViewDetailsItem::~TLQueryViewDetailsItem()
{
    // The pointer is not guarded, so nothing else may delete the view first. The validator is the
    // view's child and goes with it.
    delete view_;
}

ui::param::model::Validator* TLQueryViewDetailsItem::validator() const
{
    return view_ ? viewValidator_ : nullptr;
}

void TLQueryViewDetailsItem::setupView()
{
    if (!view_)
        return;
    view_->embedded = true;
    view_->setHorizontalScroll(Qt::ScrollBarAsNeeded);
    view_->conserveHorizontalSpace();
    // Made before the connections below: slots run in the order they were connected, so validity
    // is already up to date when viewModified goes out.
    viewValidator_ = new TLQueryViewValidator(view_);
    connect(view_, &QZYVQueryView::parameterChanged, this, &TLNodeDetailsItem::viewModified);
    connect(view_, &QZYVQueryView::parameterAnnotationChanged, this, &TLNodeDetailsItem::viewModified);
}

#include "moc_tlqueryviewdetailsitem.cpp"
