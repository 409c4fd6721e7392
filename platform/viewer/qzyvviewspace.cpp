#include "viewer/qzyvviewspace.h"

#include <QDir>

int QZYVViewspace::addView()
{
    views_.append(QList<Dataset>());
    return int(views_.size()) - 1;
}

void QZYVViewspace::addDataset(int view, const QString& format, const QString& dataset, const QStringList& parameters)
{
    if (view < 0)
        return;
    while (views_.size() <= view)
        views_.append(QList<Dataset>());
    views_[view].append({format, dataset, parameters});
}

QList<QZYVViewspace::Dataset> QZYVViewspace::datasets(int view) const
{
    return view >= 0 && view < views_.size() ? views_.at(view) : QList<Dataset>();
}

QStringList QZYVViewspace::datasetPaths() const
{
    QStringList paths;
    const QDir base(workingDirectory_.isEmpty() ? QDir::currentPath() : workingDirectory_);
    for (const QList<Dataset>& view : views_)
        for (const Dataset& dataset : view)
            paths.append(QDir::cleanPath(base.absoluteFilePath(dataset.dataset)));
    return paths;
}
