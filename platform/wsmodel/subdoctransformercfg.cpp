/*
 * Turns a sub-document into the definition that the base class takes as its constructor argument,
 * which is why a free function builds it before any member exists. Title, version and metadata are
 * read at that moment and stored in the definition; the object itself adds just the pointer to the
 * sub-document.
 */
#include "subdoctransformercfg.h"

#include "tlsubdoc.h"
#include "tlsuperdoc.h"

namespace {

std::shared_ptr<const TransformerDefinition> definitionOf(const TLSubDoc* sub, bool forInstance, bool described)
{
    const QString title = sub ? sub->title() : QString();
    const int version = sub ? sub->version() : 1;
    // A null sub-document gets a bare definition with an empty title and version 1. An instance
    // gets a bare one too, unless it is described, which gives it the full info.
    if (!sub || (forInstance && !described))
        return TransformerDefinition::bare(title, version, TransformerCfg::EmbeddedTransformer);
    auto info = std::make_shared<TransformerDefinition::Info>();
    info->name = title;
    info->displayName = title;
    info->kind = TransformerCfg::EmbeddedTransformer;
    info->visible = true;
    if (described) {
        const QHash<QString, QString> properties = sub->metadataValues();
        // Splitting an empty text yields one empty piece, so blank pieces are skipped: "A, ,B"
        // gives A and B.
        for (const QString& category : properties.value(QStringLiteral("CATEGORY")).split(QLatin1Char(','))) {
            if (!category.trimmed().isEmpty())
                info->categories.append(category.trimmed());
        }
        const QString description = properties.value(QStringLiteral("DESCRIPTION"));
        if (!description.isEmpty())
            info->description = description.split(QLatin1Char('\n'));
        // Without a parent document both file fields keep their defaults.
        if (const TLSuperDoc* superDoc = sub->parent()) {
            info->file = superDoc->pathName();
            info->definitionFile = superDoc->pathName();
        }
    }
    auto definition = std::make_shared<TransformerDefinition>();
    definition->number = version;
    definition->info = std::move(info);
    return definition;
}

} // namespace

SubDocTransformerCfg::SubDocTransformerCfg(const TLSubDoc* subDocument, bool forInstance, bool withDocumentProperties)
    : TransformerCfg(definitionOf(subDocument, forInstance, withDocumentProperties)), subDocument_(subDocument)
{ }

SubDocTransformerCfg::SubDocTransformerCfg(const SubDocTransformerCfg& other) = default;

SubDocTransformerCfg::~SubDocTransformerCfg() = default;

std::unique_ptr<TransformerCfg> SubDocTransformerCfg::clone() const
{
    // The copy names the same sub-document, so it has the same lifetime limit.
    return std::make_unique<SubDocTransformerCfg>(*this);
}
