/*
 * Opens the parameter dialog of one dataset, which is looked up at each use and not stored. Both
 * constructors lead to keyword(): a feature type's node supplies it while the identifier still
 * resolves, else the stored keyword does, and datasetMgr() turns it into the dataset for the
 * trigger. updateState() builds the menu text from the same keyword.
 */
#include "actions/editdatasetparametersaction.h"

#include "actions/navigatoritemactionsupport.h"
#include "canvas/tlcanvas.h"
#include "parameters/tldialogeditor.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"

#include <QCoreApplication>

EditDataSetParametersAction::EditDataSetParametersAction(TLCanvas* canvas, unsigned long long featureTypeId,
                                                         QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("editds"), parent),
      featureTypeId_(featureTypeId),
      doc_(canvas ? dynamic_cast<TLMainDoc*>(canvas->document()) : nullptr),
      canvas_(canvas)
{
    // An identifier that names no feature type hides the action. This has to come before
    // updateState(), which builds no text for a hidden action.
    const auto* node = doc_ ? dynamic_cast<const TLRecordNode*>(doc_->objectWithID(featureTypeId)) : nullptr;
    if (!node)
        setVisible(false);
    updateState();
}

EditDataSetParametersAction::EditDataSetParametersAction(TLMainDoc* doc, const QString& keyword, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("editds"), parent),
      featureTypeId_(TLObject::INVALID_ID),
      doc_(doc),
      keyword_(keyword)
{
    updateState();
}

QString EditDataSetParametersAction::keyword() const
{
    if (const auto* node = doc_ ? dynamic_cast<const TLRecordNode*>(doc_->objectWithID(featureTypeId_)) : nullptr)
        return node->keyword();
    // The canvas form leaves keyword_ empty, so it yields an empty keyword once its node is gone.
    return keyword_;
}

DatasetMgr* EditDataSetParametersAction::datasetMgr() const
{
    return doc_ ? doc_->datasetMgr(keyword()) : nullptr;
}

void EditDataSetParametersAction::updateState()
{
    if (doc_ && isVisible()) {
        menuText_ = QCoreApplication::translate("QObject", "Edit '%0' Parameters")
                        .replace(QLatin1String("%0"), doc_->keywordDescription(keyword(), true, 50));
        setText(menuText_ + QStringLiteral("..."));
    }
    setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kDatasetParameters)));
    // canvas_ is null in the navigator form and after the canvas is destroyed; the current canvas
    // then decides.
    const bool readOnly = canvas_ ? canvas_->isReadOnly() : tlnav::currentCanvasReadOnly();
    setEnabled(!readOnly);
}

void EditDataSetParametersAction::onTriggered()
{
    DatasetMgr* dataset = datasetMgr();
    if (!dataset)
        return;
    TLDialogEditor editor(tlnav::mainParent());
    editor.editDatasetParameters(dataset, QString());
}

#include "moc_editdatasetparametersaction.cpp"
