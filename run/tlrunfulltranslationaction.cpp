/*
 * Fixes the run type to Rerun with no document and no start identifiers, and hands a trigger
 * straight to the main window, past the object gathering and confirmations of runObjects.
 */
#include "run/tlrunfulltranslationaction.h"

#include "mainwindow/tlmainwindow.h"

TLRunFullTranslationAction::TLRunFullTranslationAction(TLMainWindow* window, QObject* parent)
    : TLRunAction(Rerun, nullptr, {}, MainMenu, window, parent)
{
    setToolTip(tr("Rerun entire workspace"));
    setIconText(tr("Rerun"));
    setStatusTip(tr("Rerun entire translation, clearing any caches before run"));
    setShortcut(QKeySequence::fromString(tr("Shift+F5"), QKeySequence::NativeText));
}

void TLRunFullTranslationAction::onTriggered()
{
    if (isEnabled() && mainWindow())
        mainWindow()->runWorkspaceTranslation(Rerun, {});
}

#include "moc_tlrunfulltranslationaction.cpp"
