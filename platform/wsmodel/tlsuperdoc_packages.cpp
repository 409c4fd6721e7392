// The packages a super document uses: those that deliver its transformers and its readers' and writers'
// formats.
#include "tlsuperdoc.h"

#include "tlmaindoc.h"
#include "tltransformernode.h"

#include "catalogue/transformercfg.h"
#include "params/qzyvpackagemanager.h"

#include <QtCore/QSet>

// Gathers the packages behind the transformers of all documents and the formats of the main
// document's readers and writers. A small helper does each lookup, skips names it has already
// looked up and keeps the first package found under each package name, so the result has no
// duplicates and follows the order of discovery.
QList<zyv::internal::_v0::pkg::PackageInfo> TLSuperDoc::referencedPackages() const
{
    using zyv::internal::_v0::pkg::PackageInfo;
    const QZYVPackageManager* packages = QZYVPackageManager::instance();
    QList<PackageInfo> result;
    QSet<QString> seen;
    // Each transformer type and format is looked up once, however many nodes use it.
    QSet<QString> looked[2];
    // Transformers and formats have separate name sets, so a format that shares its name with a
    // transformer is still looked up. An empty package name means that no package was found, and
    // nothing is added.
    const auto add = [&](const QString& name, int kind) {
        if (name.isEmpty() || looked[kind == QZYVPackageManager::FormatResource ? 1 : 0].contains(name))
            return;
        looked[kind == QZYVPackageManager::FormatResource ? 1 : 0].insert(name);
        const PackageInfo info = packages->packageInfo(name, kind);
        const QString id = info.packageName();
        if (!id.isEmpty() && !seen.contains(id)) {
            seen.insert(id);
            result.append(info);
        }
    };
    for (const TLDoc* doc : documents()) {
        for (const TLTransformerNode* node : doc->transformerNodes())
            if (const TransformerCfg* cfg = node ? node->transformerCfg() : nullptr)
                add(cfg->getTypeName(), QZYVPackageManager::TransformerResource);
    }
    if (const TLMainDoc* main = mainDocument()) {
        for (const QString& keyword : main->readers())
            add(main->keywordFormat(keyword), QZYVPackageManager::FormatResource);
        for (const QString& keyword : main->writers())
            add(main->keywordFormat(keyword), QZYVPackageManager::FormatResource);
    }
    return result;
}
