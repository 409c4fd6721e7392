#include "enabledisabledatasetaction.h"

#include "navigatoritemactionsupport.h"

#include "app/tlapp.h"
#include "document/documentcontroller.h"
#include "document/warnreaderusedasschemasource.h"
#include "mainwindow/tlmainwindow.h"
#include "operations/datasetenableoperation.h"
#include "operations/tlenabledisableobjectoperation.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"

#include <QMenu>
#include <QSignalBlocker>

EnableDisableDatasetAction::EnableDisableDatasetAction(TLMainDoc* doc, const QString& keyword, QObject* parent)
    : QZYVAbstractToggledAction(QStringLiteral("EnableDisableDataset"), parent),
      doc_(doc),
      keyword_(keyword),
      objectId_(TLObject::INVALID_ID)
{
    finishSetup(parent);
}

EnableDisableDatasetAction::EnableDisableDatasetAction(TLMainDoc* doc, unsigned long long objectId, QObject* parent)
    : QZYVAbstractToggledAction(QStringLiteral("EnableDisableDataset"), parent),
      doc_(doc),
      objectId_(objectId)
{
    finishSetup(parent);
}

void EnableDisableDatasetAction::finishSetup(QObject* parent)
{
    updateState();
    if (qobject_cast<QMenu*>(parent)) {
        // A menu item says what it will do; a check mark beside it would only repeat that.
        {
            const QSignalBlocker blocker(this);
            setCheckable(false);
        }
        connect(this, &QAction::triggered, this, [this] { onToggled(true); });
    }
}

void EnableDisableDatasetAction::updateState()
{
    if (objectId_ != TLObject::INVALID_ID && doc_)
        if (const auto* node = dynamic_cast<const TLRecordNode*>(doc_->objectWithID(objectId_)))
            keyword_ = node->keyword();
    const bool exists = doc_ && doc_->datasetMgr(keyword_);
    const bool enabled = exists && doc_->datasetEnabled(keyword_);
    const bool reader = exists && doc_->isReader(keyword_);
    const QString description = exists ? doc_->keywordDescription(keyword_, true, 50) : QString();
    const QString text = (enabled ? tr("Disable '%0'") : tr("Enable '%0'")).replace(QLatin1String("%0"), description);
    setText(text);
    setToolTip(text);
    setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(
        !enabled ? qzyvres::Icon::kDatasetDisabled : reader ? qzyvres::Icon::kReader : qzyvres::Icon::kWriter)));
    if (isCheckable())
        setCheckedSilently(exists && !enabled);
    setEnabled(exists && !tlnav::currentCanvasReadOnly() && !doc_->isDataVirtualizationDataset(keyword_));
}

void EnableDisableDatasetAction::onToggled(bool)
{
    updateState();
    if (!isEnabled())
        return;
    const bool enabled = doc_->datasetEnabled(keyword_);
    const QString description = doc_->keywordDescription(keyword_, true, -1);
    QString text;
    if (doc_->isReader(keyword_)) {
        text = enabled ? tr("Disable Reader '%0'") : tr("Enable Reader '%0'");
        if (enabled) {
            const QHash<QString, QList<QString>> dependants =
                TLEnableDisableObjectOperation::featureTypesWhereReaderUsedAsSchemaSource(doc_, keyword_);
            QWidget* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
            if (!dependants.isEmpty()
                && warnReaderUsedAsSchemaSource(doc_, keyword_, dependants, true, window) == QMessageBox::No) {
                updateState();
                return;
            }
        }
    } else {
        text = enabled ? tr("Disable Writer '%0'") : tr("Enable Writer '%0'");
    }
    auto step = std::make_unique<DatasetEnableOperation>(doc_, keyword_, !enabled, true);
    step->setDescription(text.replace(QLatin1String("%0"), description));
    DocumentController::executeOperation(std::move(step));
    updateState();
}

#include "moc_enabledisabledatasetaction.cpp"
