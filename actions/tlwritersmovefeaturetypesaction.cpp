/*
 * Moves feature types between writers by changing the keyword of their nodes. The trigger builds
 * readable labels for nodes and writers, keeps a hash from each label back to its object, and
 * describes the dialog in definition lines. The answer comes back as text, which moveAsAnswered()
 * resolves through those hashes before it opens one scoped operation for all the changes.
 */
#include "actions/tlwritersmovefeaturetypesaction.h"

#include "actions/tldatasetsidecommands.h"
#include "commands/tlcommandcontext.h"
#include "document/rundialog.h"
#include "document/tlsuperdocscopedoperation.h"
#include "navigator/tlsuperdocview.h"
#include "uicore/textutil.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"

namespace {

// An item of a definition-line list: quoted when it holds a separator of the line or of the list.
QString listItem(const QString& text)
{
    // A percent sign parts the items and a blank ends the list, so a label such as "Roads [Out]",
    // which contains a blank, must be quoted to stay one item.
    return ui::core::quotifyString(text, QStringLiteral(" \t,%"));
}

} // namespace

TLWritersMoveFeatureTypesAction::TLWritersMoveFeatureTypesAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Move Feature Types..."), QStringLiteral("WritersMoveFeatureTypes"), parent)
{
    setToolTip(tr("Move Writer Feature Types"));
    setStatusTip(tr("Move feature types between datasets"));
}

void TLWritersMoveFeatureTypesAction::updateState()
{
    const TLMainDoc* main = tldatasetside::mainDocument();
    const TLSuperDocView* view = tlcommand::superViewFor(this);
    // At least two writers are required, since with one there would be no other dataset to move
    // to.
    setEnabled(main && main->writers().size() >= 2 && !tldatasetside::featureTypes(main, false).isEmpty()
               && !(view && view->currentCanvasReadOnly()));
}

void TLWritersMoveFeatureTypesAction::moveAsAnswered(TLMainDoc& doc, const QHash<QString, TLRecordNode*>& nodeOfLabel,
                                                     const QHash<QString, QString>& keywordOfDescription,
                                                     const QHash<QString, QString>& answer)
{
    QList<TLRecordNode*> chosen;
    // The answer holds the ticked labels as one line. Each token must match the label as it was
    // before quoting, because that is the key of nodeOfLabel.
    for (const QString& item : ui::core::tokenizeLine(answer.value(QStringLiteral("featureTypes")), nullptr, false,
                                                      true, false)) {
        TLRecordNode* node = nodeOfLabel.value(item);
        // An unknown label gives null and is dropped, and a repeated one is taken once.
        if (node && !chosen.contains(node))
            chosen.append(node);
    }
    const QString target = keywordOfDescription.value(answer.value(QStringLiteral("keyword")));
    // Tested before the scope is opened, so an unknown dataset or an empty choice starts no
    // operation.
    if (target.isEmpty() || chosen.isEmpty() || !doc.parent())
        return;
    TLSuperDocScopedOperation scope(tr("Move Feature Types to Dataset"), &doc, doc.parent());
    // Nodes already on the target are left alone: with feature types of W1 and W2 chosen and W2 as
    // target, only those of W1 change.
    for (TLRecordNode* node : std::as_const(chosen))
        if (node->keyword() != target)
            doc.recordNodeMgr()->changeNodeKeyword(node, target);
}

void TLWritersMoveFeatureTypesAction::onTriggered()
{
    TLMainDoc* main = tldatasetside::mainDocument();
    if (!main)
        return;
    QHash<QString, TLRecordNode*> nodeOfLabel;
    QStringList featureTypeItems;
    for (TLRecordNode* node : tldatasetside::featureTypes(main, false)) {
        // The writer's description is part of the label so that feature types of the same name on
        // differently described writers get separate entries.
        const QString label = QStringLiteral("%1 [%2]").arg(node->name(), main->keywordDescription(node->keyword(), true, -1));
        nodeOfLabel.insert(label, node);
        // Only the dialog line gets the quoted form; the hash keeps the plain label for the lookup
        // afterwards.
        featureTypeItems.append(listItem(label));
    }
    QHash<QString, QString> keywordOfDescription;
    QStringList writerItems;
    for (const QString& keyword : main->writers()) {
        const QString description = main->keywordDescription(keyword, true, -1);
        keywordOfDescription.insert(description, keyword);
        writerItems.append(listItem(description));
    }
    // The names featureTypes and keyword in these lines are the keys moveAsAnswered() reads from
    // the answer, so both places must change together.
    const QList<QString> lines{
        QStringLiteral("GUI LISTBOX featureTypes ") + featureTypeItems.join(QLatin1Char('%')) + QLatin1Char(' ')
            + tr("Feature Types to Move:"),
        QStringLiteral("GUI CHOICE keyword ") + writerItems.join(QLatin1Char('%')) + QLatin1Char(' ')
            + tr("Dataset to Move to:")};
    QHash<QString, QString> answer;
    if (!RunDialog(tr("Move Feature Types"), {}, lines, answer, QStringLiteral("tl_ft_manage"), nullptr, nullptr))
        return;
    moveAsAnswered(*main, nodeOfLabel, keywordOfDescription, answer);
}

#include "moc_tlwritersmovefeaturetypesaction.cpp"
