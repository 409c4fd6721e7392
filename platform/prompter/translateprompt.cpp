#include "prompter/translateprompt.h"

#include "params/modelform.h"
#include "prompter/qzyvformatprompt.h"
#include "prompter/qzyvquerydialog.h"
#include "prompter/qzyvqueryview.h"
#include "uicore/textutil.h"

#include <QFileInfo>

const QString TranslatePrompt::kSourceFormat = QStringLiteral("SOURCE_FORMAT");
const QString TranslatePrompt::kSourceDataset = QStringLiteral("SOURCE_DATASET");
const QString TranslatePrompt::kDestFormat = QStringLiteral("DEST_FORMAT");
const QString TranslatePrompt::kDestDataset = QStringLiteral("DEST_DATASET");
const QString TranslatePrompt::kBatchFile = QStringLiteral("BATCH_FILE");

TranslatePrompt::TranslatePrompt(int mode, QObject* parent)
    : QObject(parent), mode_(mode), source_(new QZYVFormatPrompt(this)), destination_(new QZYVFormatPrompt(this))
{
}

TranslatePrompt::~TranslatePrompt() = default;

QStringList TranslatePrompt::offeredFormats()
{
    return {QStringLiteral("CSV"), QStringLiteral("GEOJSON")};
}

QString TranslatePrompt::formatForDataset(const QString& dataset)
{
    const QString suffix = QFileInfo(dataset).suffix().toLower();
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt"))
        return QStringLiteral("CSV");
    if (suffix == QLatin1String("geojson") || suffix == QLatin1String("json"))
        return QStringLiteral("GEOJSON");
    return QString();
}

bool TranslatePrompt::exec(const QString& sourceDatasets, const QString& sourceFormat, QWidget* parent)
{
    // The runner's list (commas, quoted names) becomes the prompt's (blanks, quoted names).
    const QStringList datasets = ui::core::pathSplitter(sourceDatasets, QLatin1Char(','), QLatin1Char('"'));
    const QString datasetText = QZYVFormatPrompt::datasetText(datasets);
    QString format = sourceFormat;
    if (format.isEmpty() && !datasets.isEmpty())
        format = formatForDataset(datasets.first());
    const QString choices = offeredFormats().join(QLatin1Char('%'));
    QStringList lines{
        QStringLiteral("GUI TITLE %1").arg(mode_ == 2 ? tr("Create Batch Script") : tr("Set Up Translation")),
        QStringLiteral("GUI CHOICE %1 %2 Source Format:").arg(kSourceFormat, choices),
        QStringLiteral("GUI TEXT %1 Source Dataset:").arg(kSourceDataset),
        QStringLiteral("GUI CHOICE %1 %2 Destination Format:").arg(kDestFormat, choices),
        QStringLiteral("GUI TEXT %1 Destination Dataset:").arg(kDestDataset),
    };
    if (mode_ == 2)
        lines.append(QStringLiteral("GUI TEXT %1 Batch Script:").arg(kBatchFile));
    auto* form = new ui::param::model::Form(lines, nullptr, nullptr);
    QHash<QString, QString> values{{kSourceDataset, datasetText}};
    if (offeredFormats().contains(format))
        values.insert(kSourceFormat, format);
    form->setValues(values);

    QZYVQueryDialog dialog(new QZYVQueryView(form), parent);
    dialog.setObjectName(QStringLiteral("TranslatePrompt"));
    dialog.setWindowTitle(mode_ == 2 ? tr("Create Batch Script") : tr("Set Up Translation"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QHash<QString, QString> entered = form->toDict(true);
    source_->setFormat(entered.value(kSourceFormat));
    source_->setDatasets(entered.value(kSourceDataset).trimmed());
    destination_->setFormat(entered.value(kDestFormat));
    destination_->setDatasets(entered.value(kDestDataset).trimmed());
    batchFile_ = entered.value(kBatchFile).trimmed();
    return true;
}

#include "moc_translateprompt.cpp"
