/*
 * Duplicates the user parameters that still exist, then opens an editor on each copy. The copying
 * is one finished operation before the first editor appears, so cancelling an editor ends the
 * round of editing but does not remove the copies.
 */
#include "duplicateglobalparameteraction.h"

#include "navigatoritemactionsupport.h"

#include "operations/userparameterduplicateoperation.h"
#include "parameters/tldialogeditor.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

#include <QKeySequence>
#include <QPointer>

DuplicateGlobalParameterAction::DuplicateGlobalParameterAction(TLDoc* doc, const QList<QString>& names, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Duplicate"), QStringLiteral("DuplicateGlobalParameters"), parent),
      doc_(doc),
      names_(names)
{
    setShortcut(QKeySequence(tr("Ctrl+D"), QKeySequence::NativeText));
    updateState();
}

void DuplicateGlobalParameterAction::updateState()
{
    tlnav::applyReadOnlyRule(*this);
}

void DuplicateGlobalParameterAction::onTriggered()
{
    GlobalParameterMgr* manager = doc_ ? doc_->globalParameterManager() : nullptr;
    if (!manager)
        return;
    QList<QString> names;
    // Names that are no longer parameters are dropped at trigger time.
    for (const QString& name : std::as_const(names_))
        if (manager->getIsParameter(name))
            names.append(name);
    if (names.isEmpty())
        return;
    // A QPointer turns null if the operation is deleted while it executes, which is tested before
    // asking it for the new names.
    QPointer<UserParameterDuplicateOperation> op = new UserParameterDuplicateOperation(doc_, names, QString());
    op->setDescription(tr("Duplicate User Parameters"));
    op->execute(false);
    if (!op)
        return;
    const QStringList copies = op->addedNames();
    for (const QString& copy : copies) {
        // A new editor for each copy, so that the accepted state read below belongs to this copy
        // alone.
        TLDialogEditor editor(tlnav::mainParent());
        manager->editParameter(editor, copy);
        if (!editor.lastDialogAccepted())
            break;
    }
}

#include "moc_duplicateglobalparameteraction.cpp"
