// The document tab area in the middle of the main window: an optional start page first, then one
// canvas per shown document of a super document, the main document first and the visible
// custom-transformer documents after it in the super document's order. It follows the document
// controller's signals, keeps a canvas per document while the document is hidden, closes
// custom-transformer tabs as undoable steps, renders the workspace preview image, keeps the
// per-canvas sets of objects the assistant works on and records tab navigation in telemetry.
#pragma once

#include "canvas/tlcanvas.h"
// Its pointer travels in a signal: the class and its metatype declaration come before this class's meta-object.
#include "wsmodel/tlsuperdocoperationitem.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTabWidget>

#include <optional>

class QAbstractButton;
class QMenu;
class QZYVStartPage;
class TLDoc;
class TLFeatLink;
class TLObject;
class TLSuperDoc;
class TLSuperDocCompoundOperation;

using TLObjectIDSet = QSet<qulonglong>;

class TLSuperDocView : public QTabWidget
{
    Q_OBJECT

public:
    // The main window's view: a start page, editable canvases, the documents the controller shows.
    explicit TLSuperDocView(QWidget* parent = nullptr);
    TLSuperDocView(TLSuperDoc* doc, QWidget* parent);
    TLSuperDocView(bool withStartPage, TLSuperDoc* doc, QWidget* parent);
    TLSuperDocView(bool withStartPage, TLSuperDoc* doc, bool readOnly, QWidget* parent);
    ~TLSuperDocView() override;

    // The super document shown: the one given at construction, else that of the shown documents.
    TLSuperDoc* GetDocument() const;
    TLCanvas* currentCanvas() const;
    TLCanvas* canvas(int index) const;
    TLCanvas* canvasForDocument(TLDoc* doc) const;
    TLDoc* activeDocument() const;
    TLCanvas* canvasWithTitle(const QString& title) const;
    TLCanvas* canvasForLink(TLFeatLink* link) const;
    bool hasTab(const QWidget* widget) const;
    static bool isStartpageWidget(QWidget* widget);
    bool isMainViewActive() const;
    bool isStartViewOrMainViewActive() const;
    bool isStartPageActive() const { return startPageActive_; }
    QZYVStartPage* startPage() const { return startPage_; }
    QAbstractButton* assistantButton() const { return assistantButton_; }

    // The title of the document in a tab; empty for a tab that is not a canvas.
    virtual QString documentTitle(int index) const;

    void setActiveView(QWidget* widget);
    void insertView(QWidget* widget, bool makeCurrent);
    void changeToTab(QWidget* widget);
    void updateDockWidgets();
    void closeViewTab(QWidget* widget, TLSuperDocCompoundOperation* into);
    void closeActiveViewTab();

    void showStartTab(bool makeCurrent);
    bool hideStartTab();
    void refreshStartView();
    void setCanvasBackground(const QBrush& brush);
    bool currentCanvasReadOnly() const;
    // Brings every canvas to the view's read-only state.
    void toggleReadOnly();
    // The view's read-only state, which its canvases follow. Setting it brings them to it at once
    // (toggleReadOnly); the main window's read-only toggle switches it.
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    // Makes (true) or breaks (false) the connections from the document controller.
    void connectDelegate(bool connect);

    // Renders the main canvas fitted into 400 x 400 as the super document's preview image (a PNG
    // in Base64 after the start page's prefix) and, with a path, into that file.
    void generatePreviewImage(const std::optional<QString>& path) const;

    std::optional<TLObjectIDSet> getAIContextObjects(TLCanvas* canvas) const;
    QSet<TLObject*> getObjectsForAIContext(TLCanvas* canvas) const;
    bool isAIContextAvailable() const;

    // The tab context menu for a tab (the caller owns it); null when the tab shows neither a canvas
    // nor the start page.
    QMenu* createTabContextMenu(int index);
    void telemetryTabNavigation(int index, int component, int input);

public Q_SLOTS:
    void closeViewTab(int index);
    void changeToTab(int index);
    void setActiveDocument(TLDoc* doc);
    void changeToNextTab();
    void changeToPreviousTab();
    void generateScreenshot(TLSuperDocOperationItem* item);
    void onTitleChanged(TLDoc* doc);
    void onDeploymentParametersUpdated(TLDoc* doc);
    void onBreakpointUpdated(TLFeatLink* featLink);
    void setAIContextObjects(TLCanvas* canvas, const TLObjectIDSet& aiContextObjects);
    void onAIContextSettingChanged();

Q_SIGNALS:
    void currentCanvasChanged(TLCanvas* canvas);
    void activeDeploymentParametersChanged();
    void canvasAIContextObjectsUpdated(TLCanvas* canvas, TLObjectIDSet aiContextObjects);
    void aiContextAvailabilityChanged(bool enabled);
    void cacheStateChanged();
    // The start page became (true) or stopped being (false) the current tab: the main window
    // enters or leaves its start-page mode when this is its main view.
    void startPageModeChanged(bool active);

protected Q_SLOTS:
    void showTabContextMenu(const QPoint& pos);
    void removeDocument(TLDoc* doc);
    TLCanvas* createView(TLDoc* doc);
    void showDocument(TLDoc* doc);

protected:
    virtual TLCanvas* createCanvas(TLDoc* doc);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setupUi();
    void onTabCloseRequested(int index);
    // The super document of a document: the one given at construction, else the document's own.
    TLSuperDoc* superDocOf(TLDoc* doc) const;

    TLSuperDoc* superDoc_;
    QZYVStartPage* startPage_ = nullptr;
    QAbstractButton* assistantButton_ = nullptr;
    bool startPageActive_ = true;
    bool withStartPage_;
    QHash<TLDoc*, TLCanvas*> canvases_;
    bool readOnly_;
    QHash<TLCanvas*, TLObjectIDSet> aiContext_;
    QList<QMetaObject::Connection> delegateConnections_;
};
