// The assistant chat of the editor: a panel with the transcript, the input, a bar that tells what
// context the assistant would see, the switch of that context and the context's action buttons, and the
// connection to the assistant service ("AIAssist/ServiceUrl": http on this computer, or https with
// verified certificates). The service speaks JSON lines (docs/formats/assistant-protocol.md): the chat
// introduces itself with the signed-in user's token, sends what the user types, answers the service's
// requests for the workspace through the program's resource callbacks, shows the service's replies
// (Markdown without HTML; links open only through QZYVOpenUrl) and turns the actions it asks for into
// the request signals below. It never runs anything it receives.
#pragma once

#include "assistantchat/zyvcontextsummary.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class IZYVAIResourceRequestCallbacks;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSslSocket;
class QTextBrowser;
class QTimer;
class QWidget;

class QZYVAIChatManager : public QObject
{
    Q_OBJECT

public:
    explicit QZYVAIChatManager(QObject* parent = nullptr);
    ~QZYVAIChatManager() override;

    // The setting that names the assistant service.
    static const QString kServiceUrlKey; // "AIAssist/ServiceUrl"

    // Longest line taken from the service.
    static constexpr qsizetype kMaxLineBytes = 1024 * 1024;
    // How long an answer may go without a whole line from the service before it is given up (the setting
    // "AIAssist/ReplyTimeout", in seconds, changes it).
    static constexpr int kDefaultReplyTimeoutMs = 60 * 1000;

    // The chat's panel (made on first use; the caller's dock takes it over).
    QWidget* topLevelWidget();
    // Whether the assistant service took the chat's introduction.
    bool isConnected() const { return welcomed_; }
    // Connecting, or an answer of the service still coming.
    bool isBusy() const { return (socket_ && !welcomed_) || awaitingAnswer_; }
    // Why the chat cannot be used (empty once connected).
    QString statusText() const { return status_; }

    // Where the signed-in user's token comes from (asked at each connection; empty means signed out).
    void setAccessTokenProvider(std::function<QByteArray()> provider) { tokenProvider_ = std::move(provider); }
    // Connects to the service anew (after a sign-in); drops any connection first.
    void reconnect();
    // Connects anew and sends the message that was left without an answer again (the panel's Retry).
    void retry();
    // Drops the connection (after a sign-out) and says why the chat waits.
    void disconnectFromService(const QString& why);

    // The program's answers to the service's requests for the workspace; not owned.
    void setResourceRequestCallbacks(IZYVAIResourceRequestCallbacks* callbacks) { callbacks_ = callbacks; }

    // The context the assistant would see: how many network objects (absent: not known), of which kind,
    // and whether a canvas is current.
    void updateContext(std::optional<int> count, ui::ai::comm::ContextType type, bool canvasPresent) const;
    // The context action buttons work only with a canvas.
    void updateActionButtonState(bool canvasPresent) const;
    // The context switch follows the workspace's setting; no aiContextSettingChanged() follows.
    void setAIContextToggleState(bool available) const;

    // Sends the text as the user's message (the input and its Send button do this).
    bool sendMessage(const QString& text);
    // The transcript as Markdown, oldest first.
    QStringList transcript() const { return transcript_; }

    // The workspace the chat would talk about changed; counted, nothing is sent.
    void notifyWorkspaceResourceChanged();
    int workspaceChanges() const { return workspaceChanges_; }
    // The developer switch that signs the chat in with a dummy callback.
    void setDummyAuth(bool dummy) { dummyAuth_ = dummy; }
    bool dummyAuth() const { return dummyAuth_; }

Q_SIGNALS:
    void addAnnotationToCanvas(const QString& annotation);
    void addTransformer(const QString& transformer);
    void addReaderWriter(const QString& readerWriterShortName, bool isReader);
    void contextObjectsHoverChanged(bool hovered);
    void deselectAllContextObjects();
    void clearCanvasSelection();
    void selectAllContextObjects();
    void addToWorkspaceDescription(const QString& description);
    void openAIOptionsRequested();
    void aiContextSettingChanged(bool enabled);
    // The connection's state or the transcript changed.
    void statusChanged(const QString& status);
    void transcriptChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setStatus(const QString& status);
    void onReadyRead();
    void handleMessage(const QJsonObject& message);
    void answerRequest(const QJsonObject& request);
    void runAction(const QJsonObject& action);
    void send(const QJsonObject& message);
    void fail(const QString& why);
    // A line that is no message was skipped: the transcript says so, the chat goes on.
    void skipInvalidLine();
    void appendTranscript(const QString& markdown);
    void refreshInput() const;
    void setAwaitingAnswer(bool awaiting);
    void onReplyTimeout();

    QPointer<QWidget> panel_;
    QPointer<QLabel> statusLabel_;
    QPointer<QTextBrowser> transcriptView_;
    QPointer<QLabel> contextBar_;
    QPointer<QCheckBox> contextToggle_;
    QPointer<QLineEdit> input_;
    QPointer<QPushButton> send_;
    QPointer<QPushButton> retry_;
    QList<QPointer<QPushButton>> actionButtons_;

    QSslSocket* socket_ = nullptr;
    QByteArray buffer_;
    // The rest of an overlong line is being dropped, up to its line feed.
    bool discardingLine_ = false;
    bool welcomed_ = false;
    bool awaitingAnswer_ = false;
    // The message now answered, and the one to send again once connected (after Retry).
    QString lastMessage_;
    QString resendAfterWelcome_;
    QTimer* replyTimer_ = nullptr;
    QString status_;
    QStringList transcript_;
    std::function<QByteArray()> tokenProvider_;
    IZYVAIResourceRequestCallbacks* callbacks_ = nullptr;
    int workspaceChanges_ = 0;
    bool dummyAuth_ = false;
};
