#include "tltranslationcomponentgroupitem.h"

#include "componentindex/tltranslationcomponentcustomtransformeritem.h"
#include "componentindex/tltranslationcomponentformatitem.h"
#include "componentindex/tltranslationcomponenttransformeritem.h"
#include "resources/qzyvthemesettings.h"
#include "server/remoteformatmanager.h"
#include "server/remotetransformermanager.h"
#include "wsmodel/tlsubdoc.h"

#include <QCoreApplication>

namespace {

using zyv::pellox_rest_api::Cache;
using Children = std::vector<std::unique_ptr<TLTranslationComponentItem>>;

Cache::Publisher transformerPublisher(const Cache::Document& entry)
{
    auto* manager = zyv::pellox_rest_api::RemoteTransformerManager::instance();
    return manager ? manager->publisher(entry) : Cache::Publisher();
}

Cache::Publisher formatPublisher(const Cache::Document& entry)
{
    auto* manager = zyv::pellox_rest_api::RemoteFormatManager::instance();
    return manager ? manager->publisher(entry) : Cache::Publisher();
}

void addPelloxLeaves(Children& children, ui::param::model::FormatUtil& formats, const PelloxDocuments& transformers,
                     const PelloxDocuments& readers, const PelloxDocuments& writers, TLTranslationComponentItem* group)
{
    for (const Cache::Document& entry : transformers)
        children.push_back(
            std::make_unique<TLTranslationComponentTransformerItem>(entry, transformerPublisher(entry), group));
    for (const Cache::Document& entry : readers)
        children.push_back(
            std::make_unique<TLTranslationComponentReaderItem>(formats, entry, formatPublisher(entry), group));
    for (const Cache::Document& entry : writers)
        children.push_back(
            std::make_unique<TLTranslationComponentWriterItem>(formats, entry, formatPublisher(entry), group));
}

// Leaves of one direction: the catalogue's formats, then the Pellox entries.
template <class Leaf>
void addFormatLeaves(Children& children, ui::param::model::FormatUtil& formats, const QList<QString>& names,
                     const PelloxDocuments& entries, TLTranslationComponentItem* group)
{
    for (const QString& name : names)
        children.push_back(std::make_unique<Leaf>(formats, name, group));
    for (const Cache::Document& entry : entries)
        children.push_back(std::make_unique<Leaf>(formats, entry, formatPublisher(entry), group));
}

} // namespace

TLTranslationComponentGroupItem::TLTranslationComponentGroupItem(TLTranslationComponentItem* parent)
    : TLTranslationComponentItem(parent)
{ }

TLTranslationComponentGroupItem::~TLTranslationComponentGroupItem() = default;

Qt::ItemFlags TLTranslationComponentGroupItem::flags() const
{
    return Qt::ItemIsEnabled;
}

QFont TLTranslationComponentGroupItem::font() const
{
    QFont result = TLTranslationComponentItem::font();
    result.setWeight(QFont::DemiBold);
    return result;
}

QColor TLTranslationComponentGroupItem::background() const
{
    const auto colour = QZYVThemeSettings::instance()->quickAddHeaderColor();
    return colour.isValid() ? colour.toQColor() : QColor();
}

void TLTranslationComponentGroupItem::appendChildren(Children children)
{
    for (auto& child : children)
        appendChild(std::move(child));
}

TLTranslationComponentOfficialTransformersItem::TLTranslationComponentOfficialTransformersItem(
    const QList<const TransformerCfg*>& definitions, const PelloxDocuments& pelloxTransformers,
    TLTranslationComponentItem* parent)
    : TLTranslationComponentGroupItem(parent)
{
    Children children;
    for (const TransformerCfg* cfg : definitions)
        children.push_back(std::make_unique<TLTranslationComponentTransformerItem>(*cfg, this));
    for (const Cache::Document& entry : pelloxTransformers)
        children.push_back(
            std::make_unique<TLTranslationComponentTransformerItem>(entry, transformerPublisher(entry), this));
    appendChildren(std::move(children));
}

QString TLTranslationComponentOfficialTransformersItem::display() const
{
    return QCoreApplication::translate("TLTranslationComponentOfficialTransformersItem", "Official Transformers");
}

TLTranslationComponentCustomItem::TLTranslationComponentCustomItem(ui::param::model::FormatUtil& formats,
                                                                   const QList<const TransformerCfg*>& definitions,
                                                                   const QList<const TLSubDoc*>& subDocuments,
                                                                   const QList<QString>& readers,
                                                                   const QList<QString>& writers,
                                                                   TLTranslationComponentItem* parent)
    : TLTranslationComponentGroupItem(parent)
{
    Children children;
    for (const TransformerCfg* cfg : definitions)
        children.push_back(std::make_unique<TLTranslationComponentCustomTransformerItem>(*cfg, this));
    for (const TLSubDoc* sub : subDocuments)
        children.push_back(std::make_unique<TLTranslationComponentCustomTransformerItem>(*sub, this));
    for (const QString& name : readers)
        children.push_back(std::make_unique<TLTranslationComponentReaderItem>(formats, name, this));
    for (const QString& name : writers)
        children.push_back(std::make_unique<TLTranslationComponentWriterItem>(formats, name, this));
    appendChildren(std::move(children));
}

QString TLTranslationComponentCustomItem::display() const
{
    return QCoreApplication::translate("TLTranslationComponentCustomItem", "Custom");
}

TLTranslationComponentOfficialReadersItem::TLTranslationComponentOfficialReadersItem(
    ui::param::model::FormatUtil& formats, const QList<QString>& readers, const PelloxDocuments& pelloxReaders,
    TLTranslationComponentItem* parent)
    : TLTranslationComponentGroupItem(parent)
{
    Children children;
    addFormatLeaves<TLTranslationComponentReaderItem>(children, formats, readers, pelloxReaders, this);
    appendChildren(std::move(children));
}

QString TLTranslationComponentOfficialReadersItem::display() const
{
    return QCoreApplication::translate("TLTranslationComponentOfficialReadersItem", "Official Readers");
}

TLTranslationComponentOfficialWritersItem::TLTranslationComponentOfficialWritersItem(
    ui::param::model::FormatUtil& formats, const QList<QString>& writers, const PelloxDocuments& pelloxWriters,
    TLTranslationComponentItem* parent)
    : TLTranslationComponentGroupItem(parent)
{
    Children children;
    addFormatLeaves<TLTranslationComponentWriterItem>(children, formats, writers, pelloxWriters, this);
    appendChildren(std::move(children));
}

QString TLTranslationComponentOfficialWritersItem::display() const
{
    return QCoreApplication::translate("TLTranslationComponentOfficialWritersItem", "Official Writers");
}

TLTranslationComponentVerifiedItem::TLTranslationComponentVerifiedItem(ui::param::model::FormatUtil& formats,
                                                                       const PelloxDocuments& transformers,
                                                                       const PelloxDocuments& readers,
                                                                       const PelloxDocuments& writers,
                                                                       TLTranslationComponentItem* parent)
    : TLTranslationComponentGroupItem(parent)
{
    Children children;
    addPelloxLeaves(children, formats, transformers, readers, writers, this);
    appendChildren(std::move(children));
}

QString TLTranslationComponentVerifiedItem::display() const
{
    return QCoreApplication::translate("TLTranslationComponentVerifiedItem", "ZYV Pellox Verified");
}

TLTranslationComponentCommunityItem::TLTranslationComponentCommunityItem(ui::param::model::FormatUtil& formats,
                                                                         const PelloxDocuments& transformers,
                                                                         const PelloxDocuments& readers,
                                                                         const PelloxDocuments& writers,
                                                                         TLTranslationComponentItem* parent)
    : TLTranslationComponentGroupItem(parent)
{
    Children children;
    addPelloxLeaves(children, formats, transformers, readers, writers, this);
    appendChildren(std::move(children));
}

QString TLTranslationComponentCommunityItem::display() const
{
    return QCoreApplication::translate("TLTranslationComponentCommunityItem", "ZYV Pellox Community");
}
