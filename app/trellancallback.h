// The editor's answer to the server client and the prompter's logger: questions about the open super
// document and requests for the log window. Made once at start-up on the application object and the one
// super document, published as QZYVUtil::gTrellanInfo, and deleted at shutdown.
#pragma once

#include "widgets/qzyvabstracttrellancallback.h"

class TLApp;
class TLSuperDoc;

class TrellanCallback : public QZYVAbstractTrellanCallback
{
public:
    TrellanCallback(TLApp* app, TLSuperDoc* superDoc);
    ~TrellanCallback() override;
    TrellanCallback(const TrellanCallback&) = delete;
    TrellanCallback& operator=(const TrellanCallback&) = delete;

    TLSuperDoc* superDoc() const { return superDoc_; }

    bool transformerExists(const QString& name) override;
    void clearLog() override;
    void showLog() override;
    void logMessage(const QString& text, const ui::core::LogLevel& level) override;
    int serverItemType() override;
    QString customTransformerName() override;

    // Hands the server's resource manager the workspace's resource parameters: one adapter for each
    // parameter that names files or folders and for each that names a connection, in document order.
    // The manager first writes back what the adapters it held before changed.
    void resetResourceManager(bool uploadResources);

private:
    TLApp* app_;
    TLSuperDoc* superDoc_;
};
