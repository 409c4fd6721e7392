#include "actions/replacelinkwithtransformeraction.h"

#include "actions/linkactionsupport.h"
#include "operations/replacelinkwithtransformeroperation.h"
#include "resources/qzyvresicon.h"
#include "wsmodel/tlfeatlink.h"

ReplaceLinkWithTransformerAction::ReplaceLinkWithTransformerAction(TLCanvas* canvas, unsigned long long connectionId,
                                                                   QObject* parent)
    : TLCanvasAction(QString::fromLatin1(qzyvres::Icon::kTransformer), tr("Replace Link with AttributeManager"),
                     QStringLiteral("ReplaceLinkWithAttributeManager"), parent),
      connectionId_(connectionId)
{
    editTargets().setCanvas(canvas);
    editTargets().setIds({connectionId});
    setRequirements(0);
    finishSetup(linkactions::leadsIntoFeatureType(linkactions::featureLink(targets().document(), connectionId)));
}

void ReplaceLinkWithTransformerAction::onTriggered()
{
    // Looked up again: the connection may have gone since the menu was made.
    TLFeatLink* link = linkactions::featureLink(targets().document(), connectionId_);
    if (!link)
        return;
    TLCanvasActionTargets::execute(new ReplaceLinkWithTransformerOperation(targets().document(), link),
                                   tr("Replace Link with AttributeManager"));
}

#include "moc_replacelinkwithtransformeraction.cpp"
