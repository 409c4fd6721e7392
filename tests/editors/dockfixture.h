// Helpers of the Parameter Editor tests: a workspace under a document controller, shown on a canvas
// that a shown dock panel follows, and a way to select objects and let the queued notices arrive.
#pragma once

#include "canvas/tlcanvas.h"
#include "document/documentcontroller.h"
#include "editors/tlnodedetailsdlg.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

namespace dockfixture {

struct DockWorkspace
{
    DockWorkspace();
    ~DockWorkspace();
    TLMainDoc* main() const { return superDoc->mainDocument(); }
    TLSuperDocOperationStack& stack() const;

    // Shows another document of the workspace (a custom transformer's) on the canvas the dock follows.
    void showDocument(TLDoc* doc);
    // Selects the objects on the canvas and waits until the dock has followed.
    void select(const QList<unsigned long long>& ids);
    // Delivers the model's pending notices and the queued selection changes.
    void settle();
    // Clicks the dock's Apply and lets what it changed arrive.
    void apply();
    // Sets one field of a shown editor's form and lets the editor hear of it.
    template <typename View>
    void setField(View* view, const QString& name, const QString& value)
    {
        view->form()->parameterByName(name)->setValue(value);
        settle();
    }

    DocumentController controller;
    std::unique_ptr<TLSuperDoc> superDoc;
    QWidget window;
    TLCanvas* canvas = nullptr;
    TLNodeDetailsDlg* dock = nullptr;
};

} // namespace dockfixture
