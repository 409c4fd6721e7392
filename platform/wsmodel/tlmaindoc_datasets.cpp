// TLMainDoc: the calls that reading a dataset into the document relies on.
#include "tlmaindoc.h"

#include "datasetmgr.h"
#include "globalparametermgr.h"
#include "recordnodemgr.h"
#include "tlrecordnode.h"
#include "workspacesaver.h"

#include "uicore/parsabletext.h"
#include "uicore/textutil.h"

#include <algorithm>

namespace {

// The directives are a flat list of alternating keys and values. Stepping by two keeps a value
// that happens to equal the key from matching, and a last key without a value is passed over. The
// first match wins; found tells a missing key from one whose value is empty.
QString directivePairValue(const QList<QString>& directives, const QString& key, bool* found = nullptr)
{
    for (qsizetype i = 0; i + 1 < directives.size(); i += 2)
        if (directives.at(i) == key) {
            if (found)
                *found = true;
            return directives.at(i + 1);
        }
    if (found)
        *found = false;
    return QString();
}

const QString kGenDirectivesParameter = QStringLiteral("GEN_DIRECTIVES");

} // namespace

void TLMainDoc::moveDataset(const QString& keyword, bool up, int index, bool notify)
{
    const int from = keywordIdx(keyword);
    if (from < 0)
        return;
    int to = index;
    // A negative index asks for a one-place move, and only then does up matter: from position 2 it
    // gives 1 when up, else 3.
    if (to < 0)
        to = up ? from - 1 : from + 1;
    // Moving the first dataset up gives -1 and moving the last one down gives the list's size;
    // both end here, before the document is marked as changed.
    if (to < 0 || to >= int(datasets_.size()) || to == from)
        return;
    moveDataset(keyword, to);
    if (notify)
        setDocumentChanged(true);
}

QString TLMainDoc::initializeForceFormat(QString& forceFormat, const QList<QString>& directives, bool isReader) const
{
    Q_UNUSED(isReader);
    // The same text goes out through the reference and as the return value; without the directive
    // both are empty, whatever forceFormat held before.
    forceFormat = directivePairValue(directives, QStringLiteral("FORCE_FORMAT"));
    return forceFormat;
}

void TLMainDoc::initializeRuntimeMacros(QString& runtimeMacros, QString& coordsys, const QList<QString>& directives) const
{
    // Both output texts are overwritten, so settings the caller had in them do not survive a
    // missing directive.
    runtimeMacros = directivePairValue(directives, QStringLiteral("RUNTIME_MACROS"));
    bool hasTables = false;
    const QString tables = directivePairValue(directives, QStringLiteral("TABLELIST"), &hasTables);
    // Presence decides here, not content: a TABLELIST with an empty value is still passed on. The
    // comma is added only after existing macros, so the text never starts with a separator.
    if (hasTables) {
        if (!runtimeMacros.isEmpty())
            runtimeMacros += QLatin1Char(',');
        runtimeMacros += ui::core::listToSdfString({QStringLiteral("TABLELIST"), tables}, ',');
    }
    coordsys = directivePairValue(directives, QStringLiteral("COORDSYS"));
}

QString TLMainDoc::readerGenDirectives(const QString& keyword) const
{
    const DatasetMgr* mgr = datasetMgr(keyword);
    // The kind is checked as well as the keyword: asking for a writer's directives here gives
    // empty text, just as an unknown keyword does.
    return mgr && mgr->isReader() ? mgr->getParameterValue(mgr->getKeywordSpecificParameterName(kGenDirectivesParameter))
                                  : QString();
}

QString TLMainDoc::writerGenDirectives(const QString& keyword) const
{
    const DatasetMgr* mgr = datasetMgr(keyword);
    return mgr && !mgr->isReader() ? mgr->getParameterValue(mgr->getKeywordSpecificParameterName(kGenDirectivesParameter))
                                   : QString();
}

void TLMainDoc::setReaderGenDirectives(const QString& keyword, const QString& directives)
{
    // A writer or unknown keyword is ignored, mirroring the check in readerGenDirectives.
    if (DatasetMgr* mgr = datasetMgr(keyword); mgr && mgr->isReader())
        mgr->setParameterValue(mgr->getKeywordSpecificParameterName(kGenDirectivesParameter), directives);
}

void TLMainDoc::setWriterGenDirectives(const QString& keyword, const QString& directives)
{
    if (DatasetMgr* mgr = datasetMgr(keyword); mgr && !mgr->isReader())
        mgr->setParameterValue(mgr->getKeywordSpecificParameterName(kGenDirectivesParameter), directives);
}

QString TLMainDoc::keywordDatasetMacro(const QString& keyword) const
{
    const DatasetMgr* mgr = datasetMgr(keyword);
    return mgr ? mgr->getDatasetParameterName() : QString();
}

void TLMainDoc::setNewDatasetProperties(const QString& keyword, bool alwaysCreate, bool geometryAttributeRemoved)
{
    DatasetMgr* mgr = datasetMgr(keyword);
    if (!mgr)
        return;
    mgr->setBuildNumber(WorkspaceSaver::kBuildNumber);
    // The flags only ever write "Yes". Passing false leaves an existing value in place rather than
    // resetting it, and a flag meant for the other kind of dataset has no effect.
    if (alwaysCreate && !mgr->isReader())
        mgr->setParameterValue(mgr->getKeywordSpecificParameterName(QStringLiteral("ALWAYS_CREATE_FEATURE_TYPES")),
                               QStringLiteral("Yes"));
    if (geometryAttributeRemoved && mgr->isReader())
        mgr->setParameterValue(mgr->getKeywordSpecificParameterName(QStringLiteral("GEOMETRY_ATTRIBUTE_REMOVED")),
                               QStringLiteral("Yes"));
}

QHash<QString, bool> TLMainDoc::recordNodeState(const QString& keyword) const
{
    QHash<QString, bool> states;
    // The name is the key, so if two feature types of the dataset share one, the state of the
    // later in the list is kept.
    if (recordNodes_)
        for (const TLRecordNode* node : recordNodes_->getList(keyword))
            states.insert(node->name(), node->isEnabled());
    return states;
}

void TLMainDoc::updateRecordNodeState(const QString& keyword)
{
    // This works in one direction only: for an enabled dataset nothing happens, so feature types
    // disabled earlier are not switched on again.
    if (!recordNodes_ || !datasetMgr(keyword) || datasetEnabled(keyword))
        return;
    for (TLRecordNode* node : recordNodes_->getList(keyword))
        if (node->isEnabled())
            node->setEnabled(false);
}

void TLMainDoc::updateFeatureTypesToRead()
{
    if (!recordNodes_)
        return;
    for (const QString& keyword : readers()) {
        DatasetMgr* mgr = datasetMgr(keyword);
        const QString parameter = mgr->getFeatureTypesToReadParameterName();
        if (!mgr->hasParameter(parameter))
            continue;
        QString value = mgr->getParameterValue(parameter);
        QString referenced;
        // The value may be a reference to a global parameter instead of a list. It is skipped only
        // if that parameter exists; otherwise the text is treated as names.
        if (GlobalParameterMgr* globals = globalParameterManager();
            globals && globals->getIsParameterReference(value, &referenced) && globals->hasParameter(referenced))
            continue; // a list the user keeps in a parameter of their own stays theirs
        // Repeated blanks can leave empty words, which would match no feature type and be reported
        // as gone.
        QStringList listed = ui::core::zyvParsableTextDecodedSplit(value, QStringLiteral(" "));
        listed.removeAll(QString());
        QStringList have;
        // The list may name a feature type with or without its qualifier, so either form keeps an
        // entry. With only "roads" left in the workspace, a list of "roads rivers" loses "rivers".
        for (const TLRecordNode* node : recordNodes_->getList(keyword))
            have << node->name() << node->nameWithQualifier();
        QList<QString> gone;
        for (const QString& name : std::as_const(listed))
            if (!have.contains(name))
                gone.append(name);
        mgr->removeFeatureTypesToRead(gone);
    }
}

void TLMainDoc::setModifiedFeatureTypesList(const QString& keyword, const QList<QString>& names)
{
    // The names are handed over twice: as a list, keeping order and repeats, and as a set holding
    // each once.
    if (DatasetMgr* dataset = datasetMgr(keyword))
        dataset->saveModifiedFeatureTypesList(names, QSet<QString>(names.cbegin(), names.cend()));
}

bool TLMainDoc::supportsStaticFeatureTypeWriting(const QString& keyword, const QString& writerGenDirectives) const
{
    const DatasetMgr* dataset = datasetMgr(keyword);
    if (!dataset || dataset->isReader())
        return false;
    // The text holds keys and values in turn, separated by commas: "DYNAMIC_WORKFLOW,YES" makes
    // the answer false, while empty text leaves it true for a writer. The key must match exactly,
    // the value in any letter case.
    const QStringList pairs = ui::core::zyvParsableTextDecodedSplit(writerGenDirectives, QStringLiteral(","));
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        if (pairs.at(i) == QLatin1String("DYNAMIC_WORKFLOW")
            && pairs.at(i + 1).compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}
