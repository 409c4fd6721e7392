// The canvas of one compared document: the ordinary canvas, which on first show highlights what
// the comparison found (added, deleted, modified; dimmed while the summary filters them out),
// records that state on the model objects, and sends property requests to the change summary's
// comparison view instead of the ordinary editor. A re-comparison of the same documents can hand the
// canvas on to the rebuilt views (reuseFor) instead of building the document's scene again: only the
// highlights change.
#pragma once

#include "canvas/tlcanvas.h"
#include "compare/superdocumentdiff.h"
#include "compare/tldiffviewtypes.h"

#include <QSet>

class TLFeatLink;
class TLNetworkNode;
class TLObject;

class TLDiffCanvas : public TLCanvas
{
    Q_OBJECT

public:
    TLDiffCanvas(const ui::wksp::diff::SuperDocumentDiff& comparison, TLDoc* doc, QWidget* parent);
    ~TLDiffCanvas() override;

    // True when the object was highlighted as a change, else when the canvas is read-only;
    // false for an identifier that names no object.
    bool hasPropertyView(TLObjectID objectId) const;
    bool isStyled() const { return styled_; }
    // Takes on the result of a re-comparison of the same document: objects that no longer differ lose
    // their highlight and comparison state at once, the new highlights follow on the next show. False
    // only for a canvas without a document.
    bool reuseFor(const ui::wksp::diff::SuperDocumentDiff& comparison);
    // The objects the canvas has highlighted as changes.
    const QSet<TLObjectID>& styledObjects() const { return styledIds_; }

    // Highlights the differences of the canvas's document.
    void style();
    void styleObject(const TLObject& object, TLObjProps::HighlightType kind);
    // Drops the highlight and the comparison state of an object that no longer differs.
    void unstyleObject(TLObjectID id);
    void styleNodes(const QList<TLNetworkNode*>& nodes, TLObjProps::HighlightType kind);
    void styleLinks(const ui::wksp::diff::Added<TLFeatLink>& links, TLObjProps::HighlightType kind);
    void styleLinks(const ui::wksp::diff::Modified<TLFeatLink, ui::wksp::diff::ModifiedLinkProperties>& links);
    void styleCanvas(const ui::wksp::diff::MainDocument& diff);
    void styleCanvas(const ui::wksp::diff::SubDocument& diff);

    virtual TLObjProps::PersistentID getPersistentID(const TLObject& object) const;

public Q_SLOTS:
    void showPropertyView(TLObjectID objectId);
    void updateFilteredObjects(const TLObjectIDList& filtered, const TLObjectIDList& unfiltered);

Q_SIGNALS:
    void showPropertyView(TLObjPersistentID persistentId, const TLDoc* doc);
    // The comparison states are on the document's objects (after the first show's styling).
    void highlightsApplied();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    template <class Diff, class Visit>
    static void visitChanges(const Diff& diff, const Visit& visit);
    // Calls visit(object, kind) for every change of the comparison on this canvas's document.
    template <class Visit>
    void visitDocumentChanges(const ui::wksp::diff::SuperDocumentDiff& comparison, const Visit& visit) const;

    const ui::wksp::diff::SuperDocumentDiff* comparison_;
    bool styled_ = false;
    QSet<TLObjectID> styledIds_;
};
