// The document tabs of one side of a comparison: the ordinary document tab view with comparison
// canvases, a tab bar that colours changed documents, a tinted background (editable or read-only)
// and a placeholder tab for a custom transformer that has no counterpart on this side. When the views
// are rebuilt for a re-comparison of the same documents, the old side hands its canvases to the new
// one, which shows them again with the new result's highlights instead of building new ones.
#pragma once

#include "compare/superdocumentdiff.h"
#include "compare/tldiffviewtypes.h"
#include "navigator/tlsuperdocview.h"

#include <QHash>
#include <QPointer>

class TLDiffCanvas;
class TLDiffTabBar;

class TLDiffSuperDocView : public TLSuperDocView
{
    Q_OBJECT

public:
    TLDiffSuperDocView(TLSuperDoc* superDoc, const ui::wksp::diff::SuperDocumentDiff& comparison, bool readOnly,
                       QWidget* parent);
    ~TLDiffSuperDocView() override;

    using CanvasPool = QHash<TLDoc*, QPointer<TLDiffCanvas>>;

    bool isReadOnly() const { return readOnly_; }
    // Takes the comparison canvases out of the tabs and gives them away; the view no longer follows
    // the document controller (it is about to go).
    CanvasPool releaseCanvases();
    // Canvases of another side of the same super document, shown again instead of new ones when their
    // documents are shown here and they can serve this side's comparison. The view deletes those it
    // does not use.
    void adoptCanvases(CanvasPool canvases);
    TLDiffTabBar* diffTabBar() const { return tabBar_; }
    int blankIndex() const { return blankIndex_; }

    // Adds the placeholder tab ("blank") and makes it current; nothing while one exists.
    void addBlankCanvas(const QString& title);
    // Makes current every tab of that document title, in tab order.
    void setActiveDoc(const QString& title);
    void styleBackground(bool editable);

public Q_SLOTS:
    // Removes the placeholder when another tab than it (and than the first) becomes current.
    void removeBlankCanvas(int index);

Q_SIGNALS:
    void showPropertyView(TLObjPersistentID persistentId, const TLDoc* doc);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    TLCanvas* createCanvas(TLDoc* doc) override;

private:
    const ui::wksp::diff::SuperDocumentDiff& comparison_;
    CanvasPool adopted_;
    int blankIndex_ = -1;
    bool readOnly_;
    TLDiffTabBar* tabBar_ = nullptr;
};
