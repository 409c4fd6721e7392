/*
 * Collects transformers and formats from the gallery, the format catalogue and the two remote
 * managers, sorts them into local lists, then turns those lists into child items. The passes
 * depend on their order: the workspace pass records titles that the catalogue and Pellox passes
 * skip, and both local passes record installed Pellox transformers for the Pellox pass to resolve.
 * Nothing is appended to the tree until the lists are complete, so the grouped and the flat layout
 * start from the same selection.
 */
#include "tltranslationcomponentrootitem.h"

#include "app/tlotherconstants.h"
#include "catalogue/formatutil.h"
#include "catalogue/transformercfg.h"
#include "componentindex/tltranslationcomponentcustomtransformeritem.h"
#include "componentindex/tltranslationcomponentformatitem.h"
#include "componentindex/tltranslationcomponentgroupitem.h"
#include "componentindex/tltranslationcomponenttransformeritem.h"
#include "gallery/qzyvtgutilities.h"
#include "params/qzyvpackagemanager.h"
#include "server/remoteformatmanager.h"
#include "server/remotetransformermanager.h"
#include "uicore/version.h"
#include "wsmodel/tlsubdoc.h"

#include <QHash>
#include <QSet>

namespace {

using zyv::pellox_rest_api::Cache;

// Pellox entries sorted by trust: official, verified, community.
struct TrustLists
{
    PelloxDocuments official;
    PelloxDocuments verified;
    PelloxDocuments community;

    // Files an entry by trust level: 1 and 2 are community, 3 and 4 verified, 5 official. Level 4
    // thus lands in verified, while 0 or 6 is stored nowhere and returns false.
    bool add(int trust, const Cache::Document& entry)
    {
        if (trust == 1 || trust == 2)
            community.append(entry);
        else if (trust == 3 || trust == 4)
            verified.append(entry);
        else if (trust == 5)
            official.append(entry);
        else
            return false;
        return true;
    }
};

} // namespace

TLTranslationComponentRootItem::TLTranslationComponentRootItem(TLTranslationComponentGrouping grouping,
                                                               QZYVTgUtilities& gallery,
                                                               ui::param::model::FormatUtil& formats)
    : TLTranslationComponentItem(nullptr)
{
    // The pointers in these lists are borrowed from the gallery; nothing here deletes them.
    QList<const TransformerCfg*> officialDefinitions;
    QList<const TransformerCfg*> customDefinitions;
    QList<const TLSubDoc*> embeddedSubDocuments;
    TrustLists pelloxTransformers;
    QList<QString> officialReaders, officialWriters, customReaders, customWriters;
    TrustLists pelloxReaders, pelloxWriters;
    QSet<QString> subDocTitles;
    QHash<QString, const TransformerCfg*> installedPellox;
    QList<QString> installedPelloxOrder;
    // Keeps the order of first sight next to the hash, since QHash iterates in no useful order. A
    // name recorded twice stays once in the list, but the later configuration replaces the earlier
    // one.
    auto recordInstalledPellox = [&](const QString& name, const TransformerCfg* cfg) {
        if (!installedPellox.contains(name))
            installedPelloxOrder.append(name);
        installedPellox.insert(name, cfg);
    };

    // Embedded custom transformers.
    for (const TLSubDoc* sub : gallery.subDocuments()) {
        const QString title = sub->title();
        subDocTitles.insert(title);
        const TransformerCfg* cfg = gallery.transformerConfiguration(title);
        // With no configuration for its title, the subdocument itself is kept and its leaf is
        // built from that instead.
        if (!cfg) {
            embeddedSubDocuments.append(sub);
        } else if (cfg->isRemote()) {
            // The title is taken out again because the Pellox pass skips names in subDocTitles;
            // left in, an installed Pellox transformer that is embedded in the workspace would not
            // be offered at all.
            subDocTitles.remove(title);
            recordInstalledPellox(title, cfg);
        } else {
            customDefinitions.append(cfg);
        }
    }

    // Catalogue transformers.
    for (const QString& name : gallery.transformers()) {
        // Already handled as an embedded transformer above; without this check it would be listed
        // twice.
        if (subDocTitles.contains(name))
            continue;
        const TransformerCfg* cfg = gallery.transformerConfiguration(name);
        if (!cfg)
            continue;
        if (cfg->isRemote()) {
            recordInstalledPellox(name, cfg);
            continue;
        }
        // Types 1 to 3 count as custom and 0 as official; a configuration of another type is not
        // offered.
        const int kind = cfg->transformerType();
        if (kind == 1 || kind == 2 || kind == 3)
            customDefinitions.append(cfg);
        else if (kind == 0)
            officialDefinitions.append(cfg);
    }

    // Pellox transformers.
    QList<QString> pelloxNames;
    // Merges the gallery's remote names with the installed ones, dropping repeats and keeping the
    // first position. Remote names A, B and installed names B, C give A, B, C.
    QSet<QString> seen;
    for (const QString& name : gallery.remoteTransformers() + installedPelloxOrder) {
        if (!seen.contains(name)) {
            seen.insert(name);
            pelloxNames.append(name);
        }
    }
    auto* remoteTransformers = zyv::pellox_rest_api::RemoteTransformerManager::instance();
    for (const QString& name : pelloxNames) {
        if (subDocTitles.contains(name))
            continue;
        // Without a manager there is no entry for any name, so installed transformers fall into
        // the custom list below and the others are dropped.
        const std::optional<Cache::Document> entry = remoteTransformers
            ? remoteTransformers->transformer(name, zyv::pellox_rest_api::RemoteTransformerManager::kNewestVersion, 0)
            : std::nullopt;
        const bool isInstalled = installedPellox.contains(name);
        // A name with no catalogue entry can still be offered from its local configuration, but
        // then as a custom transformer.
        if (!entry) {
            if (isInstalled)
                customDefinitions.append(installedPellox.value(name));
            continue;
        }
        // Hidden entries are left out even when the transformer is installed.
        if (entry->hidden)
            continue;
        // The build limit is exclusive: with a limit of 500, build 499 still offers the entry and
        // build 500 does not. An installed transformer is exempt, so it does not vanish from quick
        // add after an upgrade.
        if (!isInstalled && entry->buildLimit && ui::core::kBuildNumber >= *entry->buildLimit)
            continue;
        // The manager is not null here, since an entry can only have come from it. An entry with a
        // trust level outside 1 to 5 is dropped, as the result of add() is ignored.
        pelloxTransformers.add(int(remoteTransformers->publisher(*entry).trustLevel), *entry);
    }

    // Formats.
    if (!formats.formatsLoaded())
        formats.loadFormats();
    auto* remoteFormats = zyv::pellox_rest_api::RemoteFormatManager::instance();
    for (const QString& name : formats.formatNames()) {
        const QString longName = formats.longName(name);
        // Formats without a long name, or with one that starts with the Guess marker, are not
        // offered.
        if (longName.isEmpty() || longName.startsWith(QLatin1String("<Guess")))
            continue;
        // A ZDS format counts as custom unless it is one of the built-in ones.
        const bool custom = formats.isZDSFormat(name) && !ui::param::model::kBuiltInZDSFormats.contains(name);
        const bool packaged =
            QZYVPackageManager::instance()->isPackageResource(name, QZYVPackageManager::FormatResource);
        const bool reader = formats.isReader(name);
        const bool writer = formats.isWriter(name);
        // The Pellox test comes first, so a Pellox format that is also custom or packaged is filed
        // by its publisher's trust and not under custom. In each branch a format that can both
        // read and write goes into both lists and later yields two items.
        if (formats.isZYVPelloxFormat(name)) {
            const std::optional<Cache::Document> entry = remoteFormats ? remoteFormats->format(name) : std::nullopt;
            // Unlike a transformer, a Pellox format without a catalogue entry is dropped even if
            // it is installed.
            if (!entry || entry->hidden)
                continue;
            // Same exclusive build limit as for transformers, again waived for installed formats.
            if (!formats.formatInstalled(name) && entry->buildLimit && ui::core::kBuildNumber >= *entry->buildLimit)
                continue;
            const int trust = int(remoteFormats->publisher(*entry).trustLevel);
            if (reader)
                pelloxReaders.add(trust, *entry);
            if (writer)
                pelloxWriters.add(trust, *entry);
        } else if (custom || packaged) {
            if (reader)
                customReaders.append(name);
            if (writer)
                customWriters.append(name);
        } else {
            if (reader)
                officialReaders.append(name);
            if (writer)
                officialWriters.append(name);
        }
    }

    // Local official definitions and official Pellox entries share a group; verified and community
    // entries have groups of their own, which mix transformers, readers and writers.
    if (grouping == GroupedGrouping) {
        using Group = TLTranslationComponentGroupItem;
        appendChild(Group::officialTransformers(officialDefinitions, pelloxTransformers.official, this));
        appendChild(Group::custom(formats, customDefinitions, embeddedSubDocuments, customReaders, customWriters, this));
        appendChild(Group::officialFormats(Group::OfficialReaders, formats, officialReaders, pelloxReaders.official, this));
        appendChild(Group::officialFormats(Group::OfficialWriters, formats, officialWriters, pelloxWriters.official, this));
        appendChild(Group::pellox(Group::PelloxVerified, formats, pelloxTransformers.verified, pelloxReaders.verified,
                                  pelloxWriters.verified, this));
        appendChild(Group::pellox(Group::PelloxCommunity, formats, pelloxTransformers.community,
                                  pelloxReaders.community, pelloxWriters.community, this));
        return;
    }
    if (grouping != FlatGrouping)
        return;

    auto formatPublisherOf = [remoteFormats](const Cache::Document& entry) {
        return remoteFormats ? remoteFormats->publisher(entry) : Cache::Publisher();
    };
    // The flat layout appends transformers first, then readers, then writers, with local
    // components ahead of Pellox entries in each part.
    for (const TransformerCfg* cfg : officialDefinitions)
        appendChild(std::make_unique<TLTranslationComponentTransformerItem>(*cfg, this));
    for (const TransformerCfg* cfg : customDefinitions)
        appendChild(std::make_unique<TLTranslationComponentCustomTransformerItem>(*cfg, this));
    for (const TLSubDoc* sub : embeddedSubDocuments)
        appendChild(std::make_unique<TLTranslationComponentCustomTransformerItem>(*sub, this));
    // Pellox entries follow in falling order of trust: official, verified, community.
    for (const PelloxDocuments* list :
         {&pelloxTransformers.official, &pelloxTransformers.verified, &pelloxTransformers.community}) {
        for (const Cache::Document& entry : *list)
            appendChild(std::make_unique<TLTranslationComponentTransformerItem>(entry, formatPublisherOf(entry), this));
    }
    // Official and custom formats use the same constructor, which takes the format's name, so the
    // two lists are simply joined.
    for (const QString& name : officialReaders + customReaders)
        appendChild(std::make_unique<TLTranslationComponentReaderItem>(formats, name, this));
    for (const PelloxDocuments* list : {&pelloxReaders.official, &pelloxReaders.verified, &pelloxReaders.community}) {
        for (const Cache::Document& entry : *list)
            appendChild(
                std::make_unique<TLTranslationComponentReaderItem>(formats, entry, formatPublisherOf(entry), this));
    }
    for (const QString& name : officialWriters + customWriters)
        appendChild(std::make_unique<TLTranslationComponentWriterItem>(formats, name, this));
    for (const PelloxDocuments* list : {&pelloxWriters.official, &pelloxWriters.verified, &pelloxWriters.community}) {
        for (const Cache::Document& entry : *list)
            appendChild(
                std::make_unique<TLTranslationComponentWriterItem>(formats, entry, formatPublisherOf(entry), this));
    }
}

TLTranslationComponentRootItem::~TLTranslationComponentRootItem() = default;
