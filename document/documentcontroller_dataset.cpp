// Adding a reader or writer through the format dialog (DocumentController::getDataset, full form).
#include "document/documentcontroller.h"

#include "document/documentcontroller_app.h"
#include "document/tlsuperdocscopedoperation.h"
#include "prompter/qzyvformatdialog.h"
#include "uicore/textutil.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QWidget>

namespace {

// The value of a key in a list of key, value pairs; empty when it is not there.
QString datasetDirective(const QList<QString>& directives, const QString& key)
{
    for (qsizetype i = 0; i + 1 < directives.size(); i += 2)
        if (directives.at(i) == key)
            return directives.at(i + 1);
    return QString();
}

} // namespace

bool DocumentController::getDataset(TLMainDoc* doc, const QString& dataset, const QString& role, bool isReader)
{
    if (!doc || !doc->parent())
        return false;
    doc->parent()->userInteractionState().values.insert(QStringLiteral("updateMode"), false);
    QString format;
    QString chosen;
    QList<QString> directives;
    return getDatasetWithDirectives(doc, dataset, role, isReader, format, chosen, directives);
}

bool DocumentController::getDatasetWithDirectives(TLMainDoc* doc, const QString& dataset, const QString& role,
                                                  bool isReader, QString& format, QString& chosenDataset,
                                                  QList<QString>& directiveList)
{
    if (!doc || !doc->parent())
        return false;
    TLSuperDoc* superDoc = doc->parent();
    if (format.isEmpty()) {
        const QString guess = guessFormatFromDataset(dataset);
        if (!guess.isEmpty())
            format = guess;
    }
    const bool schemaReader = isReader && role == QLatin1String("SCHEMA_READER");
    const bool update =
        !schemaReader && superDoc->userInteractionState().values.value(QStringLiteral("updateMode")).toBool();
    QString title;
    QString help;
    if (schemaReader) {
        title = tr("Add Reader as Resource");
        help = QStringLiteral("tl_format_prompt_reader_schema");
    } else if (isReader) {
        title = update ? tr("Update Reader") : tr("Add Reader");
        help = update ? QStringLiteral("tl_format_prompt_update_reader_writer") : QStringLiteral("tl_format_prompt_reader");
    } else {
        title = update ? tr("Update Writer") : tr("Add Writer");
        help = update ? QStringLiteral("tl_format_prompt_update_reader_writer") : QStringLiteral("tl_format_prompt_writer");
    }
    QList<QString> directives = directiveList;
    if (update) {
        directives << QStringLiteral("_ZYV_UPDATE_DATASET_") << QStringLiteral("YES");
        if (isReader)
            directives << QStringLiteral("_ZYV_UPDATE_FEATURE_TYPES_") << QStringLiteral("YES");
    }
    directives << QStringLiteral("TITLE") << title << QStringLiteral("HELP") << help;
    if (!schemaReader)
        directives << QStringLiteral("SHOW_DYNAMIC_CHECKBOX") << QStringLiteral("yes");
    if (!isReader) {
        bool readerFeatureTypes = false;
        if (doc->recordNodeMgr())
            for (const TLRecordNode* node : doc->recordNodeMgr()->getList())
                readerFeatureTypes = readerFeatureTypes || node->isSourceNode();
        directives << QStringLiteral("SHOW_ZIP_BUTTON") << QStringLiteral("yes") << QStringLiteral("READER_FEATURE_TYPES")
                   << (readerFeatureTypes ? QStringLiteral("yes") : QStringLiteral("no"));
    }

    QString metafile;
    QString coordsys = datasetDirective(directives, QStringLiteral("COORDSYS"));
    QString runtimeMacros = datasetDirective(directives, QStringLiteral("RUNTIME_MACROS"));
    QString metaMacros;
    QString idList;
    QWidget* parent = doccontroller::mainParent();
    const long parentWindow = parent ? long(parent->winId()) : 0;
    if (!showFormatsDialog(format, dataset, title, format, metafile, chosenDataset, coordsys, runtimeMacros, metaMacros,
                           idList, QString(), parentWindow, !isReader, 0)) {
        superDoc->userInteractionState().clear();
        return false;
    }
    directiveList = {QStringLiteral("RUNTIME_MACROS"), runtimeMacros, QStringLiteral("META_MACROS"), metaMacros,
                     QStringLiteral("METAFILE"),       metafile,      QStringLiteral("COORDSYS"),    coordsys};
    if (isReader || !idList.isEmpty())
        directiveList << QStringLiteral("IDLIST") << idList;
    if (!metafile.isEmpty())
        format = metafile;

    // The dataset with its settings, as one step. Passwords are never kept.
    TLSuperDocScopedOperation scope(title, doc, superDoc);
    DatasetMgr* added = isReader ? doc->addReader(format, chosenDataset) : doc->addWriter(format, chosenDataset);
    if (!added)
        return false;
    if (schemaReader)
        added->setSchemaReader(true);
    const QStringList pairs = ui::core::sdfStringToList(runtimeMacros, ',');
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        const QString& name = pairs.at(i);
        if (name == QZYVFormatDialog::kSchemaChoiceParameter)
            superDoc->userInteractionState().values.insert(QStringLiteral("schemaChoice"), pairs.at(i + 1));
        if (name.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0 || name.startsWith(QLatin1Char('_')))
            continue;
        added->setParameterValue(added->getKeywordSpecificParameterName(name), pairs.at(i + 1));
    }
    if (!coordsys.isEmpty())
        added->setParameterValue(added->getKeywordSpecificParameterName(QStringLiteral("COORDSYS")), coordsys);
    return true;
}
