/*
 * Turns a choice of labels into one delete operation. onTriggered builds a label for each
 * transformer, makes the labels distinct, and maps the picked ones back through their list
 * positions to object ids. Nothing is deleted until the dialog is accepted and at least one valid
 * id remains.
 */
#include "commands/tltransformersremovetransformersaction.h"

#include "actions/tldeletequestions.h"
#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "document/rundialog.h"
#include "navigator/tlsuperdocview.h"
#include "operations/objectdeleteoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tltransformernode.h"

#include <QHash>

TLTransformersRemoveTransformersAction::TLTransformersRemoveTransformersAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Remove Transformers..."), QStringLiteral("TransformersRemoveTransformers"),
                                  parent)
{
    setToolTip(tr("Remove Transformers"));
    setStatusTip(tr("Remove multiple transformers"));
}

void TLTransformersRemoveTransformersAction::updateState()
{
    const TLCanvas* canvas = tlcommand::currentCanvasFor(this);
    const TLDoc* doc = canvas ? canvas->document() : nullptr;
    setEnabled(doc && !doc->transformerNodes().isEmpty() && !canvas->isReadOnly());
}

void TLTransformersRemoveTransformersAction::onTriggered()
{
    TLSuperDocView* view = tlcommand::superViewFor(this);
    TLDoc* doc = view ? view->activeDocument() : nullptr;
    if (!doc)
        return;
    const QList<TLTransformerNode*> transformers = doc->transformerNodes();
    if (transformers.isEmpty()) {
        tlcommand::showInformation(tr("No Transformers in document."));
        return;
    }
    QStringList plainLabels;
    // The two-argument arg fills both places in one pass, so a transformer name that itself
    // contains %2 stays as typed.
    for (const TLTransformerNode* node : transformers)
        plainLabels.append(QStringLiteral("%1 [%2]").arg(node->name(), node->transformerTypeName()));
    // Each entry stays bound to its own transformer, also when two share a label; the undo text names the
    // transformer by its plain label.
    const QStringList labels = tlcommand::uniqueLabels(plainLabels);
    // Positions are the link between the lists: entry i of labels, plainLabels and transformers
    // must describe the same node. Picking the third label gives index 2 and so the id of
    // transformers.at(2).
    QHash<QString, qsizetype> indexOfLabel;
    for (qsizetype i = 0; i < labels.size(); ++i)
        indexOfLabel.insert(labels.at(i), i);
    QList<QString> chosen;
    if (!RunMultiSelectDialog(tr("Remove Transformers"), labels, chosen, QString()))
        return;
    QList<unsigned long long> ids;
    for (const QString& label : std::as_const(chosen)) {
        const qsizetype index = indexOfLabel.value(label, -1);
        ids.append(index < 0 ? TLObject::INVALID_ID : transformers.at(index)->id());
    }
    // A label missing from the hash was given the invalid id above; such entries go before the
    // operation is built.
    ids.removeAll(TLObject::INVALID_ID);
    if (ids.isEmpty())
        return;
    auto* step = new ObjectDeleteOperation(doc, ids, true);
    TLDeleteQuestions::ask(*step);
    // With one label chosen and ids not empty, that label was found, so its index is valid for
    // plainLabels.
    step->setDescription(chosen.size() == 1
                             ? tr("Remove '%0'").arg(plainLabels.at(indexOfLabel.value(chosen.first())))
                             : tr("Remove Transformers"));
    step->execute(false);
}

#include "moc_tltransformersremovetransformersaction.cpp"
