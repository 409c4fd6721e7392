#include "editors/tllinkdetailsitem.h"

#include "actions/setlinkpropertiesaction.h"
#include "canvas/tlcanvas.h"
#include "editors/qzyvlink.h"
#include "editors/qzyvlinkdetails.h"
#include "widgets/qzyvscrollarea.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tllink.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tlport.h"

#include <QtCore/QEvent>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QSet>
#include <QtGui/QScreen>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace {

// Rows made at once when nothing tells how tall the view will be.
constexpr int kFirstSightFallback = 1200;

// The connection, its ports and their nodes: what a row's panel shows.
QList<unsigned long long> linkShownIds(const TLLink* link)
{
    QList<unsigned long long> ids{link->id()};
    for (const TLPort* port : {link->toPortObject(), link->fromPortObject()}) {
        if (!port)
            continue;
        ids.append(port->id());
        if (const TLNode* node = port->parentNode())
            ids.append(node->id());
    }
    return ids;
}

} // namespace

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
        addRow(id);
    scroll_->setWidget(inner_);
    // Rows come into sight as the view scrolls, grows or lays its rows out anew.
    scroll_->viewport()->installEventFilter(this);
    inner_->installEventFilter(this);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &TLLinkDetailsItem::makePanelsInSight);
}

TLLinkDetailsItem::~TLLinkDetailsItem()
{
    scroll_->viewport()->removeEventFilter(this);
    inner_->removeEventFilter(this);
    disconnect(scroll_->verticalScrollBar(), nullptr, this, nullptr);
    delete scroll_;
}

TLLink* TLLinkDetailsItem::linkOf(unsigned long long id) const
{
    TLDoc* doc = canvas_ ? canvas_->document() : nullptr;
    return dynamic_cast<TLLink*>(doc ? doc->objectWithID(id) : nullptr);
}

int TLLinkDetailsItem::linesOf(const TLLink* link)
{
    int lines = 1;
    for (bool source : {true, false})
        lines = std::max(lines, int(QZYVLink::endText(link, source).count(QLatin1String("<br>"))) + 1);
    return lines;
}

void TLLinkDetailsItem::addRow(unsigned long long id)
{
    const TLLink* link = linkOf(id);
    if (!link)
        return;
    Row row;
    row.id = id;
    row.lines = linesOf(link);
    // The rows of the first screenful are made at once, and so is the first panel of each height,
    // which measures it; a row below a blank waits for the view to show it.
    const QScreen* display = scroll_->screen();
    const int firstSight = display ? display->availableSize().height() : kFirstSightFallback;
    const auto height = heights_.constFind(row.lines);
    if (height == heights_.cend() || (!blanks_ && madeAtOnce_ < firstSight)) {
        makePanel(row);
        madeAtOnce_ += heights_.value(row.lines);
    } else {
        row.blank = new QWidget(inner_);
        row.blank->setObjectName(QStringLiteral("linkDetailsBlank"));
        row.blank->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row.blank->setFixedHeight(*height);
        grid_->addWidget(row.blank, grid_->rowCount(), 0);
        if (inner_->isVisible())
            row.blank->show();
        blanks_ = true;
    }
    rows_.push_back(row);
}

void TLLinkDetailsItem::makePanel(Row& row)
{
    TLLink* link = linkOf(row.id);
    if (!link || row.panel)
        return;
    row.panel = new QZYVLinkDetails({link}, canvas_, inner_);
    if (row.blank) {
        grid_->replaceWidget(row.blank, row.panel);
        delete row.blank;
        row.blank = nullptr;
    } else {
        grid_->addWidget(row.panel, grid_->rowCount(), 0);
    }
    if (inner_->isVisible())
        row.panel->show();
    if (!heights_.contains(row.lines))
        heights_.insert(row.lines, row.panel->sizeHint().height());
}

void TLLinkDetailsItem::makePanelsInSight()
{
    if (!inner_->isVisible() || makingPanels_)
        return;
    const QScopedValueRollback<bool> making(makingPanels_, true);
    // Rows added since the last layout have no place yet: the layout gives them theirs first.
    grid_->activate();
    // The first panel of a kind laid out in the view tells the kind's height for good (it was measured
    // before the view's style reached it): blanks of that kind follow it.
    QSet<int> corrected;
    for (const Row& row : rows_)
        if (row.panel && !measured_.contains(row.lines) && row.panel->isVisible()
            && !row.panel->testAttribute(Qt::WA_PendingResizeEvent)) {
            measured_.insert(row.lines);
            if (heights_.value(row.lines) != row.panel->height()) {
                heights_.insert(row.lines, row.panel->height());
                corrected.insert(row.lines);
            }
        }
    if (!corrected.isEmpty())
        for (const Row& row : rows_)
            if (row.blank && corrected.contains(row.lines))
                row.blank->setFixedHeight(heights_.value(row.lines));
    const QWidget* viewport = scroll_->viewport();
    // The part of the rows the view shows, and half a view on either side.
    const QRect shown(inner_->mapFrom(viewport, QPoint(0, 0)), viewport->size());
    const QRect sight = shown.adjusted(0, -shown.height() / 2, 0, shown.height() / 2);
    for (Row& row : rows_)
        if (row.blank && row.blank->geometry().intersects(sight))
            makePanel(row);
}

bool TLLinkDetailsItem::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::LayoutRequest:
        makePanelsInSight();
        break;
    default:
        break;
    }
    return TLNodeDetailsItem::eventFilter(watched, event);
}

QList<QZYVLinkDetails*> TLLinkDetailsItem::panels() const
{
    QList<QZYVLinkDetails*> made;
    for (const Row& row : rows_)
        if (row.panel)
            made.append(row.panel);
    return made;
}

QWidget* TLLinkDetailsItem::rowWidget(int row) const
{
    const Row& r = rows_.at(std::size_t(row));
    return r.panel ? static_cast<QWidget*>(r.panel) : r.blank;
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
    const auto touched = [&modifications](const QList<unsigned long long>& ids) {
        return std::any_of(ids.cbegin(), ids.cend(), [&modifications](unsigned long long id) {
            return (modifications.value(id) & (TLObjProps::PropertiesModified | TLObjProps::ToolbarModified)) != 0;
        });
    };
    for (Row& row : rows_) {
        if (QZYVLinkDetails* panel = row.panel) {
            if (doc && doc->objectWithID(panel->currentLinkId()) && touched(panel->getUpdateOnIDs()))
                panel->updateLabel();
            continue;
        }
        // A blank takes the height its panel will have now.
        const TLLink* link = linkOf(row.id);
        if (!link || !touched(linkShownIds(link)))
            continue;
        row.lines = linesOf(link);
        if (const auto height = heights_.constFind(row.lines); height != heights_.cend())
            row.blank->setFixedHeight(*height);
        else
            makePanel(row);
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
    // Rows of connections still selected stay where they are; the others go; new ones come below.
    QSet<unsigned long long> kept;
    std::vector<Row> staying;
    for (auto it = rows_.crbegin(); it != rows_.crend(); ++it) {
        const Row& row = *it;
        const unsigned long long id = row.panel ? row.panel->currentLinkId() : linkOf(row.id) ? row.id : 0;
        if (id && offered.contains(id)) {
            kept.insert(id);
            staying.insert(staying.begin(), row);
        } else {
            QWidget* shown = row.panel ? static_cast<QWidget*>(row.panel) : row.blank;
            grid_->removeWidget(shown);
            delete shown;
        }
    }
    rows_ = std::move(staying);
    for (unsigned long long id : std::as_const(ids_))
        if (!kept.contains(id))
            addRow(id);
    scroll_->updateGeometry();
    if (properties_)
        properties_->setObjectIds(ids_);
    return true;
}

#include "moc_tllinkdetailsitem.cpp"
