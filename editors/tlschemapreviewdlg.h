// The panel of the main window's "Schema Preview" dock. It follows the selection of the current canvas,
// works out which selected nodes have ports worth showing and which port to show first (the focused
// port, else the chosen one of a multiple selection that still holds its node), and shows a schema
// preview item for them; with nothing to show, an instruction page. While its dock is closed it does no
// work and catches up when shown. Edits that change the schema of a shown node refresh the shown tree.
#pragma once

#include "wsmodel/tldocappnotifier.h"

#include <QList>
#include <QMetaObject>
#include <QSet>
#include <QWidget>

#include <functional>

class QGraphicsItem;
class QStackedWidget;
class TLCanvas;
class TLNetworkNode;
class TLSchemaPreviewDetailsItem;
class TLSuperDocView;

class TLSchemaPreviewDlg : public QWidget
{
    Q_OBJECT

public:
    TLSchemaPreviewDlg(TLSuperDocView* view, QWidget* parent);
    ~TLSchemaPreviewDlg() override;

    // Whether the panel's dock is open; the panel does nothing while it is not. The main window answers
    // through its dock (isSchemaPreviewOpen); without an answer the panel asks whether it is visible.
    void setDockOpenQuery(std::function<bool()> query) { dockOpen_ = std::move(query); }
    // The id of the port the scene's focus item stands for: a feature port's or an attribute's feature
    // type, or a feature type itself; INVALID_ID otherwise.
    unsigned long long getFocusedItemId() const;
    // Brings the shown item up to date when a change to what it shows (a shown node, its feature types or
    // attributes) was noted since it was last read; otherwise, after an edit elsewhere, nothing. While the
    // dock is closed the refresh waits until it is shown. The main window calls it after every step.
    void refresh();

    TLCanvas* canvas() const { return canvas_; }
    TLSchemaPreviewDetailsItem* currentItem() const { return currentItem_; }
    QStackedWidget* stack() const { return stack_; }

public Q_SLOTS:
    void selectionChanged();
    void onCanvasChanged(TLCanvas* canvas);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool dockOpen() const;
    void reset();
    void dropItem();
    void onObjectsModified(const TLDocAppNotifier::ModificationSet& modified);

    TLCanvas* canvas_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    TLSchemaPreviewDetailsItem* currentItem_ = nullptr;
    TLSuperDocView* tabView_ = nullptr;
    unsigned long long rememberedPort_;
    QSet<QGraphicsItem*> rememberedSelection_;
    QList<QMetaObject::Connection> canvasConnections_;
    std::function<bool()> dockOpen_;
    // A change to what the shown item shows was noted and not read yet.
    bool refreshPending_ = false;
};

// Whether some node has an output feature type.
bool containsOutputPort(QList<const TLNetworkNode*>& nodes);
// The id of the object's top-level object when that is a node that can carry a preview (a bookmark,
// loop, feature type or transformer); INVALID_ID otherwise.
unsigned long long getSchemaPreviewParameterNodeIdFromId(unsigned long long id, TLCanvas* canvas);
