#include "translationrunner/savetempfilesaction.h"

SaveTempFilesAction::SaveTempFilesAction(QObject* parent) : QAction(tr("Sa&ve Temporary Files"), parent)
{
    setIconText(tr("Sa&ve Temporary"));
    setStatusTip(tr("Toggle deletion of temporary mapping files generated during translations"));
    setToolTip(statusTip());
    setShortcut(QKeySequence(tr("Ctrl+Shift+T")));
    setCheckable(true);
    setChecked(false);
}

SaveTempFilesAction::~SaveTempFilesAction() = default;

#include "moc_savetempfilesaction.cpp"
