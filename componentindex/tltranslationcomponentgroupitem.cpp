/*
 * Builds the header rows of the quick-add tree together with the leaves below them. Each static
 * factory makes an empty group of one kind, creates the leaves in a local list with that group as
 * their parent, then moves them in through appendChildren() and hands the group to the caller.
 * Leaves keep the order in which the factory adds them; there is no sorting or removal of
 * duplicates here. The kind then decides the header text, while font, colour and flags are the
 * same for all groups.
 */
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

// Looks up who published a transformer entry. Without a remote manager the leaf is still made,
// with a default publisher.
Cache::Publisher transformerPublisher(const Cache::Document& entry)
{
    auto* manager = zyv::pellox_rest_api::RemoteTransformerManager::instance();
    return manager ? manager->publisher(entry) : Cache::Publisher();
}

// The same lookup for readers and writers, which have a manager of their own; passing a
// transformer entry here would ask the wrong one.
Cache::Publisher formatPublisher(const Cache::Document& entry)
{
    auto* manager = zyv::pellox_rest_api::RemoteFormatManager::instance();
    return manager ? manager->publisher(entry) : Cache::Publisher();
}

// Adds transformers, then readers, then writers to the list. The group is only named as the parent
// here and does not receive the leaves until appendChildren() runs.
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
    // Works for any Leaf that has both constructors, one taking a name and one taking a document
    // with its publisher. A format present in both lists gets two leaves.
    for (const QString& name : names)
        children.push_back(std::make_unique<Leaf>(formats, name, group));
    for (const Cache::Document& entry : entries)
        children.push_back(std::make_unique<Leaf>(formats, entry, formatPublisher(entry), group));
}

} // namespace

TLTranslationComponentGroupItem::TLTranslationComponentGroupItem(Kind kind, TLTranslationComponentItem* parent)
    : TLTranslationComponentItem(parent),
      kind_(kind)
{ }

TLTranslationComponentGroupItem::~TLTranslationComponentGroupItem() = default;

// Lists the local definitions first and the Pellox transformers after them. The definitions are
// dereferenced unchecked, so the list must not hold null pointers.
std::unique_ptr<TLTranslationComponentGroupItem>
TLTranslationComponentGroupItem::officialTransformers(const QList<const TransformerCfg*>& definitions,
                                                      const PelloxDocuments& pelloxTransformers,
                                                      TLTranslationComponentItem* parent)
{
    std::unique_ptr<TLTranslationComponentGroupItem> group(
        new TLTranslationComponentGroupItem(OfficialTransformers, parent));
    // Declared after the group, so if building a leaf throws, the leaves are destroyed before the
    // parent they point to.
    Children children;
    for (const TransformerCfg* cfg : definitions)
        children.push_back(std::make_unique<TLTranslationComponentTransformerItem>(*cfg, group.get()));
    for (const Cache::Document& entry : pelloxTransformers)
        children.push_back(
            std::make_unique<TLTranslationComponentTransformerItem>(entry, transformerPublisher(entry), group.get()));
    group->appendChildren(std::move(children));
    // Returning moves only the smart pointer. The group stays at the same address, so the parent
    // pointers held by its leaves remain valid.
    return group;
}

// Puts four sources under one header in a fixed order: transformer definitions, sub-documents,
// readers, writers. The first two become the same type of leaf. Neither pointer list may contain
// null.
std::unique_ptr<TLTranslationComponentGroupItem>
TLTranslationComponentGroupItem::custom(ui::param::model::FormatUtil& formats,
                                        const QList<const TransformerCfg*>& definitions,
                                        const QList<const TLSubDoc*>& subDocuments, const QList<QString>& readers,
                                        const QList<QString>& writers, TLTranslationComponentItem* parent)
{
    std::unique_ptr<TLTranslationComponentGroupItem> group(new TLTranslationComponentGroupItem(Custom, parent));
    Children children;
    for (const TransformerCfg* cfg : definitions)
        children.push_back(std::make_unique<TLTranslationComponentCustomTransformerItem>(*cfg, group.get()));
    for (const TLSubDoc* sub : subDocuments)
        children.push_back(std::make_unique<TLTranslationComponentCustomTransformerItem>(*sub, group.get()));
    for (const QString& name : readers)
        children.push_back(std::make_unique<TLTranslationComponentReaderItem>(formats, name, group.get()));
    for (const QString& name : writers)
        children.push_back(std::make_unique<TLTranslationComponentWriterItem>(formats, name, group.get()));
    group->appendChildren(std::move(children));
    return group;
}

std::unique_ptr<TLTranslationComponentGroupItem>
TLTranslationComponentGroupItem::officialFormats(Kind kind, ui::param::model::FormatUtil& formats,
                                                 const QList<QString>& names, const PelloxDocuments& pelloxFormats,
                                                 TLTranslationComponentItem* parent)
{
    // Checked in debug builds only. In a release build any kind other than OfficialReaders takes
    // the else branch below and produces writer leaves.
    Q_ASSERT(kind == OfficialReaders || kind == OfficialWriters);
    std::unique_ptr<TLTranslationComponentGroupItem> group(new TLTranslationComponentGroupItem(kind, parent));
    Children children;
    if (kind == OfficialReaders)
        addFormatLeaves<TLTranslationComponentReaderItem>(children, formats, names, pelloxFormats, group.get());
    else
        addFormatLeaves<TLTranslationComponentWriterItem>(children, formats, names, pelloxFormats, group.get());
    group->appendChildren(std::move(children));
    return group;
}

// The kind sets the header and nothing else: the documents are not filtered by it, so the caller
// must already have sorted them into verified and community entries.
std::unique_ptr<TLTranslationComponentGroupItem>
TLTranslationComponentGroupItem::pellox(Kind kind, ui::param::model::FormatUtil& formats,
                                        const PelloxDocuments& transformers, const PelloxDocuments& readers,
                                        const PelloxDocuments& writers, TLTranslationComponentItem* parent)
{
    Q_ASSERT(kind == PelloxVerified || kind == PelloxCommunity);
    std::unique_ptr<TLTranslationComponentGroupItem> group(new TLTranslationComponentGroupItem(kind, parent));
    Children children;
    addPelloxLeaves(children, formats, transformers, readers, writers, group.get());
    group->appendChildren(std::move(children));
    return group;
}

QString TLTranslationComponentGroupItem::display() const
{
    // There is no default case, which lets a compiler warn when a new kind has no text here. The
    // empty string after the switch serves only a value outside the listed kinds.
    switch (kind_) {
    case OfficialTransformers:
        return QCoreApplication::translate("TLTranslationComponentGroupItem", "Official Transformers");
    case Custom: return QCoreApplication::translate("TLTranslationComponentGroupItem", "Custom");
    case OfficialReaders: return QCoreApplication::translate("TLTranslationComponentGroupItem", "Official Readers");
    case OfficialWriters: return QCoreApplication::translate("TLTranslationComponentGroupItem", "Official Writers");
    case PelloxVerified: return QCoreApplication::translate("TLTranslationComponentGroupItem", "ZYV Pellox Verified");
    case PelloxCommunity: return QCoreApplication::translate("TLTranslationComponentGroupItem", "ZYV Pellox Community");
    }
    return QString();
}

Qt::ItemFlags TLTranslationComponentGroupItem::flags() const
{
    // Without the selectable and drag flags a header cannot be picked or dragged like a component,
    // but it is not greyed out.
    return Qt::ItemIsEnabled;
}

QFont TLTranslationComponentGroupItem::font() const
{
    // Starts from the base item's font and changes the weight alone, so headers follow any change
    // of family or size made there.
    QFont result = TLTranslationComponentItem::font();
    result.setWeight(QFont::DemiBold);
    return result;
}

QColor TLTranslationComponentGroupItem::background() const
{
    const auto colour = QZYVThemeSettings::instance()->quickAddHeaderColor();
    // An invalid theme colour becomes a default QColor, which is itself invalid, so the result can
    // be tested with isValid().
    return colour.isValid() ? colour.toQColor() : QColor();
}

// Takes the list by value, so callers give up their leaves with std::move. Each one is passed on
// in order, and the emptied list is discarded at the end.
void TLTranslationComponentGroupItem::appendChildren(Children children)
{
    for (auto& child : children)
        appendChild(std::move(child));
}
