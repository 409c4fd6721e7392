/*
 * Implements four transformers as functions that take the features waiting at their input and send
 * results to named outputs. Each reads and checks its parameters first, then works feature by
 * feature, because a path may be built from feature values. Literal paths are checked up front
 * through literalPath(), and featurePath() resolves the path again for each feature under the same
 * policy. Reading and running workspaces happen at once, while FeatureWriter only queues its
 * datasets with the run's services. Failures either travel on with the feature as a reason or stop
 * the rule through c.fail().
 */
#include "engine/zyvdatasetrules.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvengineerror.h"
#include "engine/zyvpathpolicy.h"
#include "engine/zyvrulesupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>

namespace {

using S = ZYVRuleSupport;

// The formats that need a database server or a web service.
const QStringList& serverFormats()
{
    static const QStringList formats{QStringLiteral("POSTGIS"), QStringLiteral("POSTGRES"), QStringLiteral("MYSQL"),
                                     QStringLiteral("OGCWFS")};
    return formats;
}

// Without services the current folder stands in for the workspace folder, so paths can still be
// resolved.
ZYVPathPolicy policyOf(const ZYVRuleContext& c)
{
    return ZYVPathPolicy(c.services ? c.services->workspaceFolder : QDir::currentPath());
}

// A path parameter the user wrote (no @Value): checked before the run. Answers the path, or nothing when
// the value is built per feature.
std::optional<QString> literalPath(const ZYVRuleContext& c, const QString& parameter)
{
    // A value with functions has no path until a feature supplies it, so callers must take an
    // empty answer as "not known yet" and not as an error; a literal path that the policy turns
    // down is refused here.
    const QString value = c.text(parameter);
    if (ZYVRuleContext::hasFunctions(value))
        return std::nullopt;
    QString reason;
    const std::optional<QString> path = policyOf(c).resolve(value, false, &reason);
    if (!path)
        c.refuse(reason);
    return path;
}

// The path of a parameter for one feature: nothing, with the reason, when it may not lead there.
std::optional<QString> featurePath(const ZYVRuleContext& c, const QString& parameter, const ZYVFeature& f, QString* reason)
{
    const QString value = c.text(parameter);
    const bool built = ZYVRuleContext::hasFunctions(value);
    // The policy is told whether the path was built from feature values, so it can treat such a
    // path differently from one written in the workspace.
    return policyOf(c).resolve(built ? c.expand(value, f) : value, built, reason);
}

// Each incoming feature triggers one read of the dataset. The features read go out first and the
// initiator after them; when the path or the read fails, the initiator is rejected with the reason
// and nothing read is sent for it.
void featureReader(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString format = c.text(QStringLiteral("READER_FORMAT")).trimmed().toUpper();
    // Tested before the list of accepted formats below, so that a server format is refused with
    // its real cause and not as an unknown choice.
    if (serverFormats().contains(format))
        c.refuse(QStringLiteral("its format %1 needs a server this engine does not reach").arg(format));
    const QString kind = c.choice(QStringLiteral("READER_FORMAT"), {"CSV", "GEOJSON", "KDQ", "SQLITE3", "JSON"});
    const QStringList types = c.names(QStringLiteral("FEATURE_TYPES"));
    const bool perType = c.choice(QStringLiteral("OUTPUT_PORTS_MODE"), {"SINGLE", "PER_TYPE"}) == QLatin1String("PER_TYPE");
    c.text(QStringLiteral("READER_PARAMS"));
    // Existence is tested here on a dry run only, and only for a literal path.
    if (const std::optional<QString> path = literalPath(c, QStringLiteral("READER_DATASET")); path && c.dryRun && !QFileInfo::exists(*path))
        c.failParameter(QStringLiteral("READER_DATASET"), QStringLiteral("names no dataset"));
    const int output = io.output(QStringLiteral("OUTPUT"), true);
    const int initiators = io.output(QStringLiteral("INITIATOR"));
    qsizetype position = 0;
    for (ZYVFeature& initiator : io.takeAll()) {
        ++position;
        QString reason;
        const std::optional<QString> path = featurePath(c, QStringLiteral("READER_DATASET"), initiator, &reason);
        ZYVFeatureList read;
        if (path) {
            try {
                read = ZYVDatasetIO::read(kind, *path);
            } catch (const ZYVEngineError& e) {
                reason = e.message();
            }
        }
        // Relies on featurePath() giving a reason whenever it gives no path; an empty reason means
        // that the read went through, even if it found no features.
        if (!reason.isEmpty()) {
            S::reject(io, c, std::move(initiator), reason, position);
            continue;
        }
        for (ZYVFeature& f : read) {
            // An empty type list lets every feature through.
            if (!types.isEmpty() && !types.contains(f.featureType))
                continue;
            io.send(perType ? io.output(f.featureType, true) : output, std::move(f));
        }
        io.send(initiators, std::move(initiator));
    }
}

void featureWriter(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    // Works in two passes: the features are first sorted by their resolved dataset, then each
    // dataset is queued and reported with one summary feature. Without input there are no datasets
    // and no summaries.
    const QString format = c.choice(QStringLiteral("FORMAT"), {"CSV", "GEOJSON", "KDQ", "SQLITE3"});
    c.required(QStringLiteral("DATASET"));
    // Called for its check alone; the path itself is resolved for each feature below.
    literalPath(c, QStringLiteral("DATASET"));
    for (const char* accepted : {"WRITER_FEATURE_TYPE_PARAMS", "WRITER_METAFILE", "FORMAT_DIRECTIVES"})
        c.text(QLatin1String(accepted));
    // The features by the dataset they go to, then by feature type, in order of arrival.
    QStringList datasets;
    // The map sorts by path, so `datasets` keeps the order in which the paths first came up.
    QMap<QString, ZYVFeatureList> byDataset;
    qsizetype position = 0;
    for (ZYVFeature& f : io.takeAll()) {
        ++position;
        QString reason;
        const std::optional<QString> path = featurePath(c, QStringLiteral("DATASET"), f, &reason);
        // One bad path ends the rule before anything is queued. The lines below use *path, so they
        // depend on c.fail() not returning.
        if (!path)
            c.fail(QStringLiteral("feature %1: %2").arg(position).arg(reason));
        if (!byDataset.contains(*path))
            datasets.append(*path);
        byDataset[*path].append(std::move(f));
    }
    // Stops after the checks, so a dry run queues no writes and sends no summary.
    if (c.dryRun)
        return;
    const int summary = io.output(QStringLiteral("SUMMARY"), true);
    for (const QString& dataset : std::as_const(datasets)) {
        const ZYVFeatureList& features = byDataset.value(dataset);
        const QList<QPair<QString, ZYVFeatureList>> types = ZYVDatasetIO::byFeatureType(features);
        // One feature type writes the dataset; several a folder of files (SQLite: tables of one file).
        if (types.size() == 1 || ZYVDatasetIO::holdsFeatureTypes(format)) {
            c.services->writeLater({format, dataset, features, {}});
        } else {
            // With CSV, the dataset "out" and the types roads and rivers, this queues
            // out/roads.csv and out/rivers.csv. With roads alone, the branch above writes to "out"
            // itself, without adding a suffix.
            for (const auto& [type, ofType] : types)
                c.services->writeLater({format, QDir(dataset).filePath(type + ZYVDatasetIO::suffixFor(format)), ofType, {}});
        }
        ZYVFeature s;
        s.featureType = c.transformerName;
        s.set(QStringLiteral("_dataset"), dataset);
        s.set(QStringLiteral("_total_features_written"), QString::number(features.size()));
        for (qsizetype t = 0; t < types.size(); ++t) {
            s.set(S::listElement(QStringLiteral("_feature_types"), t, QStringLiteral("name")), types.at(t).first);
            s.set(S::listElement(QStringLiteral("_feature_types"), t, QStringLiteral("total_features_written")),
                  QString::number(types.at(t).second.size()));
        }
        io.send(summary, std::move(s));
    }
}

// Puts the text of one file into an attribute of each feature, "_contents" when no name is given.
// Unlike in FeatureReader, an unreadable file is not a rejection: it ends the rule, with the
// feature's position, counted from 1, in the message.
void attributeFileReader(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    c.required(QStringLiteral("SOURCE_FILE"));
    if (const std::optional<QString> path = literalPath(c, QStringLiteral("SOURCE_FILE")); path && !QFileInfo(*path).isFile())
        c.failParameter(QStringLiteral("SOURCE_FILE"), QStringLiteral("names no file"));
    QString attribute = c.text(QStringLiteral("DEST_ATTR"));
    if (attribute.isEmpty())
        attribute = QStringLiteral("_contents");
    // 64 MiB, or 67108864 bytes; a file of exactly that size still passes. The size is tested
    // before readAll(), so a larger file is never loaded.
    constexpr qint64 kMaxFile = qint64(64) << 20;
    qsizetype position = 0;
    S::editEach(io, [&](ZYVFeature& f) {
        ++position;
        QString reason;
        const std::optional<QString> path = featurePath(c, QStringLiteral("SOURCE_FILE"), f, &reason);
        if (!path)
            c.fail(QStringLiteral("feature %1: %2").arg(position).arg(reason));
        QFile file(*path);
        if (!QFileInfo(*path).isFile() || !file.open(QIODevice::ReadOnly))
            c.fail(QStringLiteral("feature %1: the file '%2' cannot be read").arg(position).arg(*path));
        if (file.size() > kMaxFile)
            c.fail(QStringLiteral("feature %1: the file '%2' is larger than %3 bytes").arg(position).arg(*path).arg(kMaxFile));
        // Bytes that are not valid UTF-8 do not fail here; Qt puts replacement characters in their
        // place.
        f.set(attribute, QString::fromUtf8(file.readAll()));
    });
}

// Starts one workspace run per feature and sends the feature to SUCCEEDED, or to FAILED with the
// reason set on it. One failed run does not keep the later features from theirs.
void workspaceRunner(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    c.required(QStringLiteral("WORKSPACE"));
    if (const std::optional<QString> path = literalPath(c, QStringLiteral("WORKSPACE")); path && !QFileInfo(*path).isFile())
        c.failParameter(QStringLiteral("WORKSPACE"), QStringLiteral("names no workspace"));
    const bool wait = c.yesNo(QStringLiteral("WAIT"));
    // A flat list of name, value, name, value: an odd count means a pair is broken, and the loops
    // below step by two on that ground.
    const QStringList published = c.fields(QStringLiteral("PUBLISHED_PARAMETERS"));
    if (published.size() % 2 != 0)
        c.failParameter(QStringLiteral("PUBLISHED_PARAMETERS"), QStringLiteral("does not hold pairs of name and value"));
    for (qsizetype i = 0; i < published.size(); i += 2)
        if (published.at(i).trimmed().isEmpty() || published.at(i).startsWith(QLatin1Char('-')))
            c.failParameter(QStringLiteral("PUBLISHED_PARAMETERS"), QStringLiteral("has a parameter without a usable name"));
    const int succeeded = io.output(QStringLiteral("SUCCEEDED"), true);
    const int failed = io.output(QStringLiteral("FAILED"));
    qsizetype position = 0;
    for (ZYVFeature& f : io.takeAll()) {
        ++position;
        QString reason;
        const std::optional<QString> path = featurePath(c, QStringLiteral("WORKSPACE"), f, &reason);
        // With the limit of 4, a run at depth 3 may still start another workspace, and one at
        // depth 4 may not.
        if (path && c.services && c.services->runDepth >= ZYVDatasetRules::kMaxRunDepth)
            reason = QStringLiteral("workspace runs nest deeper than %1").arg(ZYVDatasetRules::kMaxRunDepth);
        if (reason.isEmpty()) {
            QStringList arguments;
            // The values are expanded for each feature, so one workspace can be run with different
            // parameters each time.
            for (qsizetype i = 0; i + 1 < published.size(); i += 2)
                arguments << published.at(i).trimmed() << c.expand(published.at(i + 1), f);
            const ZYVChildRun run = c.services->runWorkspace(*path, arguments, wait, c.transformerName + QStringLiteral(": "));
            // Without WAIT, a run that has started counts as a success and its exit code is not
            // looked at. With WAIT, any exit code other than 0 fails, and the run's own failure
            // text is preferred to the code.
            if (!run.started)
                reason = run.failure;
            else if (wait && run.exitCode != 0)
                reason = run.failure.isEmpty() ? QStringLiteral("the workspace ended with exit code %1").arg(run.exitCode) : run.failure;
        }
        if (reason.isEmpty()) {
            io.send(succeeded, std::move(f));
        } else {
            f.set(QLatin1String(S::kReasonAttribute), reason);
            io.send(failed, std::move(f));
        }
    }
}

} // namespace

// The keys are the transformer names under which the rules are looked up, so they must match
// exactly.
void ZYVDatasetRules::addTo(ZYVRuleTable& table)
{
    table.insert(QStringLiteral("FeatureReader"), &featureReader);
    table.insert(QStringLiteral("FeatureWriter"), &featureWriter);
    table.insert(QStringLiteral("AttributeFileReader"), &attributeFileReader);
    table.insert(QStringLiteral("WorkspaceRunner"), &workspaceRunner);
}
