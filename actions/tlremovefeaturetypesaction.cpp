/*
 * Lets the user pick feature types of one side by name and deletes the picked ones through a
 * single operation. The names come from a table of unique names to nodes, which is first thinned
 * of nodes in collapsed containers. The ticked names are then looked up in the same table to get
 * the object ids for the operation.
 */
#include "actions/tlremovefeaturetypesaction.h"

#include "actions/tldatasetsidecommands.h"
#include "actions/tldeletequestions.h"
#include "commands/tlcommandcontext.h"
#include "document/rundialog.h"
#include "operations/objectdeleteoperation.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"

#include <QStringList>

TLRemoveFeatureTypesAction::TLRemoveFeatureTypesAction(bool readerSide, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Delete Feature Types..."),
                                  readerSide ? QStringLiteral("ReadersRemoveFeatureTypes")
                                             : QStringLiteral("WritersRemoveFeatureTypes"),
                                  parent),
      readerSide_(readerSide)
{
    setToolTip(readerSide ? tr("Delete Reader Feature Types") : tr("Delete Writer Feature Types"));
    setStatusTip(readerSide ? tr("Delete multiple reader feature types") : tr("Delete multiple writer feature types"));
}

void TLRemoveFeatureTypesAction::updateState()
{
    const TLMainDoc* doc = tldatasetside::mainDocument();
    setEnabled(doc && (readerSide_ ? !doc->readers().isEmpty() : doc->hasWriters())
               && tldatasetside::editingAllowed(this));
}

void TLRemoveFeatureTypesAction::onTriggered()
{
    TLMainDoc* doc = tldatasetside::mainDocument();
    if (!doc)
        return;
    QHash<QString, TLRecordNode*> byName = tldatasetside::uniqueNameDict(doc, readerSide_);
    // Tested before the filter as well as after it, so that a side without feature types and one
    // whose feature types are all in collapsed bookmarks get different messages.
    if (byName.isEmpty()) {
        tlcommand::showError(tr("No feature types in document"));
        return;
    }
    // The loop has no increment of its own: erase() returns the entry after the removed one, and
    // advancing past it again would skip an entry.
    for (auto it = byName.begin(); it != byName.end();)
        it = it.value()->inCollapsedContainer() ? byName.erase(it) : std::next(it);
    if (byName.isEmpty()) {
        tlcommand::showError(tr("No features types to delete.  All features types are within collapsed bookmarks"));
        return;
    }
    QStringList names = byName.keys();
    // QHash returns its keys in no fixed order, so without sorting the list could change order
    // between runs.
    names.sort();
    const QString title = readerSide_ ? tr("Delete Reader Feature Types") : tr("Delete Writer Feature Types");
    QList<QString> chosen;
    if (!RunMultiSelectDialog(title, names, chosen, QStringLiteral("tl_ft_manage")))
        return;
    QList<unsigned long long> ids;
    // A name that is not in the table yields null and is left out of the deletion.
    for (const QString& name : std::as_const(chosen))
        if (const TLRecordNode* node = byName.value(name))
            ids.append(node->id());
    // An empty choice still runs the (empty) deletion; the stack keeps no step that changed nothing.
    auto* step = new ObjectDeleteOperation(doc, ids, true);
    // The questions are put while the step is still unexecuted, so this has to stay ahead of
    // execute().
    TLDeleteQuestions::ask(*step);
    step->setDescription(title);
    step->execute(false);
}

#include "moc_tlremovefeaturetypesaction.cpp"
