/*
 * Expresses an addition as a deletion run backwards: undo carries out the held
 * DatasetDeleteOperation and redo undoes it. The constructor does the work that belongs to the
 * first run, which is placing and selecting the objects and making the copies. The copies depend
 * on the dataset's objects, so they are made after those exist and removed before them.
 */
#include "operations/datasetaddoperation.h"

#include "operations/datasetdeleteoperation.h"
#include "operations/duplicateondestinationoperation.h"

#include "wsmodel/tldocappnotifier.h"
#include "wsmodel/tllayout.h"
#include "wsmodel/tlobjprops.h"
#include "wsmodel/tlrecordnode.h"

DatasetAddOperation::DatasetAddOperation(TLMainDoc* doc, const QList<TLObject*>& objects, const QString& keyword,
                                         const QList<QString>& destinations, const QSet<QString>& keepPositions)
    : TLDocOperation<TLMainDoc>(doc), deletion_(std::make_unique<DatasetDeleteOperation>(doc, objects, keyword))
{
    // With no keyword given, the first object's keyword decides the side for the alignment,
    // provided it is a record node. The deletion still gets the keyword as it was passed.
    QString datasetKeyword = keyword;
    if (datasetKeyword.isEmpty() && !objects.isEmpty())
        if (const auto* first = dynamic_cast<const TLRecordNode*>(objects.first()))
            datasetKeyword = first->keyword();
    TLLayout* layout = TLLayout::forDocument(doc);
    TLLayout::Rule* alignment = nullptr;
    if (layout) {
        layout->useOperation(this);
        // A keyword that is not a reader's gets the writer's rule, with the right margin.
        alignment = doc->isReader(datasetKeyword)
            ? layout->createRule<TLLayout::Alignment, TLLayout::Margin>(TLLayout::AlignmentRule, TLLayout::Alignment2,
                                                                         TLLayout::MarginLeft)
            : layout->createRule<TLLayout::Alignment, TLLayout::Margin>(TLLayout::AlignmentRule, TLLayout::Alignment1,
                                                                         TLLayout::MarginRight);
        // A column continued where other objects stand moves each new feature type out of their way.
        if (alignment)
            alignment->checkCollisions = true;
    }
    TLDocAppNotifier* notifier = doc->appNotifier();
    for (TLObject* object : objects) {
        if (!object)
            continue;
        if (layout && alignment && !keepPositions.contains(object->name()))
            layout->layoutObject(object->id(), alignment);
        if (notifier)
            notifier->updateCanvasSelection(object->id(), TLObjProps::HighlightType(1));
        // Three objects and two destinations give six copies: both copies of the first object,
        // then those of the second, and so on.
        for (const QString& destination : destinations)
            duplicates_.push_back(std::make_unique<DuplicateOnDestinationOperation>(doc, object->id(), destination,
                                                                                    QString(), TLObject::INVALID_ID));
    }
    // The copies exist when the step is pushed.
    for (const auto& duplicate : duplicates_)
        duplicate->doOperation();
}

DatasetAddOperation::~DatasetAddOperation() = default;

void DatasetAddOperation::doOperation(TLMainDoc* doc)
{
    // The source objects must be back before the copies that are fed from them. This runs on redo,
    // as pushing the step does not execute it.
    deletion_->undoOperation();
    Q_UNUSED(doc);
    for (const auto& duplicate : duplicates_)
        duplicate->doOperation();
}

void DatasetAddOperation::undoOperation(TLMainDoc* doc)
{
    // Copies go first, while the objects that feed them still stand.
    for (const auto& duplicate : duplicates_)
        duplicate->undoOperation();
    Q_UNUSED(doc);
    deletion_->doOperation();
}

void DatasetAddOperation::setRemoveUnreferencedParameters(bool remove)
{
    // Undoing the addition is the deletion's work, so the choice is kept there.
    if (deletion_)
        deletion_->setRemoveUnreferencedParameters(remove);
}

bool DatasetAddOperation::removeUnreferencedParameters() const
{
    return deletion_ ? deletion_->removeUnreferencedParameters() : true;
}

#include "moc_datasetaddoperation.cpp"
