/*
 * Goes to the owner by parameter name on each question, so a change made elsewhere shows at the
 * next call; only the zip paths are kept in the object itself. A write replaces the whole value:
 * updateValue and removeSystemMacros return the earlier raw text, so that a caller can put it
 * back, while replaceResourcePaths returns the text it wrote. That method uses the parameter's
 * definition to find which pieces of the value are paths and hands each to rewritePaths.
 */
#include "parameters/qzyvserverresourcetlparameter.h"

#include "params/conditionlist.h"
#include "params/defparameter.h"
#include "params/parametersettings.h"
#include "params/tablevalueparts.h"
#include "uicore/parsabletext.h"
#include "uicore/textutil.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlparameterowner.h"
#include "wsmodel/tlsuperdoc.h"

#include <QDir>
#include <QFileInfo>

namespace QZYVServerResource {

namespace {

constexpr QChar kPathSeparator(u' ');
constexpr QChar kPathQuote(u'"');

// Whether the value is a conditional value that the definition allows: then only the values it may
// take are paths, never its conditions.
bool holdsConditionalValue(const ui::param::def::Parameter& definition, const QString& value)
{
    if (!(definition.supportedValueTypes() & ui::param::def::Parameter::ConditionalValue))
        return false;
    // A definition without expression settings is judged by the defaults of ExpressionSettings.
    const ui::param::def::ExpressionSettings expression =
        definition.expressionSettings().value_or(ui::param::def::ExpressionSettings());
    return expression.supportsConditionals() && ui::core::isConditionalExpression(value);
}

} // namespace

// The owner and the document are borrowed and have to outlive this object. The document may be
// null; the owner is used without a test, so it must not be.
struct TLParameter::Private
{
    TLParameterOwner* owner = nullptr;
    TLDoc* document = nullptr;
    QString name;
    QHash<QString, QList<QString>> zipPaths;
};

TLParameter::TLParameter(const TLParameterOwnerEntry& entry) : d_(std::make_unique<Private>())
{
    d_->owner = entry.owner();
    d_->document = entry.document();
    d_->name = entry.name();
}

TLParameter::~TLParameter() = default;

QString TLParameter::uid() const
{
    // Title, owner key and name joined by colons, as in title:key:name; without a document the
    // first part is empty and the result is :key:name.
    const QString document = d_->document ? d_->document->title() : QString();
    return document + QLatin1Char(':') + d_->owner->ownerKey() + QLatin1Char(':') + d_->name;
}

QString TLParameter::description() const
{
    return TLParameterOwnerEntry(d_->owner, d_->name).description();
}

QString TLParameter::value() const
{
    return d_->owner->getParameterValue(d_->name, TLParameterOwner::kUnpackDecoded);
}

QString TLParameter::rawValue() const
{
    return d_->owner->getParameterValue(d_->name, TLParameterOwner::kUnpackRaw);
}

bool TLParameter::isEncoded() const
{
    return d_->owner->isEncoded(d_->name);
}

bool TLParameter::isParameterReference() const
{
    return d_->owner->isParameterReference(d_->name);
}

bool TLParameter::isConditionallyHidden() const
{
    // Only state 0 goes on to the second test. There a parameter without a definition counts as
    // conditionally hidden, as nothing marks it as hidden for good.
    if (d_->owner->parameterVisibilityState(d_->name) != 0)
        return false;
    const ui::param::def::Parameter* definition = d_->owner->getParameterDefinition(d_->name);
    return !(definition && definition->isHidden());
}

bool TLParameter::isEnabled() const
{
    return d_->owner->isOwnerEnabled();
}

QString TLParameter::updateValue(const QString& value)
{
    // Read before the write, which would otherwise hand back the new value.
    const QString previous = rawValue();
    d_->owner->setParameterValue(d_->name, value, false);
    return previous;
}

// Matches by cleaned absolute path. With the workspace in /proj, the part data/../in.csv becomes
// /proj/in.csv and is replaced if that is a key. The keys have to be in the same form:
// /proj/./in.csv as a key finds nothing.
QString TLParameter::rewritePaths(const QString& text, const QHash<QString, QString>& paths, bool encoded) const
{
    const QString plain = encoded ? ui::core::zyvParsableTextDecode(text) : text;
    // Relative paths are the workspace's: resolved against its folder (none while it is unsaved).
    const TLSuperDoc* super = d_->document ? d_->document->parent() : nullptr;
    const QString folder = super && !super->pathName().isEmpty() ? QFileInfo(super->pathName()).absolutePath() : QString();
    QStringList parts = ui::core::pathSplitter(plain, kPathSeparator, kPathQuote);
    bool changed = false;
    for (QString& path : parts) {
        const QFileInfo info(path);
        // In an unsaved workspace only absolute paths can match; relative ones are passed over and
        // stay as written.
        if (!info.isAbsolute() && folder.isEmpty())
            continue;
        const QString absolute = QDir::cleanPath(info.isAbsolute() ? path : QDir(folder).absoluteFilePath(path));
        const auto it = paths.constFind(absolute);
        if (it != paths.constEnd()) {
            path = it.value();
            changed = true;
        }
    }
    if (!changed)
        return text; // nothing matched: the text stays as written, quoting and all
    const QString joined = ui::core::pathJoiner(parts, kPathSeparator, kPathQuote);
    return encoded ? ui::core::zyvParsableTextEncode(joined) : joined;
}

QString TLParameter::replaceResourcePaths(const QHash<QString, QString>& paths)
{
    // The expanded form is what gets searched and also what is written back below, even when no
    // path matches.
    const QString value = d_->owner->getParameterValue(d_->name, TLParameterOwner::kUnpackExpanded);
    const bool encoded = isEncoded();
    const ui::param::def::Parameter* definition = d_->owner->getParameterDefinition(d_->name);
    QString written;
    const auto* table = definition ? definition->settingsAs<ui::param::def::TableSettings>() : nullptr;
    // Tested before the table case, so a table parameter that holds a conditional value is taken
    // apart by its conditions first.
    if (definition && holdsConditionalValue(*definition, value)) {
        // Each value the condition may give is rewritten; the conditions stay as they are.
        QList<QPair<QString, QString>> pairs = ui::param::def::conditionStringToPairs(value);
        bool changed = false;
        for (auto& [condition, taken] : pairs) {
            const QString rewritten = rewritePaths(taken, paths, encoded);
            changed = changed || rewritten != taken;
            taken = rewritten;
        }
        // Without a change the original text is kept instead of one put together again from the
        // pairs.
        written = changed ? ui::param::def::conditionPairsToString(pairs, true) : value;
    } else if (table && !table->columns.empty()) {
        // Each part is one column's cell; only the cells of columns that read files are paths.
        QList<QStringList> rows = ui::param::def::getValueParts(value, *table);
        const size_t columns = table->columns.size();
        // A row may hold more cells than there are columns; the remainder maps them back. With 3
        // columns, cell 5 belongs to column 2 and cell 6 to column 0. The branch condition rules
        // out a division by zero.
        for (QStringList& row : rows)
            for (qsizetype i = 0; i < row.size(); ++i)
                if (ui::param::def::isReadFileColumn(*table->columns[size_t(i) % columns]))
                    row[i] = rewritePaths(row[i], paths, encoded);
        written = ui::param::def::getTableValue(rows, *table);
    } else if (table) {
        written = value; // a table without columns has no cell that names a path
    } else {
        written = rewritePaths(value, paths, encoded);
    }
    d_->owner->setParameterValue(d_->name, written, false);
    return written;
}

QString TLParameter::removeSystemMacros()
{
    // The expanded value is read before updateValue replaces the stored text, and the raw text
    // from before comes back.
    return updateValue(d_->owner->getParameterValue(d_->name, TLParameterOwner::kUnpackExpanded));
}

void TLParameter::setZipPaths(const QHash<QString, QList<QString>>& paths)
{
    // Kept for zipPaths() alone; the owner's parameter is not touched.
    d_->zipPaths = paths;
}

QHash<QString, QList<QString>> TLParameter::zipPaths() const
{
    return d_->zipPaths;
}

bool TLParameter::isPublished() const
{
    return !isParameterReference();
}

bool TLParameter::isTable() const
{
    const ui::param::def::Parameter* definition = d_->owner->getParameterDefinition(d_->name);
    return definition && definition->holds<ui::param::def::TableSettings>();
}

QStringList TLParameter::getTableInputParameterValues() const
{
    const ui::param::def::Parameter* definition = d_->owner->getParameterDefinition(d_->name);
    // Works on the decoded value; a parameter without a definition gives an empty list.
    return definition ? ui::param::def::getTableColumnValues(*definition, value(), 0) : QStringList();
}

} // namespace QZYVServerResource
