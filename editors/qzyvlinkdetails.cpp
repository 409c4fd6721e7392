/*
 * Steps through a list of connections and shows one at a time, with tools that act on the one
 * shown. The position index_ is the shared state: currentLink and currentLinkId resolve the
 * identity at that position, and next and previous move it, redraw the row and then call afterMove
 * to bring the Delete action, the buttons and the title in line. The list is fixed at
 * construction, so count() still includes connections deleted since.
 */
#include "editors/qzyvlinkdetails.h"

#include "actions/deleteaction.h"
#include "canvas/tlcanvas.h"
#include "editors/qzyvarrow.h"
#include "editors/qzyvarrowlabel.h"
#include "editors/qzyvlink.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tllink.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tlport.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QIcon qzyvlinkdetailsIcon(const char* key)
{
    return QZYVResourceManager::getResourceIcon(QString::fromLatin1(key));
}

} // namespace

QZYVLinkDetails::QZYVLinkDetails(const QList<TLLink*>& links, TLCanvas* canvas, QWidget* parent)
    : QWidget(parent),
      canvas_(canvas)
{
    // With an empty list no child is created at all, and the pointers to them stay null. That is
    // why later methods check the buttons and the group before use.
    if (links.isEmpty())
        return;
    for (const TLLink* link : links)
        if (link)
            links_.append(link->persistentID());

    zoom_ = new QToolButton(this);
    zoom_->setObjectName(QStringLiteral("zoomToLink"));
    zoom_->setIcon(qzyvlinkdetailsIcon(qzyvres::Icon::kGenericSearch));
    connect(zoom_, &QToolButton::clicked, this, &QZYVLinkDetails::zoomToLink);
    if (canvas_) {
        delete_ = new QToolButton(this);
        delete_->setObjectName(QStringLiteral("deleteLink"));
        // The action is given the id at construction and does not follow index_, so afterMove has
        // to replace it at each step.
        delete_->setDefaultAction(new DeleteAction(canvas_, {currentLinkId()}, delete_));
    }

    view_ = new QZYVLink(this);
    QZYVArrow* arrow = view_->arrow();
    connect(arrow->arrowLabel(), &QZYVLabel::clicked, this, &QZYVLinkDetails::zoomToLink);
    connect(arrow->connector(0), &QZYVLabel::clicked, this, &QZYVLinkDetails::zoomToLink);
    connect(arrow->connector(1), &QZYVLabel::clicked, this, &QZYVLinkDetails::zoomToLink);
    // Text label 1 is the destination end and 0 the source end, as QZYVLink numbers them. The
    // link's target is not used: the slots find the port through the current connection.
    connect(view_->textLabel(1), &QLabel::linkActivated, this, &QZYVLinkDetails::scrollToDestNode);
    connect(view_->textLabel(0), &QLabel::linkActivated, this, &QZYVLinkDetails::scrollToSourceNode);
    if (TLLink* link = currentLink())
        view_->update(link);

    group_ = new QGroupBox(this);
    auto* groupGrid = new QGridLayout(group_);
    // Only several connections get the step buttons and a title. The position starts at 0, so
    // "previous" begins disabled.
    if (links_.size() >= 2) {
        previous_ = new QPushButton(qzyvlinkdetailsIcon(qzyvres::Icon::kToolbarPrev), QString(), group_);
        previous_->setObjectName(QStringLiteral("previousLink"));
        previous_->setEnabled(false);
        previous_->setFlat(true);
        connect(previous_, &QPushButton::clicked, this, &QZYVLinkDetails::previous);
        next_ = new QPushButton(qzyvlinkdetailsIcon(qzyvres::Icon::kToolbarNext), QString(), group_);
        next_->setObjectName(QStringLiteral("nextLink"));
        next_->setFlat(true);
        connect(next_, &QPushButton::clicked, this, &QZYVLinkDetails::next);
        groupGrid->addWidget(previous_, 0, 0);
        groupGrid->addWidget(view_, 0, 1, Qt::AlignTop);
        groupGrid->addWidget(next_, 0, 2);
        updatePreviewTitle();
    } else {
        groupGrid->addWidget(view_, 0, 0, Qt::AlignTop);
    }

    auto* buttons = new QWidget(this);
    auto* column = new QVBoxLayout(buttons);
    column->addWidget(zoom_);
    if (delete_)
        column->addWidget(delete_);
    column->addStretch(1);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    auto* grid = new QGridLayout(this);
    grid->addWidget(buttons, 0, 0, Qt::AlignVCenter);
    grid->addWidget(group_, 0, 1);
    grid->setSpacing(0);
    grid->setContentsMargins(2, 2, 2, 2);

    // A right click anywhere on the panel reaches the panel's own menu.
    for (QWidget* child : findChildren<QWidget*>())
        child->setContextMenuPolicy(Qt::NoContextMenu);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

TLLink* QZYVLinkDetails::currentLink() const
{
    if (!canvas_ || links_.isEmpty() || !canvas_->document())
        return nullptr;
    // The identity may meanwhile resolve to nothing or to an object of another kind. The mask
    // refuses a type of 0 and a type with any bit outside the two connection kinds, before the
    // cast.
    TLObject* object = canvas_->document()->objectWithPersistentID(links_.at(index_));
    const unsigned type = object ? unsigned(object->objectType()) : 0;
    if (!type || (type & ~unsigned(TLObjProps::FeatureLink | TLObjProps::AttributeLink)))
        return nullptr;
    return dynamic_cast<TLLink*>(object);
}

unsigned long long QZYVLinkDetails::currentLinkId() const
{
    if (!canvas_ || links_.isEmpty() || !canvas_->document())
        return TLObject::INVALID_ID;
    const TLObjProps::PersistentID& key = links_.at(index_);
    const TLDoc* doc = canvas_->document();
    // A remembered id counts only while the document still has an object with it; otherwise the
    // persistent identity is resolved again and the entry overwritten. A failed lookup is not
    // remembered, so a connection that comes back is found.
    if (auto known = idCache_.constFind(key); known != idCache_.cend() && doc->objectWithID(*known))
        return *known;
    const unsigned long long id = doc->toObjectID(key);
    if (id != TLObject::INVALID_ID)
        idCache_.insert(key, id);
    return id;
}

void QZYVLinkDetails::updateLabel()
{
    if (TLLink* link = currentLink())
        view_->update(link);
}

void QZYVLinkDetails::zoomToLink() const
{
    if (canvas_ && !links_.isEmpty())
        canvas_->zoomToObject(currentLinkId(), 100);
}

void QZYVLinkDetails::scrollToSourceNode() const
{
    const TLLink* link = currentLink();
    // A current connection implies a canvas, as currentLink returns null without one, so canvas_
    // needs no check here or in scrollToDestNode.
    if (TLPort* port = link ? link->fromPortObject() : nullptr)
        canvas_->centerObject(port->id());
}

void QZYVLinkDetails::scrollToDestNode() const
{
    const TLLink* link = currentLink();
    if (TLPort* port = link ? link->toPortObject() : nullptr)
        canvas_->centerObject(port->id());
}

void QZYVLinkDetails::next()
{
    // The position stops at the last connection and does not wrap round; previous stops at 0 in
    // the same way. afterMove runs even when nothing moved and then only sets the same state
    // again.
    if (index_ < count() - 1) {
        ++index_;
        updateLabel();
    }
    afterMove();
}

void QZYVLinkDetails::previous()
{
    if (index_ > 0) {
        --index_;
        updateLabel();
    }
    afterMove();
}

void QZYVLinkDetails::afterMove()
{
    // Delete acts on the connection shown now.
    if (delete_ && canvas_) {
        // The new action is installed before the old one is deleted, so the button is never left
        // with a deleted default action. Without the delete, each step would leave another action
        // behind, owned by the button until the panel goes.
        QAction* before = delete_->defaultAction();
        delete_->setDefaultAction(new DeleteAction(canvas_, {currentLinkId()}, delete_));
        delete before;
    }
    if (previous_)
        previous_->setEnabled(index_ != 0);
    if (next_)
        next_->setEnabled(index_ != count() - 1);
    updatePreviewTitle();
}

void QZYVLinkDetails::updatePreviewTitle()
{
    // index_ counts from 0 and the title from 1: position 1 of three connections reads "2 of 3".
    if (group_ && links_.size() >= 2)
        group_->setTitle(tr("%0 of %1 Selected Connections").arg(index_ + 1).arg(count()));
}

void QZYVLinkDetails::hideDeleteZoom()
{
    // Hiding Delete also takes it out of the context menu, which tests the button; zooming stays
    // available there.
    if (zoom_)
        zoom_->hide();
    if (delete_)
        delete_->hide();
}

QList<unsigned long long> QZYVLinkDetails::getUpdateOnIDs() const
{
    QList<unsigned long long> ids;
    const TLLink* link = currentLink();
    if (!link)
        return ids;
    // Ids may repeat: a connection whose two ends sit on the same node lists that node twice. A
    // missing port is left out with its node, and the result is empty when the connection is gone.
    for (const TLPort* port : {link->toPortObject(), link->fromPortObject()}) {
        if (!port)
            continue;
        ids.append(port->id());
        if (const TLNode* node = port->parentNode())
            ids.append(node->id());
    }
    ids.append(link->id());
    return ids;
}

void QZYVLinkDetails::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu;
    menu.setObjectName(QStringLiteral("LinkDetailsMenu"));
    const auto text = [](const char* source) { return QCoreApplication::translate("QObject", source); };
    // The output port is the connection's source end and the input port its destination.
    connect(menu.addAction(text("Scroll to Output Port")), &QAction::triggered, this,
            &QZYVLinkDetails::scrollToSourceNode);
    connect(menu.addAction(text("Scroll to Input Port")), &QAction::triggered, this,
            &QZYVLinkDetails::scrollToDestNode);
    menu.addSeparator();
    connect(menu.addAction(qzyvlinkdetailsIcon(qzyvres::Icon::kGenericSearch), text("Zoom to Link")),
            &QAction::triggered, this, &QZYVLinkDetails::zoomToLink);
    // isHidden tells an explicit hide() from a panel that is merely not on screen. The action
    // belongs to the menu and goes with it when the method returns.
    if (canvas_ && delete_ && !delete_->isHidden()) {
        menu.addSeparator();
        menu.addAction(new DeleteAction(canvas_, {currentLinkId()}, &menu));
    }
    menu.move(event->globalPos());
    menu.exec();
    event->accept();
}

#include "moc_qzyvlinkdetails.cpp"
