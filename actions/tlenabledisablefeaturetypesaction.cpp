/*
 * Gathers the feature types of one side, readers or writers, and hands them to a dialog that
 * enables or disables them. The side is fixed at construction and decides the object name, the
 * texts and the list. The list is fetched anew for each state update and each run, so nothing is
 * cached between them.
 */
#include "actions/tlenabledisablefeaturetypesaction.h"

#include "actions/tldatasetsidecommands.h"
#include "document/rundialog.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"

TLEnableDisableFeatureTypesAction::TLEnableDisableFeatureTypesAction(bool readerSide, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Enable/Disable Feature Types..."),
                                  readerSide ? QStringLiteral("ReadersEnableDisableFeatureTypes")
                                             : QStringLiteral("WritersEnableDisableFeatureTypes"),
                                  parent),
      readerSide_(readerSide)
{
    setToolTip(readerSide ? tr("Enable/Disable Reader Feature Types") : tr("Enable/Disable Writer Feature Types"));
    setStatusTip(readerSide ? tr("Enable/Disable multiple reader feature types")
                            : tr("Enable/Disable multiple writer feature types"));
}

void TLEnableDisableFeatureTypesAction::updateState()
{
    const TLMainDoc* doc = tldatasetside::mainDocument();
    setEnabled(!tldatasetside::featureTypes(doc, readerSide_).isEmpty() && tldatasetside::editingAllowed(this));
}

void TLEnableDisableFeatureTypesAction::onTriggered()
{
    const TLMainDoc* doc = tldatasetside::mainDocument();
    if (!doc)
        return;
    // The dialog takes a list of TLNode pointers, and a QList of a derived pointer type does not
    // convert to one of the base type, so the elements are copied one by one.
    QList<TLNode*> nodes;
    for (TLRecordNode* node : tldatasetside::featureTypes(doc, readerSide_))
        nodes.append(node);
    NodeEnableDlg(readerSide_ ? tr("Enable/Disable Reader Feature Types") : tr("Enable/Disable Writer Feature Types"),
                  QStringLiteral("tl_ft_manage"), nodes);
}

#include "moc_tlenabledisablefeaturetypesaction.cpp"
