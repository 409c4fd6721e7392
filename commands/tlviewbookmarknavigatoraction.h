// The toolbar's bookmark navigation: hosts the bookmark bar (previous, the list of bookmarks, next) of
// the document tab view as its toolbar widget. In the toolbar catalogue's View group, not on the
// default toolbar.
#pragma once

#include "commands/iaddtotoolbaraction.h"

#include <QPointer>
#include <QWidgetAction>

class QZYVBookmarkNavigator;
class TLSuperDocView;

class TLViewBookmarkNavigatorAction : public QWidgetAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    TLViewBookmarkNavigatorAction(TLSuperDocView* view, QWidget* parent);
    ~TLViewBookmarkNavigatorAction() override;

    QZYVBookmarkNavigator* navigator() const;

private:
    QPointer<QZYVBookmarkNavigator> navigator_;
};
