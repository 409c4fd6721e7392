#include "renamedatasetaction.h"

#include "navigatoritemactionsupport.h"

#include "wsmodel/tlmaindoc.h"
#include "widgets/qzyvinteraction.h"
#include <QInputDialog>
#include <QLineEdit>

#include <QKeySequence>

RenameDatasetAction::RenameDatasetAction(TLMainDoc* doc, const QString& keyword, QObject* parent)
    : QZYVAbstractTriggeredAction(doc && doc->isReader(keyword) ? tr("&Rename Reader...") : tr("&Rename Writer..."), QStringLiteral("RenameDataset"), parent),
      doc_(doc),
      keyword_(keyword)
{
    setEnabled(doc && doc->canRenameDataset(keyword) && !tlnav::currentCanvasReadOnly());
}

void RenameDatasetAction::onTriggered()
{
    if (!doc_ || !doc_->canRenameDataset(keyword_))
        return;
    const QString old = doc_->keywordDataset(keyword_);
    QString name;
    if (QZYVInteraction::isTestMode()) {
        QZYVInteractionRecord request;
        request.kind = QStringLiteral("input");
        request.title = text().remove(QLatin1Char('&'));
        request.text = tr("Dataset:");
        request.defaultAnswer = old;
        name = QZYVInteraction::ask(request);
    } else {
        bool ok = false;
        name = QInputDialog::getText(nullptr, text().remove(QLatin1Char('&')), tr("Dataset:"), QLineEdit::Normal, old, &ok);
        if (!ok)
            return;
    }
    if (name.isEmpty() || name == old)
        return;
    const QString description = doc_->isReader(keyword_) ? tr("Rename Reader '%0'") : tr("Rename Writer '%0'");
    tlnav::runAsStep(doc_, description.arg(doc_->keywordDescription(keyword_, true, -1)),
                     [this, name] { doc_->setDatasetName(keyword_, name); });
}

#include "moc_renamedatasetaction.cpp"
