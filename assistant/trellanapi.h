// The automation interface over the main window: every call looks the main window, its document tab
// view, the canvas and the document up afresh, so ids stay good across tab switches as long as the
// titles do; once the main window is gone every call that needs it fails with NotAvailable.
#pragma once

#include "assistant/itrellanapi.h"
#include "toolkit/dlluniqueptr.h"

// Declares the assistant's way into the editor as one movable, non-copyable object whose state
// sits behind a single pointer. Queries are const and hand back a tlapi::Result with the value,
// commands hand back a tlapi::VoidResult, and the callWhen calls take a callback and hand back a
// tlapi::Disconnect. Documents and canvases are named by string ids, the objects on a canvas by id
// lists, so a caller usually asks for the current id first and passes it on.
class TLMainWindow;

// Every override is noexcept: an exception that escaped one would end the program through
// std::terminate, so failures have to travel in the returned result.
class TrellanAPI : public ITrellanAPI
{
public:
    explicit TrellanAPI(TLMainWindow* mainWindow);
    // Impl is incomplete in this header, so the destructor and the moves are only declared here
    // and the code that includes it never needs Impl's definition.
    ~TrellanAPI() override;
    // A move hands over impl_ but not the object's address: whoever was given a TrellanAPI pointer
    // still points at the moved-from object.
    TrellanAPI(TrellanAPI&& other) noexcept;
    TrellanAPI& operator=(TrellanAPI&& other) noexcept;
    TrellanAPI(const TrellanAPI&) = delete;
    TrellanAPI& operator=(const TrellanAPI&) = delete;

    tlapi::Result<vxk::UString> getCurrentDocumentId() const noexcept override;
    tlapi::Result<vxk::UStringArray> getDocumentIds() const noexcept override;
    tlapi::Result<vxk::UString> getDocumentDescription(const vxk::UString& documentId) const noexcept override;
    tlapi::Result<vxk::UString> getCurrentCanvasId() const noexcept override;
    tlapi::Result<tlapi::IdList> getAIContextObjectIds(const vxk::UString& canvasId) const noexcept override;
    tlapi::Result<tlapi::IdList> getSelectedObjectIds(const vxk::UString& canvasId) const noexcept override;
    tlapi::Result<bool> isAIContextAvailable() const noexcept override;
    tlapi::Result<bool> hasSelection(const vxk::UString& canvasId) const noexcept override;
    tlapi::Result<int> countNetworkNodes(const vxk::UString& canvasId, const tlapi::IdList& ids) const noexcept override;
    tlapi::Result<tlapi::IdList> getExpandedSelectionIds(const vxk::UString& canvasId) const noexcept override;

    tlapi::VoidResult addAnnotationToDocument(const vxk::UString& documentId, const vxk::UString& markdown) noexcept override;
    tlapi::VoidResult setDocumentDescription(const vxk::UString& documentId,
                                             const vxk::UString& description) noexcept override;
    tlapi::VoidResult setAIContextEnabled(const vxk::UString& documentId, bool enabled) noexcept override;
    tlapi::VoidResult selectObjects(const vxk::UString& canvasId, const tlapi::IdList& ids) noexcept override;
    tlapi::VoidResult deselectAIContextObjects(const vxk::UString& canvasId, const tlapi::IdList& ids) noexcept override;
    tlapi::VoidResult clearSelection(const vxk::UString& canvasId) noexcept override;
    tlapi::VoidResult setAIContextObjectsHovered(const vxk::UString& canvasId, const tlapi::IdList& ids,
                                                 bool hovered) noexcept override;
    // There are two routes for bad news: the returned result, and onFailure, which is taken by
    // value and receives a string.
    tlapi::VoidResult addTransformerToDocument(const vxk::UString& documentId, const vxk::UString& name,
                                               const tlapi::IdList& ids, tlapi::Placement placement, bool connect,
                                               bool creationFlag,
                                               vxk::dll::function<void(const vxk::UString&)> onFailure) noexcept override;
    tlapi::VoidResult launchAddReaderWriterDialog(const vxk::UString& formatName, bool reader) noexcept override;
    tlapi::VoidResult showAIChat(bool show) noexcept override;
    tlapi::VoidResult launchOptionsDialog() noexcept override;
    tlapi::VoidResult launchDocumentParameterEditor(const vxk::UString& documentId, const vxk::UString& parameterName,
                                                    const vxk::UString& proposedValue) noexcept override;

    tlapi::Result<tlapi::Disconnect>
    callWhenCanvasChanged(vxk::dll::function<void(const vxk::UString&)> callback) noexcept override;
    // The only callWhen call that takes a canvas id; the others are registered without naming a
    // canvas or document.
    tlapi::Result<tlapi::Disconnect>
    callWhenSelectionChanged(const vxk::UString& canvasId,
                             vxk::dll::function<void(const vxk::UString&)> callback) noexcept override;
    tlapi::Result<tlapi::Disconnect> callWhenContextObjectsUpdated(
        vxk::dll::function<void(const vxk::UString&, const tlapi::IdList&)> callback) noexcept override;
    tlapi::Result<tlapi::Disconnect>
    callWhenAIContextAvailabilityChanged(vxk::dll::function<void(bool)> callback) noexcept override;
    tlapi::Result<tlapi::Disconnect>
    callWhenDocumentOpened(vxk::dll::function<void(const vxk::UString&)> callback) noexcept override;

    // Public, so that code outside the class can name the type, while the pointer to it stays
    // private.
    class Impl;

private:
    vxk::dll::unique_ptr<Impl> impl_;
};
