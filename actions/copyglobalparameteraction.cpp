#include "copyglobalparameteraction.h"

#include "navigatoritemactionsupport.h"

#include "document/clipboardmgr.h"

#include <QKeySequence>

CopyGlobalParameterAction::CopyGlobalParameterAction(TLDoc* doc, const QList<QString>& names, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Copy"), QStringLiteral("CopyGlobalParameters"), parent),
      doc_(doc),
      names_(names)
{
    setEnabled(!tlnav::currentCanvasReadOnly());
}

void CopyGlobalParameterAction::onTriggered()
{
    if (doc_ && !names_.isEmpty())
        ClipboardMgr::copyUserParameters(doc_, names_);
}

#include "moc_copyglobalparameteraction.cpp"
