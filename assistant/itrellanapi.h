// The automation interface through which the assistant chat reads and drives the open workspace.
// Documents and canvases are named by the titles of the documents in the tabs of the document tab view
// (matched exactly, the first tab in tab order winning). Every change goes through an undoable operation
// or an existing command of the editor.
#pragma once

#include "assistant/tlapi.h"

// Every call is noexcept, so an exception that leaves an implementation ends the program; failures
// have to be turned into the returned Result or VoidResult. Ids are titles, so an id kept by a
// caller stops matching once its document is renamed. With tabs "Main", "Buffer" and "Buffer", the
// id "Buffer" reaches the second tab and never the third.
class ITrellanAPI
{
public:
    virtual ~ITrellanAPI() = default;

    // Queries.
    virtual tlapi::Result<vxk::UString> getCurrentDocumentId() const noexcept = 0;
    virtual tlapi::Result<vxk::UStringArray> getDocumentIds() const noexcept = 0;
    virtual tlapi::Result<vxk::UString> getDocumentDescription(const vxk::UString& documentId) const noexcept = 0;
    virtual tlapi::Result<vxk::UString> getCurrentCanvasId() const noexcept = 0;
    virtual tlapi::Result<tlapi::IdList> getAIContextObjectIds(const vxk::UString& canvasId) const noexcept = 0;
    // The selection and the context objects are asked for separately, and each has its own change
    // subscription below.
    virtual tlapi::Result<tlapi::IdList> getSelectedObjectIds(const vxk::UString& canvasId) const noexcept = 0;
    virtual tlapi::Result<bool> isAIContextAvailable() const noexcept = 0;
    // A failed call and the answer false are different outcomes, so the Result has to be checked
    // before its value is used.
    virtual tlapi::Result<bool> hasSelection(const vxk::UString& canvasId) const noexcept = 0;
    // Counts among the ids passed in, which need not be the current selection.
    virtual tlapi::Result<int> countNetworkNodes(const vxk::UString& canvasId,
                                                 const tlapi::IdList& ids) const noexcept = 0;
    virtual tlapi::Result<tlapi::IdList> getExpandedSelectionIds(const vxk::UString& canvasId) const noexcept = 0;

    // Commands.
    virtual tlapi::VoidResult addAnnotationToDocument(const vxk::UString& documentId,
                                                      const vxk::UString& markdown) noexcept = 0;
    virtual tlapi::VoidResult setDocumentDescription(const vxk::UString& documentId,
                                                     const vxk::UString& description) noexcept = 0;
    // Switched for one document, whereas isAIContextAvailable() takes no document at all.
    virtual tlapi::VoidResult setAIContextEnabled(const vxk::UString& documentId, bool enabled) noexcept = 0;
    virtual tlapi::VoidResult selectObjects(const vxk::UString& canvasId, const tlapi::IdList& ids) noexcept = 0;
    virtual tlapi::VoidResult deselectAIContextObjects(const vxk::UString& canvasId,
                                                       const tlapi::IdList& ids) noexcept = 0;
    virtual tlapi::VoidResult clearSelection(const vxk::UString& canvasId) noexcept = 0;
    // One call serves both directions: passing false for the same ids takes the hover state away
    // again.
    virtual tlapi::VoidResult setAIContextObjectsHovered(const vxk::UString& canvasId, const tlapi::IdList& ids,
                                                         bool hovered) noexcept = 0;
    // Trouble can be reported in two ways, through the returned result and through onFailure with
    // a text, so a caller should handle both.
    virtual tlapi::VoidResult addTransformerToDocument(const vxk::UString& documentId, const vxk::UString& name,
                                                       const tlapi::IdList& ids, tlapi::Placement placement,
                                                       bool connect, bool creationFlag,
                                                       vxk::dll::function<void(const vxk::UString&)> onFailure) noexcept = 0;
    // The flag picks the kind of dialog: true for a reader, false for a writer.
    virtual tlapi::VoidResult launchAddReaderWriterDialog(const vxk::UString& formatName, bool reader) noexcept = 0;
    virtual tlapi::VoidResult showAIChat(bool show) noexcept = 0;
    virtual tlapi::VoidResult launchOptionsDialog() noexcept = 0;
    virtual tlapi::VoidResult launchDocumentParameterEditor(const vxk::UString& documentId,
                                                            const vxk::UString& parameterName,
                                                            const vxk::UString& proposedValue) noexcept = 0;

    // Subscriptions: each answers the function that ends it.
    virtual tlapi::Result<tlapi::Disconnect>
    callWhenCanvasChanged(vxk::dll::function<void(const vxk::UString&)> callback) noexcept = 0;
    // Bound to the one canvas named here. A caller that follows the current canvas also needs
    // callWhenCanvasChanged(), and has to end this subscription and make a new one for the next
    // canvas. The returned Disconnect should be kept, since the interface offers no other way to
    // end a subscription.
    virtual tlapi::Result<tlapi::Disconnect>
    callWhenSelectionChanged(const vxk::UString& canvasId,
                             vxk::dll::function<void(const vxk::UString&)> callback) noexcept = 0;
    virtual tlapi::Result<tlapi::Disconnect> callWhenContextObjectsUpdated(
        vxk::dll::function<void(const vxk::UString&, const tlapi::IdList&)> callback) noexcept = 0;
    // The callback receives the new state itself, so it need not ask isAIContextAvailable() again.
    virtual tlapi::Result<tlapi::Disconnect>
    callWhenAIContextAvailabilityChanged(vxk::dll::function<void(bool)> callback) noexcept = 0;
    virtual tlapi::Result<tlapi::Disconnect>
    callWhenDocumentOpened(vxk::dll::function<void(const vxk::UString&)> callback) noexcept = 0;
};
