#include "enabledisabledatasetaction.h"

#include "navigatoritemactionsupport.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlmaindoc.h"

EnableDisableDatasetAction::EnableDisableDatasetAction(TLMainDoc* doc, const QString& keyword, QObject* parent)
    : QZYVAbstractToggledAction(QStringLiteral("EnableDisableDataset"), parent),
      doc_(doc),
      keyword_(keyword)
{
    setCheckable(true);
    const bool enabled = doc && doc->datasetEnabled(keyword);
    const QString description = doc ? doc->keywordDescription(keyword, true, 50) : QString();
    setText(enabled ? tr("Disable '%0'").arg(description) : tr("Enable '%0'").arg(description));
    const bool reader = doc && doc->isReader(keyword);
    setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(
        !enabled ? qzyvres::Icon::kDatasetDisabled : reader ? qzyvres::Icon::kReader : qzyvres::Icon::kWriter)));
    setCheckedSilently(!enabled);
    setEnabled(doc && !tlnav::currentCanvasReadOnly());
}

void EnableDisableDatasetAction::onToggled(bool checked)
{
    if (!doc_ || !doc_->datasetMgr(keyword_) || tlnav::currentCanvasReadOnly())
        return;
    const bool enable = !checked;
    if (doc_->datasetEnabled(keyword_) == enable)
        return;
    const QString description = doc_->keywordDescription(keyword_, true, 50);
    const bool reader = doc_->isReader(keyword_);
    const QString title = enable ? (reader ? tr("Enable Reader '%0'") : tr("Enable Writer '%0'"))
                                 : (reader ? tr("Disable Reader '%0'") : tr("Disable Writer '%0'"));
    tlnav::runAsStep(doc_, title.arg(description), [this, enable] { doc_->setDatasetEnabled(keyword_, enable); });
}

#include "moc_enabledisabledatasetaction.cpp"
