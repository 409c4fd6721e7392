/*
 * Offers the datasets of one side for deletion and removes the ticked ones. One flag selects
 * readers or writers for the texts, the enabled state and the run. The state check and the list
 * both ask canRemoveDataset(), so what enables the action is also what gets offered. The dialog
 * works with descriptions, which a hash turns back into the keywords the controller needs.
 */
#include "actions/tlremovedatasetaction.h"

#include "actions/tldatasetsidecommands.h"
#include "commands/tlcommandcontext.h"
#include "document/documentcontroller.h"
#include "document/rundialog.h"
#include "document/tlsuperdocscopedoperation.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QHash>

TLRemoveDatasetAction::TLRemoveDatasetAction(bool readerSide, QObject* parent)
    : QZYVAbstractTriggeredAction(readerSide ? tr("De&lete Readers...") : tr("De&lete Writers..."),
                                  readerSide ? QStringLiteral("ReadersRemoveReader") : QStringLiteral("WritersRemoveWriter"),
                                  parent),
      readerSide_(readerSide)
{
    setToolTip(readerSide ? tr("Delete Reader") : tr("Delete Writer"));
    setStatusTip(readerSide ? tr("Delete a reader") : tr("Delete a writer"));
}

void TLRemoveDatasetAction::updateState()
{
    const TLMainDoc* doc = tldatasetside::mainDocument();
    // One removable dataset is enough to enable the action; with no main document or no datasets
    // on the side this stays false.
    bool removable = false;
    if (doc)
        for (const QString& keyword : readerSide_ ? doc->readers() : doc->writers())
            removable = removable || doc->canRemoveDataset(keyword);
    setEnabled(removable && tldatasetside::editingAllowed(this));
}

void TLRemoveDatasetAction::onTriggered()
{
    TLMainDoc* doc = tldatasetside::mainDocument();
    DocumentController* controller = tlcommand::activeController();
    // The parent is tested too, because the scoped operation below is built on it.
    if (!doc || !doc->parent() || !controller)
        return;
    QList<QString> offered;
    QHash<QString, QString> keywordOf;
    for (const QString& keyword : readerSide_ ? doc->readers() : doc->writers()) {
        if (!doc->canRemoveDataset(keyword))
            continue;
        const QString description = doc->keywordDescription(keyword, true, -1);
        offered.append(description);
        keywordOf.insert(description, keyword);
    }
    const QString title = readerSide_ ? tr("Delete Readers") : tr("Delete Writers");
    QList<QString> chosen;
    if (!RunMultiSelectDialog(title, offered, chosen, QStringLiteral("tl_reorder_datasets")))
        return;
    QString text = title;
    // The count is of datasets offered, not ticked: with three offered and one ticked, the step
    // keeps the general title.
    if (offered.size() == 1)
        text = (readerSide_ ? tr("Delete Reader '%0'") : tr("Delete Writer '%0'")).arg(offered.first());
    // Opened after the dialog, so cancelling opens no scope; it lives until the function returns
    // and so spans every removal.
    TLSuperDocScopedOperation scope(text, doc, doc->parent());
    for (const QString& description : std::as_const(chosen))
        if (keywordOf.contains(description))
            controller->removeDataset(doc, keywordOf.value(description), false, true);
}

#include "moc_tlremovedatasetaction.cpp"
