#include "duplicateglobalparameteraction.h"

#include "navigatoritemactionsupport.h"

#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "params/userparametermime.h"

#include <QKeySequence>

DuplicateGlobalParameterAction::DuplicateGlobalParameterAction(TLDoc* doc, const QList<QString>& names, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Duplicate"), QStringLiteral("DuplicateGlobalParameters"), parent),
      doc_(doc),
      names_(names)
{
    setShortcut(QKeySequence(tr("Ctrl+D")));
    setEnabled(!tlnav::currentCanvasReadOnly());
}

void DuplicateGlobalParameterAction::onTriggered()
{
    GlobalParameterMgr* mgr = doc_ ? doc_->globalParameterManager() : nullptr;
    if (!mgr || names_.isEmpty())
        return;
    tlnav::runAsStep(doc_, tr("Duplicate User Parameters"), [this, mgr] {
        for (const QString& name : std::as_const(names_))
            if (mgr->getIsParameter(name))
                mgr->addFromMimeData(mgr->toMimeData({name}), mgr->getParameterGroupLocation(name));
    });
}

#include "moc_duplicateglobalparameteraction.cpp"
