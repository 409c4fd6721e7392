/*
 * Puts a tool button with a menu of help topics wherever the action is added to a widget
 * container. createWidget makes the button and remembers it, and setToolButtonStyle acts on that
 * remembered button.
 */
#include "compare/tldiffhelpaction.h"

#include "resources/qzyvresourcemanager.h"
#include "widgets/qzyvhelpbuttoncontroller.h"

#include <QToolButton>

TLDiffHelpAction::TLDiffHelpAction(QObject* parent) : QWidgetAction(parent)
{
    setIcon(QZYVResourceManager::getResourceIcon(QStringLiteral(":/images/help.svg")));
    setText(tr("Help"));
    setObjectName(QStringLiteral("DiffHelp"));
    setToolTip(tr("Open Help"));
}

TLDiffHelpAction::~TLDiffHelpAction() = default;

QWidget* TLDiffHelpAction::createWidget(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    // Icon, text, tooltip and object name are copied once here; a later change to the action does
    // not reach the button.
    button->setIcon(icon());
    button->setIconSize(QSize(32, 32));
    button->setText(text());
    button->setToolTip(toolTip());
    button->setObjectName(objectName());
    button->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    button->setContentsMargins(0, 0, 0, 15);
    button->setPopupMode(QToolButton::InstantPopup);
    helpController_ = new QZYVHelpButtonController(button);
    // The first three questions lead to the same topic and differ only in their wording.
    helpController_->setHelpContexts(QZYVHelpButtonController::HelpEntries{
        {QStringLiteral("tl_compare_ws_essentials"), tr("How does Compare work?")},
        {QStringLiteral("tl_compare_ws_essentials"), tr("What do the highlight colors mean?")},
        {QStringLiteral("tl_compare_ws_essentials"), tr("What does \"Copy to Left\" do?")},
        {QStringLiteral("tl_compare_workspaces"), tr("Full Compare Workspace Help")},
        {QStringLiteral("tl_compare_ws_git_integration"), tr("Git Integration Help")},
    });
    button_ = button;
    return button;
}

void TLDiffHelpAction::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    // Before createWidget has run there is no button, and the style is dropped, not kept for
    // later.
    if (button_)
        button_->setToolButtonStyle(style);
}

#include "moc_tldiffhelpaction.cpp"
