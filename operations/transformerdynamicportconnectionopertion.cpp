#include "operations/transformerdynamicportconnectionopertion.h"

#include "catalogue/zyvdatatypemgr.h"
#include "log/zyvnotbuilt.h"
#include "params/modelform.h"
#include "toolkit/zyvhome.h"
#include "uicore/parsabletext.h"
#include "uicore/textutil.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlobjprops.h"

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

void TransformerDynamicPortConnectionOpertion::featureWriterConnectOperation(TLTransformerNode*)
{
    ZYV_NOT_BUILT("a FeatureWriter's entry for a connected feature type (its writer feature-type parameters)");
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
