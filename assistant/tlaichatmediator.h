// Joins the assistant chat panel to the editor: each request of the chat manager becomes calls of the
// automation interface, and the chat is kept told what context the assistant would see on the current
// canvas (none, the selection or the assistant-context objects, and how many network objects it holds).
// It keeps no workspace state: every handler reads the current document and canvas afresh.
#pragma once

#include "assistant/tlapi.h"

#include <QObject>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class ITrellanAPI;
class QZYVAIChatManager;

class TLAIChatMediator : public QObject
{
    Q_OBJECT

public:
    TLAIChatMediator(QZYVAIChatManager* chatManager, ITrellanAPI* api, QObject* parent);
    ~TLAIChatMediator() override;

public Q_SLOTS:
    void onAddAnnotation(const QString& annotation) const;
    void onAddTransformer(const QString& transformer) const;
    void onAddReaderWriter(const QString& readerWriterShortName, bool isReader) const;
    void onContextNumberHoverChanged(bool hovered) const;
    void onDeselectAllContextObjects() const;
    void onClearCanvasSelection() const;
    void onSelectAllContextObjects() const;
    void onAddToWorkspaceDescription(const QString& description) const;
    void onOpenAIOptionsRequested();
    void onAIContextSettingChanged(bool enabled);

private:
    void setupConnections();
    void addConnection(tlapi::Result<tlapi::Disconnect> result);
    void handleCanvasChanged(const vxk::UString& canvasId) const;
    void handleSelectionChanged() const;
    void handleContextObjectsUpdated(const vxk::UString& canvasId, const std::vector<unsigned long long>& ids) const;
    void reconnectCanvasCallbacks(vxk::UString canvasId);
    void updateCanvasContextConnection() const;
    std::optional<tlapi::IdList> contextIds(const vxk::UString& canvasId) const;
    // The current canvas and its context ids; a missing canvas is logged. Nothing when either is missing.
    std::optional<std::pair<vxk::UString, tlapi::IdList>> currentCanvasContext() const;

    QZYVAIChatManager* chatManager_;
    ITrellanAPI* api_;
    std::vector<tlapi::Disconnect> disconnects_;
    tlapi::Disconnect selectionDisconnect_;
};
