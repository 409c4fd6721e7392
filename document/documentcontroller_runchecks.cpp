// The checks before a run gathers its parameters: incomplete transformers and loops whose loop-back
// ports are not connected, with the question whether to run anyway.
#include "document/documentcontroller.h"

#include "document/documentcontroller_app.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlobjprops.h"
#include "wsmodel/tlparameterowner.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QObject>
#include <QStringList>

bool DocumentController::checkInvalidTransformers(const QList<TLParameterOwner*>& owners)
{
    TLSuperDoc* superDoc = document();
    if (!superDoc)
        return true;
    TLDoc* primary = superDoc->primaryDocument();
    GlobalParameterMgr* primaryManager = primary ? primary->globalParameterManager() : nullptr;

    QStringList documentNames;
    for (TLParameterOwner* owner : owners) {
        if (!owner || !owner->isOwnerEnabled() || dynamic_cast<TLLoopNode*>(owner))
            continue;
        auto* transformer = dynamic_cast<TLTransformerNode*>(owner);
        if (!transformer)
            continue;
        GlobalParameterMgr* manager = owner->parameterManager();
        TLDoc* doc = manager ? manager->ownerDocument() : owner->ownerDocument();
        // A custom transformer that nothing uses does not run.
        if (auto* sub = dynamic_cast<TLSubDoc*>(doc); sub && sub->instances().isEmpty())
            continue;
        if (transformer->validityState() != TLTransformerNode::Incomplete)
            continue;
        QString name;
        if ((manager && manager == primaryManager) || doc == primary) {
            name = QObject::tr("Main");
        } else if (doc) {
            // A custom transformer's document keeps its title as the document's own, not as a parameter.
            name = doc->getParameterValue(QStringLiteral("TITLE"), TLParameterOwner::kUnpackDecoded);
            if (name.isEmpty())
                name = doc->title();
        }
        if (!documentNames.contains(name))
            documentNames.append(name);
    }

    int loops = 0;
    for (TLDoc* doc : superDoc->documents())
        for (TLNode* node : doc->getNodes(TLObjProps::Loop))
            if (auto* loop = dynamic_cast<TLLoopNode*>(node); loop && loop->hasLoopbackConnectionError())
                ++loops;

    if (documentNames.isEmpty() && loops == 0)
        return true;

    QZYVRestoreCursor();
    QStringList escaped;
    for (const QString& name : std::as_const(documentNames))
        escaped.append(name.toHtmlEscaped());
    const QString where = QObject::tr("The transformers are in: %1. <br><br>").arg(escaped.join(QStringLiteral(", ")));
    const QString willNotRun = QObject::tr("Incomplete transformers will not run. The 'Incomplete Transformers' section "
                                           "in the Navigator shows which transformers are invalid.<br><br>");
    QString title;
    QString text;
    if (!documentNames.isEmpty() && loops > 0) {
        title = QObject::tr("Incomplete Transformers and Loops");
        text = QObject::tr("The loop ports are not connected and there are incomplete transformers. Empty loop ports "
                           "will prevent the loop block from running successfully.<br><br>")
               + where + willNotRun + QObject::tr("Do you want to continue and run the workspace?");
    } else if (!documentNames.isEmpty()) {
        title = QObject::tr("Incomplete Transformers");
        text = where + willNotRun
               + QObject::tr("Do you want to continue and run the workspace with the invalid transformer values?");
    } else {
        title = QObject::tr("Incomplete Loops");
        text = QObject::tr("The loop ports are not connected. Empty loop ports will prevent the loop block from "
                           "running successfully.<br><br>")
               + QObject::tr("Do you want to continue and run the workspace?");
    }
    bool checked = false;
    const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
        doccontroller::mainParent(), QMessageBox::Warning, title, title, text, QString(), QString(), QString(),
        QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 0, checked,
        {.buttonTexts = {{QMessageBox::Yes, QObject::tr("Run")}, {QMessageBox::No, QObject::tr("Cancel")}}});
    if (answer == QMessageBox::No)
        return false;
    QZYVSetCursorToWait();
    return true;
}
