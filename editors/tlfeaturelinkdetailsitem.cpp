/*
 * Links one connection to its style editor. The view is built in the constructor, and its
 * parameterChanged signal triggers a new count of the links the chosen style and propagation would
 * affect. applyChanges uses the same operation type with the same inputs, this time to carry the
 * change out.
 */
#include "editors/tlfeaturelinkdetailsitem.h"

#include "canvas/tlcanvas.h"
#include "editors/qzyvlinkeditorview.h"
#include "operations/linksetstyleoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"

#include <QtGui/QAction>

#include <memory>

TLFeatureLinkDetailsItem::TLFeatureLinkDetailsItem(TLFeatLink* link, TLCanvas* canvas, QWidget* parent)
    : TLQueryViewDetailsItem(link ? link->id() : TLObject::INVALID_ID, parent),
      canvas_(canvas),
      doc_(link ? link->document() : nullptr)
{
    // Created here rather than on first request: linkView() casts without a check, and the other
    // methods use its result directly. setupView and the connection need view_ to be set.
    view_ = new QZYVLinkEditorView(canvas, link ? QList<TLFeatLink*>{link} : QList<TLFeatLink*>(), canvas);
    setupView();
    connect(view_, &QZYVQueryView::parameterChanged, this, &TLFeatureLinkDetailsItem::updateNumAffected);
}

QZYVLinkEditorView* TLFeatureLinkDetailsItem::linkView() const
{
    return static_cast<QZYVLinkEditorView*>(view_);
}

TLFeatLink* TLFeatureLinkDetailsItem::link() const
{
    // Links are looked up with linkWithID, not objectWithID; null means the link is gone.
    return doc_ && !ids_.isEmpty() ? dynamic_cast<TLFeatLink*>(doc_->linkWithID(ids_.first())) : nullptr;
}

void TLFeatureLinkDetailsItem::updateNumAffected()
{
    const ui::core::LinkStyle style = linkView()->getLinkStyle();
    // With an invalid style or a vanished link the counts shown before stay.
    if (!style.isValid() || !link())
        return;
    // This operation lives on the stack and is never executed; it serves only to work out the
    // three counts.
    const LinkSetStyleOperation count(doc_, ids_, style, linkView()->getPropagation());
    int selected = 0, upstream = 0, downstream = 0;
    count.numAffectedLinks(selected, upstream, downstream);
    linkView()->setNumAffectedLinks(selected, upstream, downstream);
}

QWidget* TLFeatureLinkDetailsItem::getViewWidget(bool readOnly)
{
    view_->setReadOnly(readOnly);
    return view_;
}

QList<QAction*> TLFeatureLinkDetailsItem::actions(bool)
{
    // Created once and kept, so repeated calls return the same action instead of adding more.
    if (actions_.isEmpty())
        actions_.append(createHelpAction(tr("Launch Connection Properties Help"), TLFeatLink::helpContext(), true, this));
    return actions_;
}

void TLFeatureLinkDetailsItem::applyChanges()
{
    QZYVLinkEditorView* view = linkView();
    if (!view->saveCustomStyle())
        view->clearSave(); // the user kept the style they would have replaced: this one applies unsaved
    // Read after the save question above is settled, so the style applied reflects its outcome.
    const ui::core::LinkStyle style = view->getLinkStyle();
    if (!style.isValid() || !link())
        return;
    auto step = std::make_unique<LinkSetStyleOperation>(doc_, ids_, style, view->getPropagation());
    step->setDescription(tr("Change Link Style"));
    step.release()->execute(false);
}

void TLFeatureLinkDetailsItem::processModifications(bool, const Modifications& modifications, bool&)
{
    TLFeatLink* shown = link();
    if (!shown)
        return;
    // The view names the ids it depends on, which may go beyond the link's own. One match is
    // enough, since updateFromLink refreshes from the link as a whole.
    for (unsigned long long id : linkView()->getUpdateOnIDs())
        if (modifications.contains(id)) {
            linkView()->updateFromLink(shown);
            return;
        }
}

#include "moc_tlfeaturelinkdetailsitem.cpp"
