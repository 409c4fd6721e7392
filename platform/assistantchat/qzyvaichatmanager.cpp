#include "qzyvaichatmanager.h"

#include "assistantchat/izyvairesourcerequestcallbacks.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvopenurl.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSslSocket>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

const QString QZYVAIChatManager::kServiceUrlKey = QStringLiteral("AIAssist/ServiceUrl");

namespace {

constexpr int kWelcomeTimeoutMs = 15000;

bool isLoopback(const QString& host)
{
    const QHostAddress address(host);
    return host == QLatin1String("localhost") || (!address.isNull() && address.isLoopback());
}

} // namespace

QZYVAIChatManager::QZYVAIChatManager(QObject* parent) : QObject(parent)
{
    status_ = tr("Sign in to use AI Assist.");
    replyTimer_ = new QTimer(this);
    replyTimer_->setSingleShot(true);
    connect(replyTimer_, &QTimer::timeout, this, &QZYVAIChatManager::onReplyTimeout);
}

QZYVAIChatManager::~QZYVAIChatManager()
{
    if (socket_)
        socket_->abort();
    // A panel no dock took over goes with the manager.
    if (panel_ && !panel_->parent())
        delete panel_;
}

QWidget* QZYVAIChatManager::topLevelWidget()
{
    if (panel_)
        return panel_;
    auto* panel = new QWidget();
    panel->setObjectName(QStringLiteral("AIChatPanel"));
    panel->setWindowTitle(tr("AI Assist"));
    auto* layout = new QVBoxLayout(panel);
    statusLabel_ = new QLabel(status_, panel);
    statusLabel_->setObjectName(QStringLiteral("AIChatStatus"));
    statusLabel_->setWordWrap(true);
    layout->addWidget(statusLabel_);
    retry_ = new QPushButton(tr("Retry"), panel);
    retry_->setObjectName(QStringLiteral("AIChatRetry"));
    retry_->setVisible(false);
    connect(retry_, &QPushButton::clicked, this, &QZYVAIChatManager::retry);
    layout->addWidget(retry_, 0, Qt::AlignLeft);
    transcriptView_ = new QTextBrowser(panel);
    transcriptView_->setObjectName(QStringLiteral("AIChatTranscript"));
    transcriptView_->setOpenLinks(false);
    connect(transcriptView_, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { QZYVOpenUrl(url); });
    layout->addWidget(transcriptView_, 1);

    contextBar_ = new QLabel(tr("No context"), panel);
    contextBar_->setObjectName(QStringLiteral("AIChatContextBar"));
    contextBar_->installEventFilter(this);
    layout->addWidget(contextBar_);
    contextToggle_ = new QCheckBox(tr("Use Workspace as Context"), panel);
    contextToggle_->setObjectName(QStringLiteral("AIChatContextToggle"));
    connect(contextToggle_, &QCheckBox::clicked, this, &QZYVAIChatManager::aiContextSettingChanged);
    // Only as wide as its box and text, which are what a click toggles.
    layout->addWidget(contextToggle_, 0, Qt::AlignLeft);

    auto* actions = new QHBoxLayout;
    const auto addAction = [&](const QString& name, const QString& text, void (QZYVAIChatManager::*signal)()) {
        auto* button = new QPushButton(text, panel);
        button->setObjectName(name);
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, signal);
        actions->addWidget(button);
        actionButtons_.append(button);
    };
    addAction(QStringLiteral("AIChatSelectContext"), tr("Select Context"), &QZYVAIChatManager::selectAllContextObjects);
    addAction(QStringLiteral("AIChatDeselectContext"), tr("Clear Context"), &QZYVAIChatManager::deselectAllContextObjects);
    addAction(QStringLiteral("AIChatClearSelection"), tr("Clear Selection"), &QZYVAIChatManager::clearCanvasSelection);
    auto* options = new QPushButton(tr("Options"), panel);
    options->setObjectName(QStringLiteral("AIChatOptions"));
    connect(options, &QPushButton::clicked, this, &QZYVAIChatManager::openAIOptionsRequested);
    actions->addWidget(options);
    layout->addLayout(actions);

    auto* row = new QHBoxLayout;
    input_ = new QLineEdit(panel);
    input_->setObjectName(QStringLiteral("AIChatInput"));
    input_->setPlaceholderText(tr("Ask the assistant"));
    send_ = new QPushButton(tr("Send"), panel);
    send_->setObjectName(QStringLiteral("AIChatSend"));
    const auto submit = [this] {
        if (input_ && sendMessage(input_->text()))
            input_->clear();
    };
    connect(input_, &QLineEdit::returnPressed, this, submit);
    connect(send_, &QPushButton::clicked, this, submit);
    row->addWidget(input_, 1);
    row->addWidget(send_);
    layout->addLayout(row);
    panel_ = panel;
    refreshInput();
    return panel_;
}

bool QZYVAIChatManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == contextBar_ && (event->type() == QEvent::Enter || event->type() == QEvent::Leave))
        Q_EMIT contextObjectsHoverChanged(event->type() == QEvent::Enter);
    return QObject::eventFilter(watched, event);
}

void QZYVAIChatManager::setStatus(const QString& status)
{
    status_ = status;
    if (statusLabel_) {
        statusLabel_->setText(status);
        statusLabel_->setVisible(!status.isEmpty());
    }
    refreshInput();
    Q_EMIT statusChanged(status);
}

void QZYVAIChatManager::refreshInput() const
{
    if (input_)
        input_->setEnabled(welcomed_);
    if (send_)
        send_->setEnabled(welcomed_);
}

void QZYVAIChatManager::disconnectFromService(const QString& why)
{
    if (socket_) {
        socket_->disconnect(this);
        socket_->abort();
        socket_->deleteLater();
        socket_ = nullptr;
    }
    buffer_.clear();
    discardingLine_ = false;
    welcomed_ = false;
    awaitingAnswer_ = false;
    replyTimer_->stop();
    resendAfterWelcome_.clear();
    if (retry_)
        retry_->setVisible(false);
    setStatus(why);
}

void QZYVAIChatManager::reconnect()
{
    disconnectFromService(tr("Connecting to the assistant…"));
    const QByteArray token = tokenProvider_ ? tokenProvider_() : QByteArray();
    if (token.isEmpty()) {
        setStatus(tr("Sign in to use AI Assist."));
        return;
    }
    const QString setting = ui::core::SettingsManager::getSettingString(kServiceUrlKey, QString());
    const QUrl url(setting, QUrl::StrictMode);
    if (setting.isEmpty()) {
        setStatus(tr("No assistant service is set up (the setting AIAssist/ServiceUrl)."));
        return;
    }
    const bool secure = url.scheme() == QLatin1String("https");
    if (!url.isValid() || url.host().isEmpty() || url.port() <= 0
        || !(secure || (url.scheme() == QLatin1String("http") && isLoopback(url.host())))) {
        setStatus(tr("The assistant service %1 is not allowed: only https, or http on this computer.")
                      .arg(url.toDisplayString(QUrl::RemoveUserInfo)));
        return;
    }
    socket_ = new QSslSocket(this);
    connect(socket_, &QSslSocket::readyRead, this, &QZYVAIChatManager::onReadyRead);
    connect(socket_, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (socket_)
            fail(tr("The assistant service cannot be reached: %1").arg(socket_->errorString()));
    });
    connect(socket_, &QAbstractSocket::disconnected, this, [this] {
        if (socket_ && welcomed_)
            fail(tr("The assistant service closed the connection."));
    });
    const auto hello = [this, token] {
        send(QJsonObject{{QStringLiteral("type"), QStringLiteral("hello")},
                         {QStringLiteral("token"), QString::fromLatin1(token)},
                         {QStringLiteral("client"), QStringLiteral("zyvtrellan")}});
    };
    // A service that takes the connection but never answers the introduction is given up.
    QTimer::singleShot(kWelcomeTimeoutMs, socket_, [this] {
        if (socket_ && !welcomed_)
            fail(tr("The assistant service did not answer."));
    });
    if (secure) {
        // Certificates are verified (the socket's default); a failed check is a failed connection.
        connect(socket_, &QSslSocket::encrypted, this, hello);
        socket_->connectToHostEncrypted(url.host(), quint16(url.port()));
    } else {
        connect(socket_, &QAbstractSocket::connected, this, hello);
        socket_->connectToHost(url.host(), quint16(url.port()));
    }
}

void QZYVAIChatManager::fail(const QString& why)
{
    disconnectFromService(why);
    // The user may try again: a connection that broke, or an answer that did not come.
    if (retry_ && tokenProvider_ && !tokenProvider_().isEmpty())
        retry_->setVisible(true);
}

void QZYVAIChatManager::retry()
{
    const QString unanswered = lastMessage_;
    reconnect();
    if (socket_)
        resendAfterWelcome_ = unanswered;
}

void QZYVAIChatManager::setAwaitingAnswer(bool awaiting)
{
    awaitingAnswer_ = awaiting;
    if (awaiting) {
        const int seconds = ui::core::SettingsManager::getSettingString(QStringLiteral("AIAssist/ReplyTimeout"), QString()).toInt();
        replyTimer_->start(seconds > 0 ? std::min(seconds, 3600) * 1000 : kDefaultReplyTimeoutMs);
        if (statusLabel_ && welcomed_) {
            statusLabel_->setText(tr("The assistant is answering…"));
            statusLabel_->setVisible(true);
        }
    } else {
        replyTimer_->stop();
        if (statusLabel_ && welcomed_) {
            statusLabel_->setText(status_);
            statusLabel_->setVisible(!status_.isEmpty());
        }
    }
}

void QZYVAIChatManager::onReplyTimeout()
{
    if (!awaitingAnswer_)
        return;
    appendTranscript(QStringLiteral("*%1*").arg(tr("No answer came from the assistant.")));
    // What is left of the answer can no longer be told from what comes next: the connection is dropped,
    // and Retry asks again on a new one.
    fail(tr("The assistant did not answer in time."));
}

void QZYVAIChatManager::skipInvalidLine()
{
    qWarning("The assistant service sent a line that is not a message; skipped");
    appendTranscript(QStringLiteral("*%1*").arg(tr("The assistant service sent an invalid message; it was skipped.")));
}

void QZYVAIChatManager::send(const QJsonObject& message)
{
    if (socket_)
        socket_->write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
}

bool QZYVAIChatManager::sendMessage(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!welcomed_ || trimmed.isEmpty())
        return false;
    appendTranscript(QStringLiteral("**%1:** %2").arg(tr("You"), trimmed));
    lastMessage_ = trimmed;
    setAwaitingAnswer(true);
    send(QJsonObject{{QStringLiteral("type"), QStringLiteral("message")}, {QStringLiteral("text"), trimmed}});
    return true;
}

void QZYVAIChatManager::appendTranscript(const QString& markdown)
{
    transcript_.append(markdown);
    if (transcriptView_)
        transcriptView_->document()->setMarkdown(transcript_.join(QStringLiteral("\n\n")),
                                                 QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub
                                                                                 | QTextDocument::MarkdownNoHTML));
    if (transcriptView_) {
        // The newest reply is the one to read.
        transcriptView_->moveCursor(QTextCursor::End);
        transcriptView_->ensureCursorVisible();
        if (QScrollBar* bar = transcriptView_->verticalScrollBar())
            bar->setValue(bar->maximum());
    }
    Q_EMIT transcriptChanged();
}

void QZYVAIChatManager::onReadyRead()
{
    if (!socket_)
        return;
    buffer_ += socket_->readAll();
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n');
        if (discardingLine_) {
            if (end < 0) {
                buffer_.clear();
                return;
            }
            buffer_.remove(0, end + 1);
            discardingLine_ = false;
            continue;
        }
        if (end < 0) {
            if (buffer_.size() > kMaxLineBytes) {
                // Too long to be a message: dropped as it comes, up to its line feed.
                buffer_.clear();
                if (!welcomed_) {
                    fail(tr("The assistant service sent an invalid message."));
                    return;
                }
                discardingLine_ = true;
                skipInvalidLine();
            }
            return;
        }
        const QByteArray line = buffer_.left(end);
        buffer_.remove(0, end + 1);
        if (line.trimmed().isEmpty())
            continue;
        QJsonParseError parse;
        const QJsonDocument doc =
            line.size() > kMaxLineBytes ? QJsonDocument() : QJsonDocument::fromJson(line, &parse);
        if (!doc.isObject()) {
            // Before the service has taken the chat in, nothing it says can be trusted.
            if (!welcomed_) {
                fail(tr("The assistant service sent an invalid message."));
                return;
            }
            skipInvalidLine();
            continue;
        }
        // A whole message: the answer is still coming.
        if (awaitingAnswer_)
            setAwaitingAnswer(true);
        handleMessage(doc.object());
        if (!socket_)
            return;
    }
}

void QZYVAIChatManager::handleMessage(const QJsonObject& message)
{
    const QString type = message.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("welcome")) {
        welcomed_ = true;
        setStatus(QString());
        if (!resendAfterWelcome_.isEmpty()) {
            const QString again = resendAfterWelcome_;
            resendAfterWelcome_.clear();
            lastMessage_ = again;
            setAwaitingAnswer(true);
            send(QJsonObject{{QStringLiteral("type"), QStringLiteral("message")}, {QStringLiteral("text"), again}});
        }
    } else if (type == QLatin1String("error")) {
        fail(tr("The assistant service refused: %1").arg(message.value(QStringLiteral("message")).toString()));
    } else if (!welcomed_) {
        fail(tr("The assistant service sent an invalid message."));
    } else if (type == QLatin1String("reply")) {
        appendTranscript(QStringLiteral("**%1:** %2").arg(tr("Assistant"), message.value(QStringLiteral("text")).toString()));
    } else if (type == QLatin1String("request")) {
        answerRequest(message);
    } else if (type == QLatin1String("action")) {
        runAction(message);
    } else if (type == QLatin1String("done")) {
        setAwaitingAnswer(false);
    } else {
        qWarning("The assistant service sent a message of an unknown type \"%s\"; ignored", qUtf8Printable(type.left(64)));
    }
}

void QZYVAIChatManager::answerRequest(const QJsonObject& request)
{
    const QString resource = request.value(QStringLiteral("resource")).toString();
    const bool contextOnly = request.value(QStringLiteral("aiContextOnly")).toBool();
    QJsonObject answer{{QStringLiteral("type"), QStringLiteral("resource")},
                       {QStringLiteral("id"), request.value(QStringLiteral("id"))},
                       {QStringLiteral("resource"), resource}};
    QString text;
    if (callbacks_) {
        if (resource == QLatin1String("graphviz")) {
            text = callbacks_->workspaceAsGraphViz(contextOnly);
        } else if (resource == QLatin1String("json")) {
            const QString type = request.value(QStringLiteral("resourceType")).toString();
            text = type.isEmpty() ? callbacks_->workspaceAsJson(
                                        WorkspaceSaveMode(request.value(QStringLiteral("mode")).toInt(3)))
                                  : callbacks_->workspaceAsJsonByResourceType(type);
        } else if (resource == QLatin1String("summary")) {
            const ui::ai::comm::ZYVContextSummary summary = callbacks_->workspaceAsSummary(contextOnly);
            text = summary.summary.toQString();
            QJsonArray nodes;
            for (const ui::ai::comm::ZYVContextNode& node : summary.nodes)
                nodes.append(QJsonObject{{QStringLiteral("name"), node.name.toQString()},
                                         {QStringLiteral("kind"), node.kind.toQString()},
                                         {QStringLiteral("details"), node.details.toQString()}});
            answer.insert(QStringLiteral("nodes"), nodes);
        } else {
            qWarning("The assistant service asked for an unknown resource \"%s\"; answered empty",
                     qUtf8Printable(resource.left(64)));
        }
    }
    answer.insert(QStringLiteral("text"), text);
    send(answer);
}

void QZYVAIChatManager::runAction(const QJsonObject& action)
{
    const QString name = action.value(QStringLiteral("action")).toString();
    const QString text = action.value(QStringLiteral("text")).toString();
    if (name == QLatin1String("addTransformer"))
        Q_EMIT addTransformer(action.value(QStringLiteral("name")).toString());
    else if (name == QLatin1String("addAnnotation"))
        Q_EMIT addAnnotationToCanvas(text);
    else if (name == QLatin1String("addReaderWriter"))
        Q_EMIT addReaderWriter(action.value(QStringLiteral("format")).toString(),
                               action.value(QStringLiteral("reader")).toBool(true));
    else if (name == QLatin1String("addToDescription"))
        Q_EMIT addToWorkspaceDescription(text);
    else if (name == QLatin1String("selectContext"))
        Q_EMIT selectAllContextObjects();
    else if (name == QLatin1String("deselectContext"))
        Q_EMIT deselectAllContextObjects();
    else if (name == QLatin1String("clearSelection"))
        Q_EMIT clearCanvasSelection();
    else if (name == QLatin1String("options"))
        Q_EMIT openAIOptionsRequested();
    else
        qWarning("The assistant service asked for an unknown action \"%s\"; ignored", qUtf8Printable(name.left(64)));
}

void QZYVAIChatManager::updateContext(std::optional<int> count, ui::ai::comm::ContextType type,
                                      bool canvasPresent) const
{
    if (!contextBar_)
        return;
    QString text;
    if (!canvasPresent)
        text = tr("No workspace is open");
    else if (type == ui::ai::comm::ContextType::AIContextObjects && count)
        text = tr("Context: %n object(s) of the AI context", nullptr, *count);
    else if (type == ui::ai::comm::ContextType::AIContextObjects)
        // Told without a count when the workspace is not shared with the assistant: it sees nothing of it.
        text = tr("No context");
    else if (type == ui::ai::comm::ContextType::Selection)
        text = tr("Context: %n selected object(s)", nullptr, count.value_or(0));
    else if (count)
        // The workspace is shared with the assistant, and neither context objects nor a selection narrow it.
        text = tr("Context: the whole workspace");
    else
        text = tr("No context");
    contextBar_->setText(text);
}

void QZYVAIChatManager::updateActionButtonState(bool canvasPresent) const
{
    for (const QPointer<QPushButton>& button : actionButtons_)
        if (button)
            button->setEnabled(canvasPresent);
}

void QZYVAIChatManager::setAIContextToggleState(bool available) const
{
    if (!contextToggle_)
        return;
    const QSignalBlocker blocker(contextToggle_);
    contextToggle_->setChecked(available);
}

void QZYVAIChatManager::notifyWorkspaceResourceChanged()
{
    ++workspaceChanges_;
}

#include "moc_qzyvaichatmanager.cpp"
