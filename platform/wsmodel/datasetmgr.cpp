/*
 * Keeps one dataset's settings as named parameters and passes changes on to the owning document.
 * The constructor files the dataset text itself as a parameter, so reading or setting the dataset
 * goes through the parameter store inherited from TLParameterOwner. Names are built from the
 * keyword, which therefore has to be set before the first parameter is added. Changes made here
 * end in parameterChanged, which marks the document as changed; the enabled flag is no parameter
 * and records its own undo step.
 */
#include "datasetmgr.h"
#include "tleditor.h"

#include "globalparametermgr.h"
#include "tlmaindoc.h"
#include "recordnodemgr.h"
#include "zqwattributedef.h"
#include "catalogue/namedconnectionquery.h"
#include "uicore/parsabletext.h"

#include <QtCore/QDir>

const QString DatasetMgr::kParmNameFeatureTypesToRead = QStringLiteral("_FEATURE_TYPES_TO_READ");

DatasetMgr::DatasetMgr(TLMainDoc* doc, const QString& keyword, bool reader, const QString& format,
                       const QString& dataset)
    : doc_(doc),
      keyword_(keyword),
      reader_(reader),
      format_(format)
{
    TLParameterDef def;
    def.name = getDatasetParameterName();
    if (ui::param::model::namedConnectionShouldBeDataset(format)) {
        // A database dataset reads or writes through a named connection of the format's family.
        def.guiType = QStringLiteral("NAMED_DB_CONNECTION ")
            + ui::param::model::getFormatProperty(format, QStringLiteral("FORMAT_FAMILY"), format);
        def.prompt = QStringLiteral("Connection");
    } else {
        def.guiType = reader ? QStringLiteral("FILENAME_MUSTEXIST") : QStringLiteral("FILENAME");
        def.prompt = reader ? QStringLiteral("Source Dataset") : QStringLiteral("Destination Dataset");
    }
    // There is no member for the dataset text: dataset() and setDataset() find it under this
    // parameter name.
    addParameter(def, dataset);
}

DatasetMgr::~DatasetMgr() = default;

TLDoc* DatasetMgr::ownerDocument() const
{
    return doc_;
}

QString DatasetMgr::ownerLabel() const
{
    return QStringLiteral("%1 [%2]").arg(format_, keyword_);
}

QString DatasetMgr::dataset(UnpackLevel level) const
{
    return getParameterValue(getDatasetParameterName(), level);
}

void DatasetMgr::setDataset(const QString& dataset)
{
    setParameterValue(getDatasetParameterName(), dataset, true);
}

void DatasetMgr::addFormatParameter(const ui::param::def::guitype::Type& type, const QString& value, int index)
{
    // The type's name becomes the parameter's name, so a type without one is ignored.
    if (type.getName().isEmpty())
        return;
    TLParameterDef definition;
    definition.name = type.getName();
    // Type and configuration are joined by one blank, "LISTBOX" with "a%b" giving "LISTBOX a%b";
    // an empty configuration leaves no trailing blank.
    if (!type.getType().isEmpty())
        definition.guiType =
            type.getConfig().isEmpty() ? type.getType() : type.getType() + QLatin1Char(' ') + type.getConfig();
    definition.prompt = type.getDescription();
    definition.optional = type.isOptional();
    addFormatParameter(definition, value, index);
}

void DatasetMgr::addFormatParameter(const TLParameterDef& definition, const QString& value, int index)
{
    if (definition.name.isEmpty())
        return;
    addParameter(definition, value, index);
}

void DatasetMgr::removeFormatParameter(const QString& name)
{
    removeParameter(name);
}

void DatasetMgr::setEnabled(bool enabled)
{
    // Setting the same state again neither records a step nor marks the document as changed.
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (doc_ && doc_->isJournaling()) {
        TLMainDoc* doc = doc_;
        const QString keyword = keyword_;
        // Both steps look the dataset up by keyword when they run instead of holding `this`,
        // because the object may be gone by then; a keyword no longer found is skipped.
        doc_->recordChange(
            [doc, keyword, enabled] {
                if (DatasetMgr* d = doc->datasetMgr(keyword))
                    d->setEnabled(!enabled);
            },
            [doc, keyword, enabled] {
                if (DatasetMgr* d = doc->datasetMgr(keyword))
                    d->setEnabled(enabled);
            });
    }
    // No parameter changed, hence the empty name; the call is made to mark the document.
    parameterChanged(QString());
}

QString DatasetMgr::diffComparisonKey() const
{
    return QStringLiteral("%1|%2|%3")
        .arg(reader_ ? QStringLiteral("READER") : QStringLiteral("WRITER"), format_, diffDatasetValue());
}

QString DatasetMgr::relativePathFromAbsolutePath(const QString& path, const QString& base)
{
    if (base.isEmpty() || QDir::isRelativePath(path))
        return path;
    // With base "/w", "/w/data/a.csv" becomes "data/a.csv", while "/x/a.csv" would become
    // "../x/a.csv" and is returned absolute.
    const QString relative = QDir(base).relativeFilePath(path);
    return relative.startsWith(QLatin1String("..")) ? path : relative;
}

void DatasetMgr::removeFeatureTypesToRead(const QList<QString>& names)
{
    const QString parameter = getFeatureTypesToReadParameterName();
    if (names.isEmpty() || !hasParameter(parameter))
        return;
    TLParameterOwner* owner = this;
    QString name = parameter;
    QString value = getParameterValue(parameter, kUnpackRaw);
    GlobalParameterMgr* globals = doc_ ? doc_->globalParameterManager() : nullptr;
    QString referenced;
    // A reference is followed only when the user parameter exists; otherwise the dataset's own
    // value is edited. The raw value is needed here, as unpacking could replace the reference by
    // its content.
    if (globals && globals->getIsParameterReference(value, &referenced) && globals->hasParameter(referenced)) {
        owner = globals;
        name = referenced;
        value = globals->getParameterValue(referenced, kUnpackRaw);
    }
    QStringList listed = ui::core::zyvParsableTextDecodedSplit(value, QStringLiteral(" "));
    listed.removeAll(QString());
    // Counted after the empty entries are gone, so stray blanks alone do not cause a write.
    // Removing "Roads" from "Roads Rivers Roads" takes out both and stores "Rivers".
    const qsizetype before = listed.size();
    for (const QString& gone : names)
        listed.removeAll(gone);
    if (listed.size() != before)
        owner->setParameterValue(name, ui::core::zyvParsableTextEncodedJoin(listed, QStringLiteral(" ")), true);
}

void DatasetMgr::parameterChanged(const QString&)
{
    if (doc_)
        doc_->setDocumentChanged(true);
}

QList<zqw::AttributeDef> DatasetMgr::getAttributeDefs(const QString& name) const
{
    if (!hasParameter(name) || !doc_ || !doc_->recordNodeMgr())
        return {};
    // The name only has to exist: each parameter of the dataset gets the same attributes, those
    // filed under the keyword.
    return doc_->recordNodeMgr()->getAttributesForContext(keyword_);
}

QString DatasetMgr::getGenericParameterName(const QString& name, bool upper) const
{
    // For keyword "CSV_1", "CSV_1_DATASET" gives "DATASET"; the prefix is compared
    // case-sensitively.
    const QString generic = name.startsWith(getKeywordPrefix()) ? name.mid(getKeywordPrefix().size()) : name;
    return upper ? generic.toUpper() : generic;
}

bool DatasetMgr::editParameter(TLEditor& editor, const QString& name)
{
    return editor.editDatasetMgrParameter(this, name);
}
