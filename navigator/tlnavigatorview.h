// The "Navigator" panel of the main window: one navigator tree per canvas in a stack, showing the
// tree of the current canvas, with the embedded search box (a search runs 250 ms after the last key)
// and the panel's Copy, Paste and Duplicate. The canvas reports its selection here (selectObjectId),
// so that the tree follows the canvas without echoing the user's own clicks in the tree.
#pragma once

#include <QHash>
#include <QSet>
#include <QWidget>

class GlobalParameterMgr;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class QZYVComboBox;
class TLCanvas;
class TLDocTracker;
class TLSuperDoc;
class TLSuperDocView;
class TLWorkspaceDocumentView;

class TLNavigatorView : public QWidget
{
    Q_OBJECT

public:
    TLNavigatorView(TLSuperDocView* tabView, QWidget* parent);
    TLNavigatorView(TLSuperDocView* tabView, bool readOnly, QWidget* parent);
    ~TLNavigatorView() override;

    TLWorkspaceDocumentView* activeView();
    TLWorkspaceDocumentView* createActiveView(TLCanvas* canvas);
    TLWorkspaceDocumentView* view(TLCanvas* canvas) const;
    QHash<QString, TLCanvas*> titles() const;
    void refreshActiveView();
    // Rebuilds the current tree once the event loop next turns: safe to ask from inside an item's own
    // command, and several requests make one rebuild.
    void scheduleRefresh();
    // The same after a workspace was opened: a tree already built from the workspace as it stands is
    // kept (nothing reported by the document since, the history where it was).
    void scheduleRefreshIfChanged();
    bool alwaysShowParamRefs() const { return alwaysShowParamRefs_; }
    void setAlwaysShowParamRefs(bool always);
    void focusView();
    void runSearchDialog();
    GlobalParameterMgr* activeGlobalParameterManager();
    void copyActiveView() { copy(); }
    void pasteActiveView() { paste(); }
    void duplicateActiveView() { duplicate(); }
    void removeView(QObject* canvas);
    QZYVComboBox* searchBox() const { return searchBox_; }
    // The timer behind the search box's typing delay (tests drive it).
    QTimer* searchTimer() const { return searchTimer_; }

public Q_SLOTS:
    void onEmbedSearchChanged(bool embedded);
    void refresh();
    void copy();
    void paste();
    void duplicate();
    void selectObjectId(const unsigned long long& id);

Q_SIGNALS:
    void activeViewChanged(TLWorkspaceDocumentView* view);
    void viewsChanged();
    void canvasChanged(TLCanvas* canvas);

private Q_SLOTS:
    void onCanvasChanged(TLCanvas* canvas);
    void onSearch();
    void onBeginWorkspaceClose(TLSuperDoc* doc);
    void onEndWorkspaceClose(TLSuperDoc* doc);

private:
    // The current tree, but none made for a refresh of a tree still held for the first frame (the
    // tree made then reads the workspace as it stands).
    TLWorkspaceDocumentView* builtView();

    TLSuperDocView* tabView_;
    TLSuperDoc* superDoc_;
    TLDocTracker* tracker_;
    QVBoxLayout* layout_;
    QStackedWidget* stack_;
    QZYVComboBox* searchBox_;
    QTimer* searchTimer_ = nullptr;
    QHash<QObject*, TLWorkspaceDocumentView*> views_;
    QSet<QObject*> followed_;
    bool alwaysShowParamRefs_ = false;
    bool readOnly_ = false;
    // The current canvas's tree waits for the first frame of a start-up.
    bool treeHeld_ = false;
};
