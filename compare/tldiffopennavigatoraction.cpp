/*
 * A toggled action that switches the visibility of two registered widgets together and changes its
 * own icon to match the checked state.
 */
#include "compare/tldiffopennavigatoraction.h"

#include "resources/qzyvresourcemanager.h"

TLDiffOpenNavigatorAction::TLDiffOpenNavigatorAction(QObject* parent)
    : QZYVAbstractToggledAction(QStringLiteral(":/images/navigator_hidden.svg"), tr("Nav"),
                                QStringLiteral("DiffNavigator"), parent)
{
    setToolTip(tr("Open Navigators"));
}

TLDiffOpenNavigatorAction::~TLDiffOpenNavigatorAction() = default;

void TLDiffOpenNavigatorAction::setNavigators(QWidget* left, QWidget* right)
{
    // Only the pointers are stored here; visibility is set in onToggled, when the checked state
    // next changes.
    leftNavigator_ = left;
    rightNavigator_ = right;
}

void TLDiffOpenNavigatorAction::onToggled(bool checked)
{
    setIconKey(checked ? QStringLiteral(":/images/navigator_default.svg")
                       : QStringLiteral(":/images/navigator_hidden.svg"));
    // Either pointer may be null, and the widget on the other side is still switched.
    for (QWidget* navigator : {leftNavigator_.data(), rightNavigator_.data()})
        if (navigator)
            navigator->setVisible(checked);
}

#include "moc_tldiffopennavigatoraction.cpp"
