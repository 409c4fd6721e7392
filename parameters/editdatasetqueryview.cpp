/*
 * Switches a dataset dialog between its dataset field and its fanout directory field. The
 * constructor looks the fields up by name and applies the current mode once, and later changes
 * arrive through the parameterChanged signal. Any of the fields may be absent from the form, so
 * each is checked for null before use.
 */
#include "parameters/editdatasetqueryview.h"

#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvparameter.h"

#include <QFileInfo>

namespace {

const QString kViewFanoutDir = QStringLiteral("FANOUT_DIR");
const QString kViewFanoutGroup = QStringLiteral("FANOUT_GROUP");
const QString kViewFanoutExpression = QStringLiteral("FANOUT_EXPRESSION");

} // namespace

EditDatasetQueryView::EditDatasetQueryView(ui::param::model::Form& form, const QString& datasetParameter,
                                           QWidget* parent)
    : QZYVQueryView(&form, parent, true, false, true)
{
    dataset_ = parameterNamed(datasetParameter);
    fanoutDir_ = parameterNamed(kViewFanoutDir);
    fanoutGroup_ = parameterNamed(kViewFanoutGroup);
    fanoutExpression_ = parameterNamed(kViewFanoutExpression);
    if (fanoutGroup_) {
        // The signal reports only later changes, so the starting value is applied by hand.
        onFanoutModeChanged(fanoutGroup_->parameter()->value());
        connect(this, &QZYVQueryView::parameterChanged, this, [this](const QString& name, const QString& value) {
            if (name == kViewFanoutGroup)
                onFanoutModeChanged(value);
        });
    } else {
        onFanoutModeChanged(QStringLiteral("NO"));
    }
}

void EditDatasetQueryView::showField(QZYVParameter* field, bool shown)
{
    if (field)
        field->setHiddenByView(!shown);
}

void EditDatasetQueryView::splitFanoutPath(const QString& path, QString& directory, QString& expression)
{
    expression.clear();
    const QFileInfo info(path);
    const QString base = info.baseName();
    const QString suffix = info.completeSuffix();
    // A path without a suffix is taken as a directory whole, and the expression stays empty as
    // cleared above.
    if (suffix.isEmpty()) {
        directory = path;
        return;
    }
    // The base name ends at the first dot and the suffix is all that follows: "/data/a.tar.gz" has
    // 14 characters, less 1, 6 and the dot leaves 6, "/data/", and the expression is "a.tar.gz".
    directory = path.left(qMax<qsizetype>(0, path.size() - base.size() - suffix.size() - 1));
    // The length test keeps the root: "/" stays, while "/data/" becomes "/data".
    if (directory.size() >= 2 && directory.endsWith(QLatin1Char('/')))
        directory.chop(1);
    expression = base + QLatin1Char('.') + suffix;
}

void EditDatasetQueryView::onFanoutModeChanged(const QString& mode)
{
    // A field the view hides is not checked either.
    if (mode != QLatin1String("YES")) {
        // Only visibility changes here, so an expression already entered is still there when
        // fanout is switched on again.
        showField(fanoutDir_, false);
        showField(dataset_, true);
        return;
    }
    showField(dataset_, false);
    if (fanoutExpression_ && fanoutDir_) {
        const QString expression = fanoutExpression_->parameter()->value();
        // The unused marker counts as empty; any other expression is kept, and the directory with
        // it.
        if (expression.isEmpty() || expression == QLatin1String("<lt>Unused<gt>")) {
            QString directory;
            QString split;
            splitFanoutPath(dataset_ ? dataset_->parameter()->value() : QString(), directory, split);
            fanoutExpression_->setToValue(split);
            fanoutDir_->setToValue(directory);
        }
    }
    showField(fanoutDir_, true);
}

#include "moc_editdatasetqueryview.cpp"
