/*
 * Sizes the property column whenever the tree is shown and remembers its width when the mouse
 * leaves the header. The width is static, so a change in one preview affects the next one that is
 * shown or resized through resizeHeaders.
 */
#include "editors/schemapreviewtreeview.h"

#include "editors/tlschemapreviewdetailsitem.h"
#include "editors/tlschemapreviewmodel.h"
#include "widgets/qzyvheaderview.h"

#include <QEvent>

int SchemaPreviewTreeView::propertyColumnWidth_ = -1;

SchemaPreviewTreeView::SchemaPreviewTreeView(TLSchemaPreviewDetailsItem* item, QWidget* parent)
    : QTreeView(parent),
      item_(item)
{
    auto* header = new QZYVHeaderView(Qt::Horizontal, this);
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->installEventFilter(this);
    setHeader(header);
}

SchemaPreviewTreeView::~SchemaPreviewTreeView() = default;

int SchemaPreviewTreeView::idealPropertyColWidth() const
{
    // Without an item or model only the indentation counts: at 20 pixels each, a widest name of
    // 120 gives 180, and no model gives 60.
    const TLSchemaPreviewModel* model = item_ ? item_->model() : nullptr;
    return (model ? model->widestPropertySize(font()) : 0) + 3 * indentation();
}

void SchemaPreviewTreeView::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    resizeHeaders();
}

void SchemaPreviewTreeView::resizeHeaders()
{
    if (propertyColumnWidth_ >= 0 && propertyColumnWidth_ < width()) {
        header()->resizeSection(0, propertyColumnWidth_);
        return;
    }
    // A remembered width that does not fit this view is forgotten for the other previews too.
    propertyColumnWidth_ = -1;
    header()->resizeSection(0, idealPropertyColWidth());
}

bool SchemaPreviewTreeView::eventFilter(QObject* object, QEvent* event)
{
    if (object == header() && event->type() == QEvent::Leave) {
        const int size = header()->sectionSize(0);
        // An untouched column at its ideal width is not remembered, so it keeps following the
        // names.
        if (size != idealPropertyColWidth() || propertyColumnWidth_ != -1)
            propertyColumnWidth_ = size;
    }
    return QTreeView::eventFilter(object, event);
}

#include "moc_schemapreviewtreeview.cpp"
