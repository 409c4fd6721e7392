/*
 * Hands one named user parameter to its document's parameter manager for editing; only the
 * document pointer and the name are kept between triggers.
 */
#include "editfeaturetypesdefinitionaction.h"

#include "navigatoritemactionsupport.h"

#include "parameters/tldialogeditor.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

EditFeatureTypesDefinitionAction::EditFeatureTypesDefinitionAction(TLDoc* doc, const QString& name, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Edit Feature Types to Read Definition..."),
                                  QStringLiteral("EditFeatureTypesDefinitionAction"), parent),
      name_(name),
      doc_(doc)
{
    updateState();
}

void EditFeatureTypesDefinitionAction::updateState()
{
    tlnav::applyReadOnlyRule(*this);
}

void EditFeatureTypesDefinitionAction::onTriggered()
{
    // The manager is fetched at each trigger; a null document or a null manager ends the trigger
    // with no dialog.
    GlobalParameterMgr* parameters = doc_ ? doc_->getGlobalParameterMgr() : nullptr;
    if (!parameters)
        return;
    TLDialogEditor editor(tlnav::mainParent());
    parameters->editParameter(editor, name_);
}

#include "moc_editfeaturetypesdefinitionaction.cpp"
