/*
 * Builds the bookmark bar for the given tab view and installs it as this action's default widget,
 * keeping a guarded pointer for navigator().
 */
#include "commands/tlviewbookmarknavigatoraction.h"

#include "navigator/qzyvbookmarknavigator.h"


TLViewBookmarkNavigatorAction::TLViewBookmarkNavigatorAction(TLSuperDocView* view, QWidget* parent)
    : QWidgetAction(parent), IAddToToolBarAction(false)
{
    setObjectName(QStringLiteral("ViewBookmarks"));
    setText(tr("Bookmark Navigation"));
    setIconText(tr("Bookmarks"));
    navigator_ = new QZYVBookmarkNavigator(view, parent);
    navigator_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The action takes ownership of its default widget. navigator() returns null once that widget
    // has been destroyed.
    setDefaultWidget(navigator_);
}

TLViewBookmarkNavigatorAction::~TLViewBookmarkNavigatorAction() = default;

QZYVBookmarkNavigator* TLViewBookmarkNavigatorAction::navigator() const
{
    return navigator_;
}

#include "moc_tlviewbookmarknavigatoraction.cpp"
