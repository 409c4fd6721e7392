// The document tab view of the main window: a start tab and one canvas tab per shown document.
#pragma once

#include "canvas/tlcanvas.h"

#include <QHash>
#include <QTabWidget>

class TLDoc;
class TLFeatLink;

class TLSuperDocView : public QTabWidget
{
    Q_OBJECT

public:
    explicit TLSuperDocView(QWidget* parent = nullptr);
    ~TLSuperDocView() override;

    // Makes the tab of doc current, creating its canvas and tab when needed; null is ignored.
    void setActiveDocument(TLDoc* doc);
    // The document of the current canvas tab; null on the start tab.
    TLDoc* activeDocument() const;
    // The current tab's canvas, null on the start tab.
    TLCanvas* currentCanvas() const;

    // Shows the start tab (inserting it when missing); makes it current when makeCurrent is true.
    void showStartTab(bool makeCurrent);
    void refreshStartView();
    // Removes the tab of doc and forgets its canvas.
    void removeDocument(TLDoc* doc);

    // Makes (true) or breaks (false) the view's connections to the document controller's signals.
    void connectDelegate(bool connect);
    // Shows the tab of a visible document (creating its view on demand) and removes that of a hidden one.
    void showDocument(TLDoc* doc);
    // The tab text and the view's name follow the document's title.
    void onTitleChanged(TLDoc* doc);
    // Passes a link's breakpoint state to a running debug translation.
    void onBreakpointUpdated(TLFeatLink* link);
    void onDeploymentParametersUpdated(TLDoc* doc);
    // Whether assistant context is available; this build has no assistant.
    void onAIContextSettingChanged();

Q_SIGNALS:
    void currentCanvasChanged(TLCanvas* canvas);
    void cacheStateChanged();
    void activeDeploymentParametersChanged();
    void aiContextAvailabilityChanged(bool available);

private:
    void onCurrentChanged(int index);
    // The document's canvas, made and attached on first use.
    TLCanvas* ensureCanvas(TLDoc* doc);
    // Removes the tab showing the page, if there is one.
    void removeTabOf(QWidget* page);

    QWidget* startTab_ = nullptr;
    QList<QMetaObject::Connection> delegateConnections_;
    QHash<TLDoc*, TLCanvas*> canvases_;
};
