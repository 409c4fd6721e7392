// The toolbar's bookmark navigation: a box listing the current canvas's bookmarks; choosing one brings
// it into view.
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
