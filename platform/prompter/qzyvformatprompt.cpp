#include "prompter/qzyvformatprompt.h"

#include "uicore/textutil.h"

QZYVFormatPrompt::QZYVFormatPrompt(QObject* parent) : QObject(parent) { }

QZYVFormatPrompt::~QZYVFormatPrompt() = default;

QStringList QZYVFormatPrompt::datasetList() const
{
    return ui::core::pathSplitter(datasets_, QLatin1Char(' '), QLatin1Char('"'));
}

QString QZYVFormatPrompt::datasetText(const QStringList& datasets)
{
    QStringList parts;
    for (const QString& dataset : datasets) {
        if (dataset.contains(QLatin1Char(' ')) || dataset.contains(QLatin1Char('"')))
            parts.append(QLatin1Char('"') + QString(dataset).remove(QLatin1Char('"')) + QLatin1Char('"'));
        else
            parts.append(dataset);
    }
    return parts.join(QLatin1Char(' '));
}

#include "moc_qzyvformatprompt.cpp"
