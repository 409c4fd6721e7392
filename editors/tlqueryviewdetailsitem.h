// The base of the details items whose editor view is a query view of the prompter library: it owns the
// view, hands out its validator, and reports every value or annotation change as an edit.
#pragma once

#include "editors/tlnodedetailsitem.h"

class QZYVQueryView;
class TLQueryViewValidator;

class TLQueryViewDetailsItem : public TLNodeDetailsItem
{
    Q_OBJECT

public:
    TLQueryViewDetailsItem(unsigned long long id, QWidget* parent);
    ~TLQueryViewDetailsItem() override;

    ui::param::model::Validator* validator() const override;
    QZYVQueryView* queryView() const { return view_; }

protected:
    // Called once by subclasses after they made the view.
    void setupView();

    QZYVQueryView* view_ = nullptr;
    TLQueryViewValidator* viewValidator_ = nullptr;
};
