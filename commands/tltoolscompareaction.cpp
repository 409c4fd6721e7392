/*
 * Offers file comparison in a long and a short form that share one command name, and passes the
 * request to the main window's diff manager.
 */
#include "commands/tltoolscompareaction.h"

#include "commands/tlcommandcontext.h"
#include "compare/tldiffmanager.h"
#include "mainwindow/tlmainwindow.h"
#include "resources/qzyvresicon.h"

#include <QKeySequence>

TLToolsCompareAction::TLToolsCompareAction(bool shortForm, QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kWorkspaceCompare),
                                  shortForm ? tr("Compare") : tr("Compar&e Files..."), QStringLiteral("FileCompare"),
                                  parent),
      IAddToToolBarAction(false)
{
    // Only the long form takes the key; Qt treats a shortcut held by two active actions as
    // ambiguous and triggers neither.
    if (!shortForm)
        setShortcut(QKeySequence(tr("Ctrl+Alt+C")));
    const QString tip = tr("Select existing workspace or custom transformer files for comparison");
    setToolTip(tip);
    setStatusTip(tip);
}

void TLToolsCompareAction::updateState()
{
    const bool visible = tlcommand::fullMenus();
    const TLMainWindow* window = tlcommand::mainWindowFor(this);
    setVisible(visible);
    setEnabled(visible && !(window && window->isTranslating()));
}

void TLToolsCompareAction::onTriggered()
{
    // Checked again at the moment of use, because a translation may have started since the last
    // update.
    updateState();
    if (!isEnabled())
        return;
    TLMainWindow* window = tlcommand::mainWindowFor(this);
    // Four empty optionals mean that no choice is made in advance here.
    if (TLDiffManager* diff = window ? window->diffManager() : nullptr)
        diff->openDiff(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

#include "moc_tltoolscompareaction.cpp"
