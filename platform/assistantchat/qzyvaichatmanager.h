// The assistant chat of the editor. No assistant service is reachable from this build and none may be
// downloaded: the chat's panel says that no assistant is connected, takes no input, and nothing of the
// workspace (nor any secret) is ever sent anywhere. The manager still follows what the editor tells it
// (the workspace changed, the dummy sign-in switch), so that the editor's side of the chat is real.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

class QZYVAIChatManager : public QObject
{
    Q_OBJECT

public:
    explicit QZYVAIChatManager(QObject* parent = nullptr);
    ~QZYVAIChatManager() override;

    // The chat's panel (made on first use; the caller's dock takes it over).
    QWidget* topLevelWidget();
    // Whether an assistant service answers; never here.
    bool isConnected() const { return false; }

    // The workspace the chat would talk about changed; counted, nothing is sent.
    void notifyWorkspaceResourceChanged();
    int workspaceChanges() const { return workspaceChanges_; }
    // The developer switch that signs the chat in with a dummy callback.
    void setDummyAuth(bool dummy) { dummyAuth_ = dummy; }
    bool dummyAuth() const { return dummyAuth_; }

private:
    QPointer<QWidget> panel_;
    int workspaceChanges_ = 0;
    bool dummyAuth_ = false;
};
