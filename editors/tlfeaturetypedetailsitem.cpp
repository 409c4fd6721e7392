/*
 * Hosts the feature-type properties editor for one record node in a scroll area and turns its
 * edits into one compound operation. The constructor builds the schemas, formats and context the
 * editor reads, then the editor, then the validator and buttons that depend on it. Edits travel
 * from the editor's changed signal to the validator and viewModified, and leave through
 * takeChanges() in applyChanges(), where applyToOthers() ends too. The node may be deleted while
 * the item is shown, so the methods that read it later ask liveNode() first.
 */
#include "editors/tlfeaturetypedetailsitem.h"

#include "document/tlsuperdoccompoundoperation.h"
#include "editors/tlfunctionvalidator.h"
#include "operations/feattypeeditpropsoperation.h"
#include "operations/userparamaddoperation.h"
#include "parameters/featuretypecontext.h"
#include "parameters/tlzyvschema.h"
#include "prompter/featuretypeproperties.h"
#include "prompter/featuretypepropertiesdlg.h"
#include "prompter/featuretypepropsinfo.h"
#include "prompter/qzyvenablewhenvalid.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "run/tlrunaction.h"
#include "widgets/qzyvhelpbuttoncontroller.h"
#include "widgets/qzyvscrollarea.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlzyvformat.h"

#include <QSet>
#include <QTabWidget>
#include <QWidgetAction>

#include <memory>
#include <vector>

int TLFeatureTypeDetailsItem::tabIndex_ = 0;

TLFeatureTypeDetailsItem::TLFeatureTypeDetailsItem(TLRecordNode* node, QWidget* parent)
    : TLNodeDetailsItem({node->id()}, parent),
      node_(node),
      doc_(node->document())
{
    auto* doc = dynamic_cast<TLMainDoc*>(node->document());
    const bool source = node->isSourceNode();
    // In a document that is not a TLMainDoc the three lists stay empty, and the editor works with
    // the node's own schema and context alone.
    if (doc) {
        // Only formats of the node's own side are offered: for a source node the keywords the
        // document counts as readers, for any other node the rest.
        for (const QString& keyword : doc->keywords())
            if (doc->isReader(keyword) == source)
                formats_.append(new TLZYVFormat(doc, keyword));
        for (const QString& keyword : doc->readers())
            readerFormats_.append(new TLZYVFormat(doc, keyword));
        // With two reader and three writer feature types in the document, a reader's feature type
        // gets one other schema here and a writer's gets two.
        for (TLRecordNode* other : doc->recordNodeMgr()->getList())
            if (other != node && other->isSourceNode() == source)
                otherSchemas_.append(new TLZYVSchema(other));
    }
    schema_ = new TLZYVSchema(node);
    context_ = new FeatureTypeContext(node);
    scroll_ = new QZYVScrollArea;
    scroll_->setObjectName(QStringLiteral("FeatureTypeDetails"));
    scroll_->setWidgetResizable(true);
    editor_ = new FeatureTypeProperties(
        schema_, formats_, source, FeatureTypePropertiesDlg::featureTypeParameterLines(schema_, formats_, source),
        context_, parent);
    editor_->setOtherSchemas(otherSchemas_);
    editor_->setReaderFormats(readerFormats_);
    scroll_->setWidget(editor_);
    // The stored index may come from an editor with more tabs: index 3 is ignored when this one
    // has only two, and the editor keeps its own choice.
    if (QTabWidget* tabs = editor_->tabs(); tabs && tabIndex_ >= 0 && tabIndex_ < tabs->count())
        tabs->setCurrentIndex(tabIndex_);
    // The validator runs its function once while it is constructed, so the editor has to exist by
    // now.
    validator_ = new TLFunctionValidator([this] { return editor_ ? editor_->problem() : QString(); }, this);
    connect(editor_, &FeatureTypeProperties::changed, validator_, &TLFunctionValidator::validate);
    connect(editor_, &FeatureTypeProperties::changed, this, &TLNodeDetailsItem::viewModified);

    applyToOthersButton_ = new QToolButton(editor_);
    applyToOthersButton_->setObjectName(QStringLiteral("applyToOthersButton"));
    applyToOthersButton_->setIcon(QZYVResourceManager::getResourceIcon(QLatin1String(qzyvres::Icon::kApplyToFeatureType)));
    applyToOthersButton_->setToolTip(tr("Apply to Other Feature Types"));
    new QZYVEnableWhenValid(applyToOthersButton_, validator_);
    connect(applyToOthersButton_, &QToolButton::clicked, this, &TLFeatureTypeDetailsItem::applyToOthers);

    helpButton_ = createHelpToolButton(editor_);
    helpController_ = new QZYVHelpButtonController(helpButton_);
    // Read after the stored tab was restored, so the button starts with the contexts of the tab
    // really shown; later changes arrive through the signal.
    helpController_->setHelpContexts(editor_->helpContexts());
    connect(editor_, &FeatureTypeProperties::helpContextChanged, helpController_,
            qOverload<const QZYVHelpButtonController::HelpEntries&>(&QZYVHelpButtonController::setHelpContexts));
}

TLFeatureTypeDetailsItem::~TLFeatureTypeDetailsItem()
{
    if (editor_ && editor_->tabs())
        tabIndex_ = editor_->tabs()->currentIndex();
    // The editor asks its schema, formats and context while it goes: it goes first.
    if (editor_) {
        editor_->setParent(nullptr);
        delete editor_;
        editor_ = nullptr;
    }
    qDeleteAll(formats_);
    qDeleteAll(readerFormats_);
    qDeleteAll(otherSchemas_);
    delete context_;
    delete schema_;
    // The scroll area may already have gone with the panel that showed it; the QPointer is null
    // then and the delete does nothing.
    delete scroll_.data();
}

// Looks the node up by id and compares addresses, without reading through node_, which may dangle.
// An id that now names nothing, or another object, gives null.
TLRecordNode* TLFeatureTypeDetailsItem::liveNode() const
{
    return doc_ && doc_->objectWithID(ids_.first()) == node_ ? node_ : nullptr;
}

QWidget* TLFeatureTypeDetailsItem::getViewWidget(bool readOnly)
{
    // The editor follows the panel both ways: made editable again, its fields take edits again.
    if (editor_)
        editor_->setEnabled(!readOnly);
    return scroll_;
}

ui::param::model::Validator* TLFeatureTypeDetailsItem::validator() const
{
    return validator_;
}

QList<QAction*> TLFeatureTypeDetailsItem::actions(bool readOnly)
{
    QList<QAction*> list;
    auto* applyToOthers = new QWidgetAction(this);
    applyToOthers->setDefaultWidget(applyToOthersButton_);
    applyToOthers->setVisible(!readOnly);
    list.append(applyToOthers);
    list.append(nullptr);
    auto* help = new QWidgetAction(this);
    help->setDefaultWidget(helpButton_);
    list.append(help);
    // The run commands need the live node and a main document with data caching set to Yes;
    // otherwise the list ends with the help button.
    auto* doc = liveNode() ? dynamic_cast<TLMainDoc*>(node_->document()) : nullptr;
    if (doc && doc->getParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), TLParameterOwner::kUnpackDecoded)
                   == QLatin1String("Yes")) {
        list.append(nullptr);
        for (TLRunType type : kRunTypes)
            list.append(new TLRunAction(type, doc, {node_->id()}, TLRunAction::ObjectToolbar, this));
    }
    return list;
}

void TLFeatureTypeDetailsItem::applyToOthers()
{
    if (!editor_ || !liveNode())
        return;
    // Cancelled, or no other feature type chosen: nothing is applied.
    if (!editor_->applyToAll())
        return;
    applyChanges();
}

// Collects the editor's change records, queues one edit per record in a compound operation and
// executes it, so that edits to several feature types are one step.
void TLFeatureTypeDetailsItem::applyChanges()
{
    if (!editor_ || !liveNode())
        return;
    auto* doc = dynamic_cast<TLMainDoc*>(node_->document());
    if (!doc || !doc->parent())
        return;
    std::vector<std::unique_ptr<FeatureTypePropsInfo>> records;
    // The records arrive as raw pointers this method must free; wrapped at once, they are freed on
    // every way out.
    for (FeatureTypePropsInfo* record : editor_->takeChanges())
        records.emplace_back(record);
    // An editor that reports no change makes no step.
    if (records.empty())
        return;
    auto compound = std::make_unique<TLSuperDocCompoundOperation>(*doc->parent());
    QSet<QString> names;
    for (const std::unique_ptr<FeatureTypePropsInfo>& info : records) {
        // A record whose schema has a node of its own edits that node, as for other feature types;
        // any other record falls back to this item's node.
        auto* changed = dynamic_cast<TLZYVSchema*>(info->schema);
        TLRecordNode* target = changed && changed->node() ? changed->node() : node_;
        auto* targetDoc = dynamic_cast<TLMainDoc*>(target->document());
        if (!targetDoc)
            continue;
        names.insert(target->name());
        // Parameters created in the editor are queued ahead of the edit from the same record,
        // which may refer to them. The list is then deleted and its pointer cleared, so the record
        // keeps no dangling one.
        if (info->createdParameters) {
            UserParamAddOperation::addCreatedParameters(targetDoc, info->createdParameters->createdParameters, *compound);
            delete info->createdParameters;
            info->createdParameters = nullptr;
        }
        compound->addOperation(new FeatTypeEditPropsOperation(target, targetDoc, info.get()));
    }
    // Distinct names are counted, not records: one name is quoted in the description, while
    // records for A and B give "Edit 2 Feature Types".
    if (names.size() == 1)
        compound->setDescription(QObject::tr("Edit Feature Type '%0'").replace(QStringLiteral("%0"), *names.cbegin()));
    else
        compound->setDescription(QObject::tr("Edit %0 Feature Types").replace(QStringLiteral("%0"), QString::number(names.size())));
    // The unique_ptr lets go first, so leaving the method does not delete the operation. The
    // records live until the method returns and so outlast this call.
    compound.release()->execute(false);
}

// Asks for a rebuild instead of refreshing fields in place. An id missing from the map yields
// empty flags, and so no rebuild.
void TLFeatureTypeDetailsItem::processModifications(bool, const Modifications& modifications, bool& rebuild)
{
    const QFlags<TLObjProps::Modification> flags = modifications.value(ids_.first());
    rebuild = bool(flags & (TLObjProps::PropertiesModified | TLObjProps::ComponentsModified
                            | TLObjProps::ParameterModified | TLObjProps::ToolbarModified));
}

#include "moc_tlfeaturetypedetailsitem.cpp"
