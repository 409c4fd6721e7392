// The editor's answers to the assistant chat's requests for the workspace: GraphViz text, JSON by save
// mode or by resource type, and a summary of the context. Every answer comes from the super document
// shown in the main window and its current canvas, and every answer is empty while the assistant context
// is not available. The JSON goes only through the saver's assistant modes, which leave passwords,
// secrets and connection secrets out.
#pragma once

#include "assistantchat/izyvairesourcerequestcallbacks.h"

class TLMainWindow;

class TLResourceRequestCallback : public IZYVAIResourceRequestCallbacks
{
public:
    explicit TLResourceRequestCallback(TLMainWindow* mainWindow);
    ~TLResourceRequestCallback() override;

    QString workspaceAsGraphViz(bool aiContextOnly) override;
    QString workspaceAsJson(WorkspaceSaveMode mode) override;
    ui::ai::comm::ZYVContextSummary workspaceAsSummary(bool aiContextOnly) override;
    QString workspaceAsJsonByResourceType(const QString& resourceType) override;

    // The save mode for a resource type ("workspace://root" and anything unknown: 3).
    static WorkspaceSaveMode saveModeFor(const QString& resourceType);
    // HTML to its plain text, HTML-escaped again.
    static QString convertText(const QString& html);

private:
    bool available() const;
    QString exportJson(WorkspaceSaveMode mode);

    TLMainWindow* mainWindow_;
};
