#include "assistant/tlaichatmediator.h"

#include "assistant/itrellanapi.h"
#include "assistantchat/qzyvaichatmanager.h"
#include "widgets/qzyvmessagebox.h"

#include <QTextDocument>
#include <QWidget>

using ui::ai::comm::ContextType;

namespace {

void warn(const char* format, const tlapi::Status& status)
{
    qWarning(format, status.message.toQString().toLocal8Bit().constData());
}

// Pushes the context of a canvas to the chat.
void updateAIContextForCanvas(const ITrellanAPI* api, const vxk::UString& canvasId,
                              const QZYVAIChatManager* chatManager,
                              std::optional<std::vector<unsigned long long>> contextIds)
{
    const bool canvasPresent = !canvasId.toQString().isEmpty();
    if (contextIds && !contextIds->empty()) {
        const auto count = api->countNetworkNodes(canvasId, *contextIds);
        chatManager->updateContext(count ? *count : 0, ContextType::AIContextObjects, canvasPresent);
        return;
    }
    const auto selection = api->hasSelection(canvasId);
    if (!selection || !*selection) {
        chatManager->updateContext(0, ContextType::NoContext, canvasPresent);
        return;
    }
    int n = 0;
    const auto expanded = api->getExpandedSelectionIds(canvasId);
    if (expanded) {
        const auto count = api->countNetworkNodes(canvasId, *expanded);
        n = count ? *count : 0;
    }
    chatManager->updateContext(n, ContextType::Selection, canvasPresent);
}

bool available(const ITrellanAPI* api)
{
    const auto result = api->isAIContextAvailable();
    return result && *result;
}

} // namespace

TLAIChatMediator::TLAIChatMediator(QZYVAIChatManager* chatManager, ITrellanAPI* api, QObject* parent)
    : QObject(parent), chatManager_(chatManager), api_(api)
{
    setupConnections();
}

TLAIChatMediator::~TLAIChatMediator()
{
    if (selectionDisconnect_)
        selectionDisconnect_();
    for (auto it = disconnects_.rbegin(); it != disconnects_.rend(); ++it)
        if (*it)
            (*it)();
    selectionDisconnect_ = nullptr;
    disconnects_.clear();
}

void TLAIChatMediator::setupConnections()
{
    connect(chatManager_, &QZYVAIChatManager::addAnnotationToCanvas, this, &TLAIChatMediator::onAddAnnotation);
    connect(chatManager_, &QZYVAIChatManager::addTransformer, this, &TLAIChatMediator::onAddTransformer);
    connect(chatManager_, &QZYVAIChatManager::addReaderWriter, this, &TLAIChatMediator::onAddReaderWriter);
    connect(chatManager_, &QZYVAIChatManager::contextObjectsHoverChanged, this,
            &TLAIChatMediator::onContextNumberHoverChanged);
    connect(chatManager_, &QZYVAIChatManager::deselectAllContextObjects, this,
            &TLAIChatMediator::onDeselectAllContextObjects);
    connect(chatManager_, &QZYVAIChatManager::clearCanvasSelection, this, &TLAIChatMediator::onClearCanvasSelection);
    connect(chatManager_, &QZYVAIChatManager::selectAllContextObjects, this,
            &TLAIChatMediator::onSelectAllContextObjects);
    connect(chatManager_, &QZYVAIChatManager::addToWorkspaceDescription, this,
            &TLAIChatMediator::onAddToWorkspaceDescription);
    connect(chatManager_, &QZYVAIChatManager::openAIOptionsRequested, this, &TLAIChatMediator::onOpenAIOptionsRequested);

    addConnection(api_->callWhenContextObjectsUpdated(
        [this](const vxk::UString& canvasId, const tlapi::IdList& ids) { handleContextObjectsUpdated(canvasId, ids); }));
    addConnection(api_->callWhenCanvasChanged([this](const vxk::UString& canvasId) { reconnectCanvasCallbacks(canvasId); }));
    if (const auto current = api_->getCurrentCanvasId())
        reconnectCanvasCallbacks(*current);
    connect(chatManager_, &QZYVAIChatManager::aiContextSettingChanged, this, &TLAIChatMediator::onAIContextSettingChanged);
    addConnection(api_->callWhenAIContextAvailabilityChanged([this](bool isAvailable) {
        chatManager_->setAIContextToggleState(isAvailable);
        updateCanvasContextConnection();
    }));
    onAIContextSettingChanged(available(api_));
}

void TLAIChatMediator::addConnection(tlapi::Result<tlapi::Disconnect> result)
{
    if (!result) {
        warn("TrellanAPI: Failed to register callback: %s", result.error());
        return;
    }
    disconnects_.push_back(std::move(*result));
}

std::optional<tlapi::IdList> TLAIChatMediator::contextIds(const vxk::UString& canvasId) const
{
    const auto ids = api_->getAIContextObjectIds(canvasId);
    if (!ids)
        return std::nullopt;
    return *ids;
}

void TLAIChatMediator::handleCanvasChanged(const vxk::UString& canvasId) const
{
    const bool canvasPresent = !canvasId.toQString().isEmpty();
    chatManager_->updateActionButtonState(canvasPresent);
    if (!canvasPresent || !available(api_)) {
        chatManager_->updateContext(std::nullopt, ContextType::NoContext, canvasPresent);
        return;
    }
    updateAIContextForCanvas(api_, canvasId, chatManager_, contextIds(canvasId));
}

void TLAIChatMediator::handleSelectionChanged() const
{
    const auto canvasId = api_->getCurrentCanvasId();
    if (!canvasId) {
        chatManager_->updateContext(std::nullopt, ContextType::NoContext, false);
        return;
    }
    if (!available(api_)) {
        chatManager_->updateContext(std::nullopt, ContextType::NoContext, true);
        return;
    }
    updateAIContextForCanvas(api_, *canvasId, chatManager_, contextIds(*canvasId));
}

void TLAIChatMediator::handleContextObjectsUpdated(const vxk::UString& canvasId,
                                                   const std::vector<unsigned long long>& ids) const
{
    if (!available(api_))
        return;
    if (!ids.empty())
        (void)api_->showAIChat(true);
    const auto current = api_->getCurrentCanvasId();
    if (current && *current == canvasId)
        updateAIContextForCanvas(api_, canvasId, chatManager_,
                                 ids.empty() ? std::nullopt : std::optional<std::vector<unsigned long long>>(ids));
}

void TLAIChatMediator::reconnectCanvasCallbacks(vxk::UString canvasId)
{
    if (selectionDisconnect_) {
        selectionDisconnect_();
        selectionDisconnect_ = nullptr;
    }
    if (!canvasId.toQString().isEmpty()) {
        auto result = api_->callWhenSelectionChanged(canvasId, [this](const vxk::UString&) { handleSelectionChanged(); });
        if (result)
            selectionDisconnect_ = std::move(*result);
    }
    handleCanvasChanged(canvasId);
}

void TLAIChatMediator::updateCanvasContextConnection() const
{
    const auto canvasId = api_->getCurrentCanvasId();
    if (!canvasId)
        return;
    if (!available(api_)) {
        chatManager_->updateContext(std::nullopt, ContextType::AIContextObjects, true);
        return;
    }
    updateAIContextForCanvas(api_, *canvasId, chatManager_, contextIds(*canvasId));
}

void TLAIChatMediator::onAddAnnotation(const QString& annotation) const
{
    const auto documentId = api_->getCurrentDocumentId();
    if (!documentId) {
        warn("TrellanAPI: Failed to get current document ID: %s", documentId.error());
        return;
    }
    const auto result = api_->addAnnotationToDocument(*documentId, vxk::UString::fromQString(annotation));
    if (!result)
        warn("TrellanAPI: Failed to add annotation: %s", result.error());
}

void TLAIChatMediator::onAddTransformer(const QString& transformer) const
{
    const auto documentId = api_->getCurrentDocumentId();
    if (!documentId) {
        warn("TrellanAPI: Failed to get current document ID: %s", documentId.error());
        return;
    }
    tlapi::IdList objects;
    if (const auto canvasId = api_->getCurrentCanvasId()) {
        const auto context = contextIds(*canvasId);
        if (context && !context->empty()) {
            objects = *context;
        } else if (context) {
            if (const auto selected = api_->getSelectedObjectIds(*canvasId))
                objects = *selected;
        }
    }
    QWidget* parentWidget = qobject_cast<QWidget*>(parent());
    (void)api_->addTransformerToDocument(
        *documentId, vxk::UString::fromQString(transformer), objects, tlapi::Placement::Right, false, true,
        [parentWidget](const vxk::UString& name) {
            bool checked = false;
            QZYVMessageBox::showMessageBox(
                parentWidget, QZYVMessageBox::Information, tr("Transformer Couldn't Be Added"),
                tr("Transformer couldn't be added"),
                tr("We couldn't add <b>%1</b>. This transformer may not exist or require additional setup. Try adding "
                   "the transformer through Quick Add.<br><br>If this problem continues, please contact support for "
                   "assistance.")
                    .arg(name.toQString().toHtmlEscaped()),
                QString(), QMessageBox::Ok, QMessageBox::Ok, 0, checked);
        });
}

void TLAIChatMediator::onAddReaderWriter(const QString& readerWriterShortName, bool isReader) const
{
    const auto result = api_->launchAddReaderWriterDialog(vxk::UString::fromQString(readerWriterShortName), isReader);
    if (!result)
        warn("TrellanAPI: Failed to launch add reader/writer dialog: %s", result.error());
}

std::optional<std::pair<vxk::UString, tlapi::IdList>> TLAIChatMediator::currentCanvasContext() const
{
    const auto canvasId = api_->getCurrentCanvasId();
    if (!canvasId) {
        warn("TrellanAPI: Failed to get current canvas ID: %s", canvasId.error());
        return std::nullopt;
    }
    const auto ids = contextIds(*canvasId);
    if (!ids)
        return std::nullopt;
    return std::make_pair(*canvasId, *ids);
}

void TLAIChatMediator::onContextNumberHoverChanged(bool hovered) const
{
    if (const auto context = currentCanvasContext())
        (void)api_->setAIContextObjectsHovered(context->first, context->second, hovered);
}

void TLAIChatMediator::onDeselectAllContextObjects() const
{
    if (const auto context = currentCanvasContext())
        (void)api_->deselectAIContextObjects(context->first, context->second);
}

void TLAIChatMediator::onSelectAllContextObjects() const
{
    if (const auto context = currentCanvasContext())
        (void)api_->selectObjects(context->first, context->second);
}

void TLAIChatMediator::onClearCanvasSelection() const
{
    const auto canvasId = api_->getCurrentCanvasId();
    if (!canvasId) {
        warn("TrellanAPI: Failed to get current canvas ID: %s", canvasId.error());
        return;
    }
    const auto result = api_->clearSelection(*canvasId);
    if (!result)
        warn("TrellanAPI: Failed to clear selection: %s", result.error());
}

void TLAIChatMediator::onAddToWorkspaceDescription(const QString& description) const
{
    const auto documentId = api_->getCurrentDocumentId();
    if (!documentId) {
        warn("TrellanAPI: Failed to get current document ID: %s", documentId.error());
        return;
    }
    const auto current = api_->getDocumentDescription(*documentId);
    if (!current) {
        warn("TrellanAPI: Failed to get document description: %s", current.error());
        return;
    }
    QString html;
    if (!description.isEmpty()) {
        // The assistant's Markdown may not carry HTML of its own into the description.
        QTextDocument document;
        document.setMarkdown(description, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub
                                                                            | QTextDocument::MarkdownNoHTML));
        html = document.toHtml();
    }
    QString text = current->toQString();
    if (!text.isEmpty() && !html.isEmpty())
        text += QStringLiteral("<br><b>%1</b><br>").arg(tr("**Added AI Summary**"));
    text += html;
    (void)api_->launchDocumentParameterEditor(*documentId, vxk::UString("DESCRIPTION"), vxk::UString::fromQString(text));
}

void TLAIChatMediator::onOpenAIOptionsRequested()
{
    const auto result = api_->launchOptionsDialog();
    if (!result)
        warn("TrellanAPI: Failed to launch options dialog: %s", result.error());
}

void TLAIChatMediator::onAIContextSettingChanged(bool enabled)
{
    if (const auto documentId = api_->getCurrentDocumentId()) {
        const auto result = api_->setAIContextEnabled(*documentId, enabled);
        if (!result)
            warn("TrellanAPI: Failed to set AI context enabled: %s", result.error());
    }
    updateCanvasContextConnection();
}

#include "moc_tlaichatmediator.cpp"
