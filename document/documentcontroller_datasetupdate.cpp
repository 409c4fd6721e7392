// Re-reading ("updating") a reader or writer from its source and renaming one: the dataset's stored
// format, dataset and settings go through the dataset read again, with the format dialog in its update
// form or silently; the merge then replaces the dataset as one step and logs the update summary.
#include "document/documentcontroller.h"

#include "catalogue/formatdefinition.h"
#include "catalogue/formatutil.h"
#include "document/datasetrequeststate.h"
#include "document/rundialog.h"
#include "operations/datasetrenameoperation.h"
#include "uicore/parsabletext.h"
#include "uicore/textutil.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"

#include <memory>

namespace {

// The same name is used three times in renameDataset: for the dialog's starting value, in its GUI
// line and to look up the answer. All three must agree, or the typed name isn't found.
const QString kDatasetNameMacro = QStringLiteral("NAME");

// The pairs of a comma text of name, value pairs, as a table.
QHash<QString, QString> storedGenerationSettings(const QString& directives)
{
    QHash<QString, QString> out;
    const QStringList list = ui::core::zyvParsableTextDecodedSplit(directives, QStringLiteral(","));
    // The bound drops a trailing name without a value: "A,1,B" gives only A=1. A name that occurs
    // twice keeps its last value, since insert replaces the earlier one.
    for (qsizetype i = 0; i + 1 < list.size(); i += 2)
        out.insert(list.at(i), list.at(i + 1));
    return out;
}

} // namespace

// Both paths first fill the request state, then part. With a prompt, the stored settings and table
// names go to the format dialog as directives. Without one, getDirectivesForAddingDataset builds a
// fuller list, which is turned into a dictionary and read directly.
void DocumentController::updateDataset(TLMainDoc* doc, const QString& keyword, bool updateFeatureTypes, bool prompt)
{
    if (!doc || !doc->parent())
        return;
    // The schema reader is tested first, so a keyword that also counts as a reader still gets the
    // SCHEMA_READER role. Whatever is neither ends up as WRITER.
    const QString role = doc->isSchemaReader(keyword) ? QStringLiteral("SCHEMA_READER")
                                                      : (doc->isReader(keyword) ? QStringLiteral("READER") : QStringLiteral("WRITER"));
    const bool isReader = doc->isReader(keyword);
    QString format;
    QString dataset;
    QList<QString> directives;
    DatasetRequestState state(*doc->parent());
    if (DatasetMgr* mgr = doc->datasetMgr(keyword)) {
        format = mgr->getFormatName();
        dataset = mgr->dataset();
        QStringList runtime;
        const QHash<QString, QString> stored =
            storedGenerationSettings(isReader ? doc->readerGenDirectives(keyword) : doc->writerGenDirectives(keyword));
        // Each name is followed directly by its value, since the list is later read as pairs. The
        // order of the pairs themselves is that of a hash and must not be relied on.
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            runtime << it.key() << it.value();
        directives << QStringLiteral("RUNTIME_MACROS") << ui::core::commaText(runtime);
        // From here on the request uses the successor of a replaced format, so an update also
        // moves the dataset to that format.
        const QString preferred = preferredFormatName(doc, format, isReader);
        if (!preferred.isEmpty())
            format = preferred;
        QList<QString> preselected;
        const GlobalParameterMgr* globals = doc->globalParameterManager();
        for (const TLRecordNode* node : doc->recordNodeMgr()->getList(keyword)) {
            const QString name = node->nameWithQualifier();
            const QString resolved = globals ? globals->resolveParameterReferences(name, false, false) : name;
            // A name whose references resolve to nothing, or to itself, keeps its written form, so
            // there is one entry for each record node.
            preselected.append(!resolved.isEmpty() && resolved != name ? resolved : name);
        }
        state.setPreselectedFeatureTypes(preselected);
        const QString tables = ui::core::listToSdfString(preselected, ' ');
        if (!tables.isEmpty())
            directives << QStringLiteral("TABLELIST") << tables;
    }
    // The state is not an argument of the calls below, so it has to be complete before either path
    // starts.
    state.setUpdateMode(true);
    state.setUpdateKeyword(keyword);
    state.setUpdateFeatureTypes(updateFeatureTypes);
    if (prompt) {
        // The dialog gets several paths as comma text: a.shp b.shp, separated by a space, becomes
        // a.shp,b.shp. The quote character keeps a path with spaces in one piece.
        dataset = ui::core::commaText(ui::core::pathSplitter(dataset, QLatin1Char(' '), QLatin1Char('"')));
        QString chosen = dataset;
        getDatasetWithDirectives(doc, dataset, role, isReader, format, chosen, directives);
        return;
    }
    // This replaces the list built above, TABLELIST included; on this path the preselected feature
    // types remain only in the state. The dataset is passed by reference and comes back as the
    // first path when there are several.
    directives = getDirectivesForAddingDataset(doc, keyword, isReader, dataset);
    const QMultiHash<QString, QString> dictionary = zyvDirectivesToCommandDict(doc, directives, format, role, isReader);
    getDatasetNoPrompt(format, dataset, dictionary, isReader, role);
}

// The most specific replacement wins: first the entry for the reader or writer side, then the one
// for the whole format, then the definition's own field. Only one step is taken: if A is replaced
// by B and B by C, A gives B. An unknown format comes back as it is.
QString DocumentController::preferredFormatName(TLMainDoc* doc, const QString& format, bool isReader) const
{
    Q_UNUSED(doc);
    const std::optional<FormatDefinition> definition = ui::param::model::FormatUtil::instance().definition(format);
    if (!definition)
        return format;
    const QString side = isReader ? QStringLiteral("READER_REPLACED_BY") : QStringLiteral("WRITER_REPLACED_BY");
    // An entry that is present but empty is returned empty; updateDataset tests for that and then
    // keeps its format.
    if (definition->info.contains(side))
        return definition->info.value(side);
    if (definition->info.contains(QStringLiteral("FORMAT_REPLACED_BY")))
        return definition->info.value(QStringLiteral("FORMAT_REPLACED_BY"));
    if (!definition->replacedBy.isEmpty())
        return definition->replacedBy;
    return format;
}

// Returns a flat list of names and values for zyvDirectivesToCommandDict, or an empty list when
// the keyword has no dataset manager or its format no definition. The dataset is both input and
// output.
QList<QString> DocumentController::getDirectivesForAddingDataset(TLMainDoc* doc, const QString& keyword, bool isReader,
                                                                 QString& dataset) const
{
    DatasetMgr* mgr = doc ? doc->datasetMgr(keyword) : nullptr;
    if (!mgr)
        return {};
    const QHash<QString, QString> stored =
        storedGenerationSettings(isReader ? doc->readerGenDirectives(keyword) : doc->writerGenDirectives(keyword));
    const QString coordsys =
        mgr->getParameterValue(mgr->getKeywordSpecificParameterName(QStringLiteral("COORDSYS")), DatasetMgr::kUnpackDecoded);
    // The format's settings, their defaults replaced by what the dataset was read with.
    QStringList runtime;
    // Names the format's defaults have already written; the second loop uses it to add only stored
    // settings the definition doesn't list, so none appears twice.
    QSet<QString> seen;
    const std::optional<FormatDefinition> definition =
        ui::param::model::FormatUtil::instance().definition(doc->keywordFormat(keyword));
    if (definition)
        for (const QString& line : isReader ? definition->readerParameters : definition->writerParameters) {
            // For "DEFAULT_VALUE MODE fast read" the name is MODE and the value "fast read"; if
            // the dataset was read with MODE=slow, slow is written instead. A line with a name and
            // nothing after it gives an empty value.
            const QStringList words = line.simplified().split(QLatin1Char(' '));
            if (words.value(0) != QLatin1String("DEFAULT_VALUE") || words.size() < 2)
                continue;
            const QString& name = words.at(1);
            QString value = ui::core::zyvParsableTextDecode(words.mid(2).join(QLatin1Char(' ')));
            // NETWORK_AUTHENTICATION is never taken from the stored settings: here it keeps the
            // definition's default, and the loop below leaves it out.
            if (name != QLatin1String("NETWORK_AUTHENTICATION") && stored.contains(name))
                value = stored.value(name);
            runtime << name << value;
            seen.insert(name);
        }
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        if (!seen.contains(it.key()) && it.key() != QLatin1String("NETWORK_AUTHENTICATION"))
            runtime << it.key() << it.value();
    const QStringList paths = ui::core::pathSplitter(dataset, QLatin1Char(' '), QLatin1Char('"'));
    // With paths a, b and c, the caller's dataset becomes a and _EXTRA_DATASETS holds "b,c". A
    // single path is left untouched.
    if (paths.size() > 1) {
        dataset = paths.first();
        runtime << QStringLiteral("_EXTRA_DATASETS") << ui::core::commaText(paths.mid(1));
    }
    if (!definition)
        return {};
    // Names and values alternate, so the empty values of META_MACROS and IDLIST must stay in
    // place, or the later pairs would shift.
    return {QStringLiteral("RUNTIME_MACROS"), ui::core::commaText(runtime),
            QStringLiteral("META_MACROS"),    QString(),
            QStringLiteral("METAFILE"),       doc->keywordFormat(keyword),
            QStringLiteral("IDLIST"),         QString(),
            QStringLiteral("COORDSYS"),       coordsys};
}

void DocumentController::renameDataset(TLMainDoc* doc, const QString& keyword)
{
    if (!doc || !doc->datasetMgr(keyword))
        return;
    const bool schema = doc->isSchemaReader(keyword);
    const QString title = schema ? tr("Rename schema reader") : tr("Rename Dataset");
    const QString label = schema ? tr("New name:") : tr("New Dataset Name:");
    QString current = doc->datasetName(keyword);
    // A dataset without a name is shown by its description, and that text also goes to the
    // operation as the current name.
    if (current.isEmpty())
        current = doc->keywordDescription(keyword, true, -1);
    QHash<QString, QString> answers;
    // The GUI line reads, for example, "GUI TEXT NAME New Dataset Name:". Cancelling returns
    // before an operation exists, so the document is unchanged.
    if (!RunDialog(title, {{kDatasetNameMacro, current}},
                   {QStringLiteral("GUI TEXT ") + kDatasetNameMacro + QLatin1Char(' ') + label}, answers, QString(),
                   nullptr, nullptr))
        return;
    // The plain pointer serves only to set the description; the unique_ptr then takes ownership
    // and passes it on, so rename must not be used after executeOperation.
    auto* rename = new DatasetRenameOperation(doc, keyword, answers.value(kDatasetNameMacro), current);
    rename->setDescription(title);
    executeOperation(std::unique_ptr<TLSuperDocOperation>(rename));
}
