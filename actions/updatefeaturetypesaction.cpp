/*
 * Updates the schemas of existing feature types from a dataset the user selects. It starts either
 * from given object identifiers or from a whole reader or writer side, in which case the user
 * picks from a list. The schema read gives results by feature type name, and these are matched to
 * the nodes by name. The nodes that remain are updated in one compound operation, so one undo
 * reverts them together.
 */
#include "actions/updatefeaturetypesaction.h"

#include "actions/tldatasetsidecommands.h"
#include "commands/tlcommandcontext.h"
#include "document/rundialog.h"
#include "document/tlreadschema.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/schemaupdateoperation.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <memory>

namespace {

QString updateFeatureTypesTitle(bool readerSide)
{
    return readerSide ? QCoreApplication::translate("QObject", "Update Reader Feature Types")
                      : QCoreApplication::translate("QObject", "Update Writer Feature Types");
}

} // namespace

UpdateFeatureTypesAction::UpdateFeatureTypesAction(const QList<unsigned long long>& featureTypes, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Update Feature Types..."), QStringLiteral("UpdateFeatureTypes"), parent),
      featureTypes_(featureTypes)
{
}

// The identifier list stays empty here, which makes the trigger offer the whole side for
// selection.
UpdateFeatureTypesAction::UpdateFeatureTypesAction(bool readerSide, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Update Feature Types..."), QStringLiteral("UpdateFeatureTypes"), parent),
      readerSide_(readerSide)
{
    setToolTip(readerSide ? tr("Update Reader Feature Types") : tr("Update Writer Feature Types"));
    setStatusTip(QString());
}

void UpdateFeatureTypesAction::updateState()
{
    setEnabled(!tldatasetside::featureTypes(tldatasetside::mainDocument(), readerSide_).isEmpty()
               && tldatasetside::editingAllowed(this));
}

void UpdateFeatureTypesAction::onTriggered()
{
    TLMainDoc* doc = tldatasetside::mainDocument();
    if (!doc || !doc->parent() || !doc->recordNodeMgr())
        return;
    QList<TLRecordNode*> kept;
    // Identifiers that do not lead to a record node are dropped by the cast.
    for (unsigned long long id : std::as_const(featureTypes_))
        if (auto* node = dynamic_cast<TLRecordNode*>(doc->objectWithID(id)))
            kept.append(node);
    // A single feature type determines the side by itself, so the prompt and the schema read below
    // address its own reader or writer.
    if (kept.size() == 1)
        readerSide_ = kept.first()->isSourceNode();
    // With several nodes the keyword of the first one is used; the prompt is the fallback when
    // there is none.
    QString keyword = kept.isEmpty() ? QString() : kept.first()->keyword();
    if (keyword.isEmpty())
        keyword = SelectKeywordPrompt(updateFeatureTypesTitle(readerSide_), readerSide_);
    if (keyword.isEmpty())
        return;
    QList<ui::cmd::SchemaResult> results;
    QString chosenFormat;
    QString chosenDataset;
    if (!TLReadSchema(doc, QString(), QString(), keyword, readerSide_,
                      QCoreApplication::translate("QObject", "Select Dataset to Update Feature Types From"),
                      QStringLiteral("tl_ft_update"), results, chosenFormat, chosenDataset, true, TLReadSchemaUpdate,
                      true))
        return;
    QHash<QString, ui::cmd::SchemaResult> byName;
    // A later result with the same name replaces the earlier one, so one schema is left per name.
    for (const ui::cmd::SchemaResult& result : std::as_const(results))
        byName.insert(result.featureTypeName, result);

    // Must be noted before the list is filled, because afterwards an empty selection could no
    // longer be told from a given one.
    const bool all = kept.isEmpty();
    if (all)
        kept = tldatasetside::featureTypes(doc, readerSide_);
    // Only nodes with a result of their name may stay, since the operations below take their
    // schema from this table.
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [&byName](const TLRecordNode* node) { return !byName.contains(node->name()); }),
               kept.end());
    if (kept.isEmpty()) {
        tlcommand::showInformation(
            QCoreApplication::translate("QObject", "No matching feature type(s) found in the selected dataset."));
        return;
    }
    if (all) {
        QList<QString> labels;
        QHash<QString, TLRecordNode*> byLabel;
        for (TLRecordNode* node : std::as_const(kept)) {
            // One entry per feature type: a label another feature type already shows is numbered.
            const QString base =
                QStringLiteral("%1 [%2]").arg(node->nameWithQualifier(), doc->keywordDescription(node->keyword(), true, -1));
            QString label = base;
            // Labels lead back to nodes, so they must differ. If two nodes both give "Roads
            // [Out]", the first keeps it and the second becomes "Roads [Out] (2)"; a third would
            // find 2 taken and get 3.
            for (int n = 2; byLabel.contains(label); ++n)
                label = QStringLiteral("%1 (%2)").arg(base).arg(n);
            labels.append(label);
            byLabel.insert(label, node);
        }
        // Starts as a copy of all labels, so the dialog is handed the full list as its initial
        // choice.
        QList<QString> chosen = labels;
        if (!RunMultiSelectDialog(QCoreApplication::translate("QObject", "Select Feature Types to Update"), labels, chosen,
                                  QString())
            || chosen.isEmpty())
            return;
        // The list is rebuilt from the chosen labels and so follows their order.
        kept.clear();
        for (const QString& label : std::as_const(chosen))
            if (TLRecordNode* node = byLabel.value(label))
                kept.append(node);
    }
    // The operation is held by a unique_ptr while it is being filled, so it is freed if composing
    // throws.
    auto step = std::make_unique<TLSuperDocCompoundOperation>(*doc->parent());
    for (TLRecordNode* node : std::as_const(kept))
        step->addOperation(new SchemaUpdateOperation(node, byName.value(node->name())));
    step->setDescription(tr("Update Feature Types"));
    // release() gives up ownership before the call, so the pointer here does not delete the step
    // after it has run.
    step.release()->execute(false);
}

#include "moc_updatefeaturetypesaction.cpp"
