/*
 * Sets the action's icon, text and tooltip and leaves its own trigger handler empty, as the work
 * belongs to whoever listens to triggered().
 */
#include "compare/tldiffresolvedaction.h"

TLDiffResolvedAction::TLDiffResolvedAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral(":/images/resolved.svg"), tr("Resolved"),
                                  QStringLiteral("DiffResolved"), parent)
{
    setToolTip(tr("Mark as Resolved and Exit"));
}

TLDiffResolvedAction::~TLDiffResolvedAction() = default;

void TLDiffResolvedAction::onTriggered()
{
    // The owning view connects triggered() to its confirmResolved signal.
}

#include "moc_tldiffresolvedaction.cpp"
