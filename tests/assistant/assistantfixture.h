// The editor in the test process with a signed-in user whose organisation allows the assistant and its
// context, the blank workspace shown on a canvas with its assistant context switched on, and the
// automation interface over the main window.
#pragma once

#include "app/tlapp.h"
#include "assistant/trellanapi.h"

#include <memory>

class TLCanvas;
class TLDoc;
class TLMainWindow;
class TLSuperDocOperationStack;

struct AssistantFixture
{
    AssistantFixture();
    ~AssistantFixture();

    TLMainWindow* window() const;
    TLCanvas* canvas() const;
    TLDoc* doc() const;
    TLSuperDocOperationStack& stack() const;
    // The canvas id of the shown workspace (its document's title).
    vxk::UString id() const;
    // Switches the workspace's assistant context on or off, as a stored setting (not an edit).
    void setContextEnabled(bool on) const;

    std::unique_ptr<TLApp> app;
    std::unique_ptr<TrellanAPI> api;
    bool ok = false;
};
