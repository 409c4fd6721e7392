#include "editors/tllinkdetailsitem.h"

#include "actions/setlinkpropertiesaction.h"
#include "canvas/tlcanvas.h"
#include "editors/qzyvlinkdetails.h"
#include "widgets/qzyvscrollarea.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tllink.h"

#include <QtCore/QSet>
#include <QtWidgets/QGridLayout>

TLLinkDetailsItem::TLLinkDetailsItem(QList<unsigned long long>& ids, TLCanvas* canvas, QWidget* parent)
    : TLNodeDetailsItem(ids, parent),
      canvas_(canvas)
{
    scroll_ = new QZYVScrollArea;
    scroll_->setObjectName(QStringLiteral("linkDetails"));
    scroll_->setWidgetResizable(true);
    inner_ = new QWidget(scroll_);
    grid_ = new QGridLayout(inner_);
    for (unsigned long long id : std::as_const(ids_))
        addPanel(id);
    scroll_->setWidget(inner_);
}

TLLinkDetailsItem::~TLLinkDetailsItem()
{
    delete scroll_;
}

void TLLinkDetailsItem::addPanel(unsigned long long id)
{
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    TLObject* object = doc ? doc->objectWithID(id) : nullptr;
    auto* link = dynamic_cast<TLLink*>(object);
    if (!link)
        return;
    auto* panel = new QZYVLinkDetails({link}, canvas_, inner_);
    grid_->addWidget(panel, grid_->rowCount(), 0);
    panels_.append(panel);
}

QWidget* TLLinkDetailsItem::getViewWidget(bool)
{
    return scroll_;
}

QList<QAction*> TLLinkDetailsItem::actions(bool readOnly)
{
    // A fresh command for what is shown now; those made before stay children of the item.
    properties_ = new SetLinkPropertiesAction(canvas_, ids_, this);
    properties_->setReadOnly(readOnly);
    return {properties_.data()};
}

void TLLinkDetailsItem::processModifications(bool, const Modifications& modifications, bool&)
{
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    for (QZYVLinkDetails* panel : std::as_const(panels_)) {
        if (!doc || !doc->objectWithID(panel->currentLinkId()))
            continue;
        const QList<unsigned long long> watched = panel->getUpdateOnIDs();
        for (unsigned long long id : watched)
            if (modifications.value(id) & (TLObjProps::PropertiesModified | TLObjProps::ToolbarModified)) {
                panel->updateLabel();
                break;
            }
    }
    scroll_->updateGeometry();
}

bool TLLinkDetailsItem::adjustItems(const QList<unsigned long long>& detailIds)
{
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    for (unsigned long long id : detailIds)
        if (TLObject* object = doc ? doc->objectWithID(id) : nullptr;
            object && object->objectType() != TLObjProps::FeatureLink && object->objectType() != TLObjProps::AttributeLink)
            return false;
    const QSet<unsigned long long> offered(detailIds.cbegin(), detailIds.cend());
    if (offered.isEmpty())
        return false;
    if (showsIds(detailIds))
        return true;
    takeDistinctIds(detailIds);
    // Panels of connections still selected stay where they are; the others go; new ones come below.
    QSet<unsigned long long> kept;
    QList<QZYVLinkDetails*> staying;
    for (auto it = panels_.crbegin(); it != panels_.crend(); ++it) {
        QZYVLinkDetails* panel = *it;
        if (offered.contains(panel->currentLinkId())) {
            kept.insert(panel->currentLinkId());
            staying.prepend(panel);
        } else {
            grid_->removeWidget(panel);
            delete panel;
        }
    }
    panels_ = staying;
    for (unsigned long long id : std::as_const(ids_))
        if (!kept.contains(id))
            addPanel(id);
    scroll_->updateGeometry();
    if (properties_)
        properties_->setObjectIds(ids_);
    return true;
}

#include "moc_tllinkdetailsitem.cpp"
