#include "operations/transformerdynamicportconnectionopertion.h"

#include "catalogue/formatmetafile.h"
#include "catalogue/transformercfg.h"
#include "catalogue/zyvdatatypemgr.h"
#include "catalogue/zyvgeomtypemgr.h"
#include "catalogue/zyvobjformat.h"
#include "prompter/qzyvdeflineparmeters.h"
#include "params/modelform.h"
#include "toolkit/zyvhome.h"
#include "uicore/parsabletext.h"
#include "uicore/textutil.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlobjprops.h"
#include "wsmodel/tlsuperdoc.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>

namespace {

TransformerDynamicPortConnectionOpertion::Kind dynamicPortKind(const QString& type)
{
    using Op = TransformerDynamicPortConnectionOpertion;
    if (type == QLatin1String("InlineQuerier"))
        return Op::InlineQuerierKind;
    if (type == QLatin1String("MapnikRasterizer"))
        return Op::MapnikRasterizerKind;
    if (type == QLatin1String("PDFPageFormatter"))
        return Op::PDFPageFormatterKind;
    if (type == QLatin1String("FeatureWriter"))
        return Op::FeatureWriterKind;
    if (type == QLatin1String("RCaller"))
        return Op::RCallerKind;
    return Op::OtherKind;
}

QStringList dynamicPortInputNames(const TLTransformerNode* node)
{
    QStringList names;
    for (const TLFeatureType* ft : node->featureTypes(TLObjProps::InputPort))
        names.append(ft->name());
    return names;
}

// `name` when no input has it, else `name_<n>` with the smallest free n from 2 on.
QString dynamicPortUniqueName(const QString& name, const QStringList& taken)
{
    if (!taken.contains(name))
        return name;
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1_%2").arg(name).arg(n);
        if (!taken.contains(candidate))
            return candidate;
    }
}

// A name R accepts as a variable: letters, digits, '.' and '_', not starting with a digit, '_' or
// a '.' followed by a digit; anything else becomes '_'.
QString dynamicPortRVariable(const QString& text)
{
    QString result;
    result.reserve(text.size() + 1);
    for (QChar c : text)
        result.append(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('_') ? c : QLatin1Char('_'));
    if (result.isEmpty() || result.at(0).isDigit() || result.at(0) == QLatin1Char('_')
        || (result.at(0) == QLatin1Char('.') && result.size() > 1 && result.at(1).isDigit()))
        result.prepend(QLatin1Char('X'));
    return result;
}

bool dynamicPortIsFeatureType(const TLObject* object)
{
    const auto kind = object ? quint64(object->objectType()) : quint64(0);
    return kind != 0 && (kind & ~quint64(0xC0000)) == 0;
}

bool dynamicPortIsNode(const TLObject* object)
{
    const auto kind = object ? quint64(object->objectType()) : quint64(0);
    return kind != 0 && (kind & ~quint64(0x73)) == 0;
}

} // namespace

TransformerDynamicPortConnectionOpertion::TransformerDynamicPortConnectionOpertion(TLTransformerNode* node,
                                                                                   unsigned long long sourceFeatureTypeId)
    : NodeOperation<TLTransformerNode>(node ? node->document() : nullptr, node),
      newFeatureTypeId_(TLObject::INVALID_ID)
{
    kind_ = dynamicPortKind(node->transformerTypeName());
    QString format = QStringLiteral("SQLITE3");
    if (kind_ == FeatureWriterKind) {
        format = node->getParameterValue(QStringLiteral("FORMAT"), TLParameterOwner::kUnpackDecoded);
        if (format.isEmpty())
            format = QStringLiteral("NULL");
    }
    typeMapper_ = getZYVDataTypeMapper(format, false);
    initOperation(node, sourceFeatureTypeId);
}

TransformerDynamicPortConnectionOpertion::~TransformerDynamicPortConnectionOpertion() = default;

void TransformerDynamicPortConnectionOpertion::initOperation(TLTransformerNode* node,
                                                             unsigned long long sourceFeatureTypeId)
{
    const QStringList inputs = dynamicPortInputNames(node);
    TLDoc* doc = node->document();
    TLObject* object = doc ? doc->objectWithID(sourceFeatureTypeId) : nullptr;
    if (!dynamicPortIsFeatureType(object))
        return;
    auto* featureType = dynamic_cast<TLFeatureType*>(object);
    QString name = object->name();
    if (name.isEmpty() && object->parentObject())
        name = object->parentObject()->name();
    if (kind_ == FeatureWriterKind) {
        // The schema qualifier (the part before the last '.') is kept apart from the name.
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot > 0) {
            connectInfo_.schemaQualifier = name.left(dot);
            name = name.mid(dot + 1);
        }
    }
    if (featureType && dynamicPortIsNode(object->parentObject())) {
        connectInfo_.attributes.clear();
        for (const TLAttribute* attribute : featureType->attributes()) {
            zqw::AttributeDef def = attribute->attributeDef();
            def.type = mappedDatatype(attribute);
            connectInfo_.attributes.append(def);
        }
    }
    connectInfo_.featureTypeName = dynamicPortUniqueName(name, inputs);
}

QString TransformerDynamicPortConnectionOpertion::mappedDatatype(const TLAttribute* attribute) const
{
    const zqw::AttributeDef& def = attribute->attributeDef();
    QString result;
    if (typeMapper_ && def.formatName == typeMapper_->format()) {
        result = def.formatType;
    } else if (typeMapper_) {
        // From the attribute's own format when it has one, else from its generic type.
        if (!def.formatName.isEmpty())
            if (std::unique_ptr<ZYVDataTypeMgr> own = ZYVDataTypeMgr::create(def.formatName, true))
                result = own->convert(def.formatType, typeMapper_.get());
        if (result.isEmpty())
            result = typeMapper_->toFormatType(def.type);
        if (result.isEmpty())
            result = typeMapper_->defaultAttributeTypeName();
    }
    return result.isEmpty() ? QStringLiteral("text") : result;
}

template <class Compose>
void TransformerDynamicPortConnectionOpertion::swapParameter(TLTransformerNode* node, const QString& parameter,
                                                             Compose compose)
{
    if (!oldValues_.contains(parameter)) {
        // Read as stored: the entries are encoded texts that a decoded read would break apart.
        const QString current = node->getParameterValue(parameter, TLParameterOwner::kUnpackRaw);
        oldValues_.insert(parameter, current);
        newValues_.insert(parameter, compose(current));
    }
    node->setParameterValue(parameter, connectInfo_.apply ? newValues_.value(parameter) : oldValues_.value(parameter),
                            true);
}

void TransformerDynamicPortConnectionOpertion::inlineQuerierConnectOperation(TLTransformerNode* node, bool forR)
{
    swapParameter(node, QStringLiteral("TABLE_DEF"), [this, forR](const QString& current) {
        QStringList columns;
        for (const zqw::AttributeDef& def : std::as_const(connectInfo_.attributes)) {
            if (forR) {
                columns << dynamicPortRVariable(def.name) << dynamicPortRVariable(def.type);
            } else if (!def.name.contains(QLatin1String("{}"))) { // list attributes are no columns
                columns << def.name << def.type;
            }
        }
        const QString table = ui::core::zyvParsableTextEncode(
            forR ? dynamicPortRVariable(connectInfo_.featureTypeName) : connectInfo_.featureTypeName);
        const QString columnList =
            ui::core::zyvParsableTextEncode(ui::core::listToSdfString(columns, ',', 0, nullptr, "\""));
        return current + (current.isEmpty() ? QString() : QStringLiteral(",")) + table + QLatin1Char(',')
            + columnList;
    });
}

void TransformerDynamicPortConnectionOpertion::mapnikRasterizerConnectOperation(TLTransformerNode* node)
{
    swapParameter(node, QStringLiteral("MAPNIK_CONFIG"), [this](const QString& current) {
        return current + (current.isEmpty() ? QString() : QStringLiteral(";"))
            + ui::core::zyvParsableTextEncode(connectInfo_.featureTypeName) + QStringLiteral(";line;")
            + mapnikRasterizerDefaultStyleParameters(QStringLiteral("line"));
    });
}

QString TransformerDynamicPortConnectionOpertion::mapnikRasterizerDefaultStyleParameters(const QString& style) const
{
    const QString path = QDir::cleanPath(vxk::zyvHome() + QStringLiteral("plugins/mapnik/") + style + QStringLiteral(".zyv"));
    QString text;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        text = QString::fromLocal8Bit(file.readAll());
    const ui::param::model::Form form(text.split(QLatin1Char('\n')), nullptr, nullptr);
    return ui::core::zyvParsableTextEncode(ui::core::listToSdfString(form.toStringList(false), ';', 0, nullptr, "\""));
}

void TransformerDynamicPortConnectionOpertion::pdfPageFormatterConnectOperation(TLTransformerNode* node)
{
    swapParameter(node, QStringLiteral("PAGE_OBJECTS"), [this](const QString& current) {
        return current + (current.isEmpty() ? QString() : QStringLiteral(","))
            + ui::core::zyvParsableTextEncode(connectInfo_.featureTypeName) + QLatin1Char(' ');
    });
}

QSet<QString> TransformerDynamicPortConnectionOpertion::featureWriterGetExistingPortNames(
    const QString& writerFeatureTypeParams) const
{
    QSet<QString> names;
    for (const QString& part : writerFeatureTypeParams.split(QLatin1Char(';'), Qt::KeepEmptyParts)) {
        if (part.startsWith(QLatin1String("WRITER_METAFILE_INFO")))
            continue;
        const QStringList fields = part.split(QLatin1Char(','), Qt::KeepEmptyParts);
        if (fields.isEmpty())
            continue;
        for (const QString& piece : fields.first().split(QLatin1Char(':'), Qt::KeepEmptyParts))
            names.insert(piece);
    }
    return names;
}

QString TransformerDynamicPortConnectionOpertion::featureWriterComposeEntry(TLTransformerNode* node,
                                                                            const QString& params,
                                                                            QString& portName) const
{
    static const QString kMetafileEntry = QStringLiteral("WRITER_METAFILE_INFO,");
    const QString format = node->getParameterValue(QStringLiteral("FORMAT"), TLParameterOwner::kUnpackDecoded);
    const std::shared_ptr<const ui::core::FormatMetafile> metafile = ui::core::FormatMetafile::instance(format, {});

    // The writer's metafile information: its own entry, else its metafile parameter, else the format's.
    const QStringList parts = params.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    QHash<QString, QString> information =
        parts.first().startsWith(kMetafileEntry)
            ? ui::core::stringToStringDict(params.mid(kMetafileEntry.size()), QStringLiteral(","), true)
            : ui::core::stringToStringDict(node->getParameterValue(QStringLiteral("WRITER_METAFILE")),
                                           QStringLiteral(","), true);
    if (information.isEmpty())
        information = metafile->formatMetafileInfo();
    if (!information.contains(QStringLiteral("FORMAT_NAME")))
        information.insert(QStringLiteral("FORMAT_NAME"), format);
    const ZYVObjFormat objFormat(information);

    const QSet<QString> usedPortNames = featureWriterGetExistingPortNames(params);
    const QString name = qzyv::zyvParsableTextEncodeExtra(
        objFormat.validateFeatTypeName(connectInfo_.featureTypeName.trimmed(), usedPortNames), QLatin1Char(':'),
        QStringLiteral("<u003a>"));
    portName = name;

    // The incoming attributes: those the format defines itself apart from the user's, made valid.
    QSet<QString> usedAttributes;
    for (const zqw::AttributeDef& attribute : connectInfo_.attributes)
        usedAttributes.insert(attribute.name);
    const QStringList formatOwn = metafile->formatAttributes(false);
    QStringList formatAttributes;
    QStringList userAttributes;
    for (const zqw::AttributeDef& attribute : connectInfo_.attributes) {
        if (formatOwn.contains(attribute.name)) {
            formatAttributes << attribute.name << attribute.type;
            continue;
        }
        usedAttributes.remove(attribute.name);
        const QString valid = objFormat.validateAttributeName(attribute.name, usedAttributes);
        userAttributes << valid << attribute.type;
        usedAttributes.insert(valid);
    }

    QString entry = params.isEmpty() ? QString() : params + QLatin1Char(';');
    entry += name + QLatin1Char(':') + name;
    auto item = [&entry](const QString& keyword, const QString& value) {
        entry += QLatin1Char(',') + keyword + QLatin1Char(',') + value;
    };
    item(QStringLiteral("ftp_feature_type_name"), name);
    if (!connectInfo_.schemaQualifier.isEmpty())
        item(QStringLiteral("ftp_feature_type_qualifier"), ui::core::zyvParsableTextEncode(connectInfo_.schemaQualifier));
    item(QStringLiteral("ftp_writer"), format);
    if (!metafile->featureTypeAllowsMultiGeom()) {
        QString geometry;
        TLSuperDoc* super = node->superDocument();
        if (super && super->mainDocument()) {
            geometry = metafile->formatParameter(QStringLiteral("DEFAULT_GEOMETRY_TYPE"));
            if (geometry.isEmpty())
                if (const ZYVGeomTypeMgr* types = super->zyvGeomTypeMgr(format, false, true))
                    geometry = types->makeFormatSpecific(false, QStringLiteral("zyv_no_geom"));
        }
        item(QStringLiteral("ftp_geometry"), geometry);
    }
    item(QStringLiteral("ftp_attribute_source"), QStringLiteral("0"));
    if (!userAttributes.isEmpty())
        item(QStringLiteral("ftp_user_attributes"),
             ui::core::zyvParsableTextEncode(ui::core::zyvParsableTextEncodedJoin(userAttributes, QStringLiteral(","))));
    if (!formatAttributes.isEmpty())
        item(QStringLiteral("ftp_format_attributes"),
             ui::core::zyvParsableTextEncode(ui::core::listToSdfString(formatAttributes, ',', 0, nullptr, "\"")));

    // The format's definition-line parameters, with the runtime macros of the format directives.
    QStringList macros;
    const QStringList directives = ui::core::zyvParsableTextDecodedSplit(
        node->getParameterValue(QStringLiteral("FORMAT_DIRECTIVES"), TLParameterOwner::kUnpackDecoded), QStringLiteral(","));
    for (qsizetype i = 0; i + 1 < directives.size(); i += 2)
        if (directives.at(i) == QLatin1String("RUNTIME_MACROS")) {
            const QStringList split = ui::core::sdfStringToList(directives.at(i + 1), ',');
            if (split.size() >= 2)
                macros = split;
            break;
        }
    const QStringList parameters = QZYVDeflineParmeters(format, false, macros, information);
    if (!parameters.isEmpty())
        item(QStringLiteral("ftp_format_parameters"),
             ui::core::zyvParsableTextEncode(ui::core::zyvParsableTextEncodedJoin(parameters, QStringLiteral(","))));
    return entry;
}

void TransformerDynamicPortConnectionOpertion::featureWriterConnectOperation(TLTransformerNode* node)
{
    static const QString kParams = QStringLiteral("WRITER_FEATURE_TYPE_PARAMS");
    static const QString kPorts = QStringLiteral("OUTPUT_PORTS");
    if (oldValues_.isEmpty()) {
        // Read as stored: the entries are encoded texts that a decoded read would break apart.
        const QString params = node->getParameterValue(kParams, TLParameterOwner::kUnpackRaw);
        oldValues_.insert(kParams, params);
        QString name;
        newValues_.insert(kParams, featureWriterComposeEntry(node, params, name));
        if (node->getParameterValue(QStringLiteral("OUTPUT_PORTS_MODE"), TLParameterOwner::kUnpackDecoded)
            == QLatin1String("PER_EACH_INPUT")) {
            // As stored, so that undo gives back exactly that.
            const QString ports = node->getParameterValue(kPorts, TLParameterOwner::kUnpackRaw);
            oldValues_.insert(kPorts, ports);
            newValues_.insert(kPorts, ports + QLatin1Char(' ') + name + QLatin1Char(' ') + name);
            // The new output keeps the attributes of its input; this stays when the step is undone.
            ui::xform::def::OutputPort::PreservesAttributes preserves;
            preserves.set_inputPorts(QStringList{name});
            if (TransformerCfg* cfg = node->transformerCfg())
                cfg->updatePreservesAttributes(name, preserves);
        }
    }
    node->setParameterValue(kParams, connectInfo_.apply ? newValues_.value(kParams) : oldValues_.value(kParams), true);
    if (oldValues_.contains(kPorts))
        node->setParameterValue(kPorts, connectInfo_.apply ? newValues_.value(kPorts) : oldValues_.value(kPorts), true);
}

void TransformerDynamicPortConnectionOpertion::runKind(TLTransformerNode* node)
{
    switch (kind_) {
    case InlineQuerierKind:
        inlineQuerierConnectOperation(node, false);
        break;
    case RCallerKind:
        inlineQuerierConnectOperation(node, true);
        break;
    case MapnikRasterizerKind:
        mapnikRasterizerConnectOperation(node);
        break;
    case PDFPageFormatterKind:
        pdfPageFormatterConnectOperation(node);
        break;
    case FeatureWriterKind:
        featureWriterConnectOperation(node);
        break;
    case OtherKind:
        break;
    }
}

void TransformerDynamicPortConnectionOpertion::doOperation(TLTransformerNode* node)
{
    const QStringList before = dynamicPortInputNames(node);
    connectInfo_.apply = true;
    if (kind_ == OtherKind) {
        setNoOp(true);
        return;
    }
    runKind(node);
    node->refreshInputs(true);
    for (const TLFeatureType* ft : node->featureTypes(TLObjProps::InputPort))
        if (!before.contains(ft->name())) {
            newFeatureTypeId_ = ft->id();
            break;
        }
    setNoOp(oldValues_.isEmpty() || oldValues_ == newValues_);
}

void TransformerDynamicPortConnectionOpertion::undoOperation(TLTransformerNode* node)
{
    if (!node)
        return;
    connectInfo_.apply = false;
    runKind(node);
    node->refreshInputs(true);
}

#include "moc_transformerdynamicportconnectionopertion.cpp"
