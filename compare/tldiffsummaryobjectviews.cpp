/*
 * Builds the detail widgets for links, loops, inputs and outputs, feature types and datasets, and
 * sets their editors read-only. Except for inputs and outputs, the editor sits in a plain
 * container below a row with the enabled state. The caller receives a widget without a parent and
 * has to place or delete it; Qt's parent chain deletes the inner editors with it, so pointers
 * returned through reference parameters must not be deleted separately. Feature type views also
 * depend on a FeatureTypeResources that the caller keeps alive.
 */
#include "compare/tldiffsummaryobjectviews.h"

#include "compare/tldiffsummaryitem.h"
#include "editors/qzyvinputioview.h"
#include "editors/qzyvioloopdetails.h"
#include "editors/qzyvlinkeditorview.h"
#include "editors/qzyvloopeditorview.h"
#include "editors/qzyvoutputioview.h"
#include "parameters/featuretypecontext.h"
#include "parameters/tldialogeditor.h"
#include "parameters/tlzyvschema.h"
#include "prompter/featuretypeproperties.h"
#include "prompter/featuretypepropertiesdlg.h"
#include "prompter/qzyvqueryview.h"
#include "widgets/qzyvlabel.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlzyvformat.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace tldiffsummary {

namespace {

// Names come from the compared files: shown as they are, never read as markup (links included).
QZYVLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QZYVLabel(QString(), text, parent);
    // A QLabel guesses its format by default, so a name that contains markup tags would lose them
    // and be drawn in their style.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The container has no parent, so it belongs to the caller. The layout comes back through the
// parameter and is owned by the container.
QWidget* plainContainer(QVBoxLayout*& layout)
{
    auto* container = new QWidget;
    layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    return container;
}

void addOrder(QVBoxLayout* layout, bool before, const std::optional<ui::wksp::diff::RunTimeOrder>& order)
{
    // Without an order no row is added. The clamp comes before the cast because a negative
    // position would wrap: -1 would turn into 4294967295 with a 32-bit unsigned, while here it
    // becomes 0.
    if (order)
        layout->addLayout(TLDiffSummaryItem::runTimeOrderLayout(
            unsigned(std::max(0, before ? order->before : order->after)), before, Qt::AlignRight));
}

// A query view in a frame, at the top of the container's room.
void addFramed(QVBoxLayout* layout, QWidget* container, QWidget* view)
{
    auto* box = new QGroupBox(container);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    // Adding the view to the layout reparents it to the box, so it is deleted along with the
    // container.
    boxLayout->addWidget(view, 0, Qt::AlignTop);
    layout->addWidget(box, 2, Qt::AlignTop);
}

} // namespace

QWidget* linkView(TLCanvas* canvas, const TLFeatLink& link, bool before,
                  const std::optional<ui::wksp::diff::RunTimeOrder>& order)
{
    QVBoxLayout* layout = nullptr;
    QWidget* container = plainContainer(layout);
    // Moves to the right when an order row follows, to line up with that row's right alignment.
    layout->addLayout(
        TLDiffSummaryItem::enabledLayout(link.isEnabled(), before, order ? Qt::AlignRight : Qt::AlignLeft));
    addOrder(layout, before, order);
    // The editor takes mutable links, hence the cast; setReadOnly() follows at once, before the
    // widget can reach a user.
    auto* view = new QZYVLinkEditorView(canvas, {const_cast<TLFeatLink*>(&link)}, nullptr);
    view->setReadOnly(true);
    layout->addWidget(view);
    return container;
}

QWidget* loopView(const TLLoopNode& loop, QZYVQueryView*& editor, bool before)
{
    QVBoxLayout* layout = nullptr;
    QWidget* container = plainContainer(layout);
    layout->addWidget(plainLabel(loop.name(), container), 0, Qt::AlignLeft);
    layout->addLayout(TLDiffSummaryItem::enabledLayout(loop.isEnabled(), before, Qt::AlignRight));
    auto* view = new QZYVLoopEditorView(const_cast<TLLoopNode*>(&loop), container);
    view->setReadOnly(true);
    view->maskSecrets();
    // Lets the caller address the editor inside the frame, as the return value is the container
    // around it.
    editor = view;
    addFramed(layout, container, view);
    return container;
}

QWidget* ioNodeView(const TLSubDocIONode& node)
{
    auto* target = const_cast<TLSubDocIONode*>(&node);
    switch (node.ioType()) {
    case TLSubDocIONode::LoopIO: {
        auto* details = new QZYVIOLoopDetails(target, nullptr);
        details->setReadOnly(true);
        return details;
    }
    case TLSubDocIONode::Output: {
        auto* view = new QZYVOutputIOView(target, nullptr);
        view->setReadOnly(true);
        return view;
    }
    // Input leaves the switch and shares the view below with any value the cases do not name.
    case TLSubDocIONode::Input:
        break;
    }
    auto* view = new QZYVInputIOView(target, true, nullptr);
    view->setReadOnly(true);
    return view;
}

FeatureTypeResources::FeatureTypeResources(const TLRecordNode& node)
{
    auto* target = const_cast<TLRecordNode*>(&node);
    schema = std::make_unique<TLZYVSchema>(target);
    // Formats are collected for nodes of a main document; in any other document the cast yields
    // null and the list stays empty. A source node gets the reader keywords and any other node the
    // writer keywords: with readers A and B and writer C, a source node gets A and B.
    if (const auto* doc = dynamic_cast<const TLMainDoc*>(node.document()))
        for (const QString& keyword : doc->keywords())
            if (doc->isReader(keyword) == node.isSourceNode())
                formats.push_back(std::make_unique<TLZYVFormat>(doc, keyword));
    context = std::make_unique<FeatureTypeContext>(target);
}

// Defined where the headers of the owned types are included, since deleting through a unique_ptr
// needs the complete type.
FeatureTypeResources::~FeatureTypeResources() = default;

// The returned pointers stay owned by formats and are valid as long as this object is.
QList<ZYVFormat*> FeatureTypeResources::formatList() const
{
    QList<ZYVFormat*> list;
    for (const auto& format : formats)
        list.append(format.get());
    return list;
}

// The widget gets bare pointers to the schema, formats and context, so resources must outlive it.
QWidget* featureTypeView(const TLRecordNode& node, FeatureTypeResources& resources,
                         FeatureTypeProperties*& properties, bool before)
{
    QVBoxLayout* layout = nullptr;
    QWidget* container = plainContainer(layout);
    layout->addLayout(TLDiffSummaryItem::enabledLayout(node.isEnabled(), before, Qt::AlignLeft));
    const QList<ZYVFormat*> formats = resources.formatList();
    const bool source = node.isSourceNode();
    properties = new FeatureTypeProperties(
        resources.schema.get(), formats, source,
        FeatureTypePropertiesDlg::featureTypeParameterLines(resources.schema.get(), formats, source),
        resources.context.get(), container);
    properties->conserveHorizontalSpace();
    properties->setReadOnly(true);
    properties->setObjectName(QStringLiteral("featureTypeProperties"));
    layout->addWidget(properties);
    return container;
}

QString datasetDescription(const DatasetMgr& dataset)
{
    // A dataset without a main document has nothing to look a description up in, so its bare
    // keyword is shown.
    const TLMainDoc* doc = dataset.mainDocument();
    return doc ? doc->keywordDescription(dataset.keyword(), true, -1) : dataset.keyword();
}

QWidget* datasetView(const DatasetMgr& dataset, QZYVQueryView*& view, QLabel*& label, bool before,
                     const std::optional<ui::wksp::diff::RunTimeOrder>& order)
{
    QVBoxLayout* layout = nullptr;
    QWidget* container = plainContainer(layout);
    label = plainLabel(datasetDescription(dataset), container);
    layout->addWidget(label, 0, Qt::AlignLeft);
    layout->addLayout(TLDiffSummaryItem::enabledLayout(dataset.isEnabled(), before, Qt::AlignRight));
    addOrder(layout, before, order);
    const TLMainDoc* doc = dataset.mainDocument();
    // Looks the dataset up again by keyword, which yields the mutable manager that the editor call
    // takes.
    DatasetMgr* shown = doc ? doc->datasetMgr(dataset.keyword()) : nullptr;
    // Cleared first, so the caller gets null when there is no manager or the editor makes no view.
    // The container then still holds the label and the enabled row.
    view = nullptr;
    if (shown) {
        TLDialogEditor editor(nullptr);
        QHash<QString, QString> values;
        QHash<QString, int> flags;
        bool grouped = false;
        view = editor.createDatasetParametersView(shown, QString(), values, flags, grouped);
    }
    if (view) {
        view->setReadOnly(true);
        view->maskSecrets();
        addFramed(layout, container, view);
    }
    return container;
}

} // namespace tldiffsummary
