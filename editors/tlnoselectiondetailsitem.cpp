/*
 * Shows and edits the metadata of the canvas's document through a properties panel. Loading copies
 * the document's values into the panel and at once reads them back as a baseline; applying
 * compares the panel with that baseline and hands only the differences to the document controller
 * as one operation. A change signal from the controller runs the load again. Edit signals are
 * disconnected during a load, so filling the panel is not taken for typing.
 */
#include "editors/tlnoselectiondetailsitem.h"

#include "app/tlapp.h"
#include "catalogue/transformermgr.h"
#include "document/documentcontroller.h"
#include "editors/qzyvdocumentpropertieswidget.h"
#include "editors/qzyvtransformernamevalidator.h"
#include "params/validatefields.h"
#include "widgets/qzyvdefaultsbuttonimpl.h"
#include "widgets/qzyvdefaultstoolbutton.h"
#include "widgets/qzyvhelpbuttoncontroller.h"
#include "widgets/qzyvtransformercategories.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperation.h"

#include <QToolButton>
#include <QWidgetAction>

namespace {

// The product defaults go to the first defaults button a no-selection item builds, once per process.
bool& noSelectionDefaultsGiven()
{
    static bool given = false;
    return given;
}

// A super document of this type is a transformer definition edited on its own.
constexpr int kTransformerDocumentType = 3;

} // namespace

// The base gets the invalid id as its only id, since no canvas object stands behind this item.
TLNoSelectionDetailsItem::TLNoSelectionDetailsItem(TLDoc* document, QWidget* parent)
    : TLNodeDetailsItem({TLObject::INVALID_ID}, parent),
      document_(document)
{
    // The panel type follows two questions: is the document a sub-document, and is it the primary
    // one of its super document? A primary sub-document is a linked transformer, any other
    // sub-document an embedded one. A plain document is a workspace unless its super document has
    // the transformer type.
    TLSuperDoc* superDoc = document ? document->parent() : nullptr;
    const bool subDoc = dynamic_cast<TLSubDoc*>(document) != nullptr;
    const bool primary = superDoc && superDoc->primaryDocument() == document;
    QZYVDocumentPropertiesWidget::ComponentType type = QZYVDocumentPropertiesWidget::Workspace;
    if (subDoc && primary)
        type = QZYVDocumentPropertiesWidget::LinkedTransformer;
    else if (subDoc)
        type = QZYVDocumentPropertiesWidget::EmbeddedTransformer;
    else if (superDoc && superDoc->documentType() == kTransformerDocumentType)
        type = QZYVDocumentPropertiesWidget::LinkedTransformer;
    // Our model keeps no published or locked state of a linked transformer: renaming is always offered.
    const bool renameAllowed = true;

    // Without a running application object the shared catalogue instance serves, so the item can
    // be built either way.
    const TransformerMgr* transformers =
        TLApp::instance_ ? TLApp::instance_->getTransformerMgr() : &TransformerMgr::instance();
    const QZYVTransformerCategories categories(nullptr, transformers);
    panel_ = new QZYVDocumentPropertiesWidget(QString(), type, categories.values(), renameAllowed, parent);
    panel_->setObjectName(QStringLiteral("DocumentProperties"));
    panel_->showVersion(subDoc && primary);

    if (superDoc)
        if (auto* controller = dynamic_cast<DocumentController*>(superDoc->delegate()))
            connect(controller, &DocumentController::propertiesChanged, this,
                    &TLNoSelectionDetailsItem::propertiesUpdated);
    // The first load goes through the same slot as later ones, which also makes the first
    // connection for edits.
    propertiesUpdated();
    panel_->closeDescription();

    helpButton_ = createHelpToolButton(panel_);
    helpController_ = new QZYVHelpButtonController(helpButton_);
    const QString helpContext = type == QZYVDocumentPropertiesWidget::Workspace
                                    ? QStringLiteral("workspace_parameters")
                                    : QStringLiteral("tl_custom_transformers");
    helpController_->setHelpContexts(QZYVHelpButtonController::HelpEntries{
        {helpContext, tr("Parameter Descriptions")},
        {tr("https://www.markdownguide.org/basic-syntax/"), tr("Markdown Syntax")}});

    validator_ = new ui::param::model::ValidateFields(panel_);
    // The validator starts empty and gets the name check only when the panel offers one.
    if (panel_->nameValidator())
        validator_->add(panel_->nameValidator());
}

TLNoSelectionDetailsItem::~TLNoSelectionDetailsItem()
{
    // Handing the button to a widget action takes it away from the panel, so deleting the panel
    // alone would not surely remove it. Both pointers are guarded: one that was already destroyed
    // elsewhere reads as null, and deleting null does nothing.
    delete helpButton_.data();
    delete panel_.data();
}

QString TLNoSelectionDetailsItem::documentParametersTitle(const TLDoc* document)
{
    // Any sub-document counts as a transformer here, primary or not, unlike in the constructor,
    // where the two get different panel types.
    const TLSuperDoc* superDoc = document ? document->parent() : nullptr;
    if (dynamic_cast<const TLSubDoc*>(document) || (superDoc && superDoc->documentType() == kTransformerDocumentType))
        return tr("Transformer Parameters");
    return tr("Workspace Parameters");
}

void TLNoSelectionDetailsItem::propertiesUpdated()
{
    if (!panel_ || !document_)
        return;
    // Disconnected first for two reasons: setData must not reach the dock as an edit, and
    // connecting again on each load would otherwise add a second connection and report each edit
    // twice.
    disconnect(panel_, &QZYVDocumentPropertiesWidget::dataChanged, this, &TLNodeDetailsItem::viewModified);
    panel_->setData(document_->metadataValues());
    // The baseline is what the panel gives back, not what the document holds, because applyChanges
    // compares it with the same call.
    loaded_ = panel_->values(false);
    connect(panel_, &QZYVDocumentPropertiesWidget::dataChanged, this, &TLNodeDetailsItem::viewModified);
}

QWidget* TLNoSelectionDetailsItem::getViewWidget(bool readOnly)
{
    panel_->setReadOnly(readOnly);
    return panel_;
}

ui::param::model::Validator* TLNoSelectionDetailsItem::validator() const
{
    return validator_;
}

QList<QAction*> TLNoSelectionDetailsItem::actions(bool readOnly)
{
    QList<QAction*> list;
    auto* defaults = new QWidgetAction(this);
    auto* button = new QZYVDefaultsToolButton(panel_, panel_);
    button->setObjectName(QStringLiteral("defaultsButton"));
    if (!noSelectionDefaultsGiven()) {
        noSelectionDefaultsGiven() = true;
        button->impl()->setZYVDefaults(panel_->systemDefaults(true));
    }
    defaults->setDefaultWidget(button);
    // In read-only mode the action stays in the list but hidden, so the order of the entries is
    // the same in both modes.
    defaults->setVisible(!readOnly);
    list.append(defaults);
    list.append(nullptr);
    auto* help = new QWidgetAction(this);
    help->setDefaultWidget(helpButton_);
    list.append(help);
    return list;
}

void TLNoSelectionDetailsItem::applyChanges()
{
    if (!panel_ || !document_ || !document_->parent())
        return;
    // Only what the user changed is written: the panel shows stored values in its own form (rich text
    // regenerated, "NO" for an unset markdown switch), which must not count as edits.
    QHash<QString, QString> changed;
    const QHash<QString, QString> now = panel_->values(false);
    // If only the name went from A to B since the last load, changed holds just that one key. A
    // key that the panel did not report at load time counts as changed.
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (!loaded_.contains(it.key()) || loaded_.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    if (changed.isEmpty())
        return;
    std::unique_ptr<TLSuperDocOperation> step = DocumentController::documentSetMetadataOperation(document_, changed);
    if (!step)
        return;
    step->setDescription(tr("Edit %0").replace(QStringLiteral("%0"), documentParametersTitle(document_)));
    // The smart pointer lets go before the operation runs, so nothing here deletes or touches it
    // afterwards.
    step.release()->execute(false);
}

void TLNoSelectionDetailsItem::processModifications(bool, const Modifications&, bool& reset)
{
    // The panel never needs rebuilding for modified objects; new values reach it through
    // propertiesUpdated.
    reset = false;
}

#include "moc_tlnoselectiondetailsitem.cpp"
