#include "tldatacachemanager.h"

#include "datasetmgr.h"
#include "tldoc.h"
#include "tlfeatlink.h"
#include "tlfeatport.h"
#include "tlmaindoc.h"
#include "tlnetworknode.h"
#include "tlparameterowner.h"
#include "tlrecordnode.h"
#include "tlsuperdoc.h"
#include "tltransformernode.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>

#include <algorithm>

QString TLDataCacheManager::sidecarPath(const QString& featureStoreFile)
{
    return featureStoreFile + QStringLiteral(".info");
}

QByteArray TLDataCacheManager::upstreamSignature(const TLFeatPort* port)
{
    auto* start = port ? dynamic_cast<TLNetworkNode*>(port->parentNode()) : nullptr;
    if (!start)
        return QByteArray();
    QList<TLNetworkNode*> nodes{start};
    QSet<TLNetworkNode*> seen{start};
    QList<TLFeatLink*> links;
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        for (TLFeatLink* link : nodes.at(i)->connectedLinks(TLNetworkNode::Upstream)) {
            links.append(link);
            auto* from = link->fromPort() ? dynamic_cast<TLNetworkNode*>(link->fromPort()->parentNode()) : nullptr;
            if (from && !seen.contains(from)) {
                seen.insert(from);
                nodes.append(from);
            }
        }
    }
    auto pidText = [](const TLObject* o) { return o->persistentID().toString(); };
    std::sort(nodes.begin(), nodes.end(), [&](TLNetworkNode* a, TLNetworkNode* b) { return pidText(a) < pidText(b); });
    QStringList lines;
    lines.append(QStringLiteral("port ") + port->uniqueIdentifier());
    for (TLNetworkNode* node : std::as_const(nodes)) {
        QString kind = QString::number(int(node->objectType()));
        if (auto* t = dynamic_cast<TLTransformerNode*>(node))
            kind = QStringLiteral("transformer ") + t->transformerTypeName() + QLatin1Char(' ') + QString::number(t->version());
        else if (auto* r = dynamic_cast<TLRecordNode*>(node)) {
            kind = QStringLiteral("featuretype ") + r->keyword() + (r->isSourceNode() ? QStringLiteral(" source") : QString());
            if (auto* main = r->document() ? dynamic_cast<TLMainDoc*>(r->document()) : nullptr)
                if (DatasetMgr* dataset = main->datasetMgr(r->keyword()))
                    kind += QLatin1Char(' ') + dataset->getFormatName() + QLatin1Char(' ')
                        + dataset->dataset(TLParameterOwner::kUnpackDecoded);
        }
        lines.append(QStringLiteral("node %1 %2 %3 %4").arg(pidText(node), kind, node->name(),
                                                             node->isEnabled() ? QStringLiteral("on") : QStringLiteral("off")));
        if (auto* owner = dynamic_cast<const TLParameterOwner*>(node)) {
            QStringList names = owner->parameterNames();
            names.sort();
            for (const QString& name : std::as_const(names))
                lines.append(QStringLiteral("  %1=%2").arg(name, owner->getParameterValue(name, TLParameterOwner::kUnpackDecoded)));
        }
    }
    QStringList linkLines;
    for (TLFeatLink* link : std::as_const(links))
        if (link->fromPort() && link->toPort())
            linkLines.append(QStringLiteral("link %1 %2").arg(link->fromPort()->uniqueIdentifier(), link->toPort()->uniqueIdentifier()));
    linkLines.sort();
    lines += linkLines;
    return QCryptographicHash::hash(lines.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex();
}

bool TLDataCacheManager::writeSidecar(const QString& featureStoreFile, const QByteArray& signature, qint64 features)
{
    QSaveFile file(sidecarPath(featureStoreFile));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QJsonObject o{{QStringLiteral("complete"), true},
                        {QStringLiteral("signature"), QString::fromLatin1(signature)},
                        {QStringLiteral("features"), double(features)}};
    file.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
    return file.commit();
}

bool TLDataCacheManager::readSidecar(const QString& featureStoreFile, QByteArray* signature, qint64* features)
{
    QFile file(sidecarPath(featureStoreFile));
    if (!QFile::exists(featureStoreFile) || file.size() > 4096 || !file.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    if (signature)
        *signature = o.value(QLatin1String("signature")).toString().toLatin1();
    if (features)
        *features = qint64(o.value(QLatin1String("features")).toDouble());
    return o.value(QLatin1String("complete")).toBool();
}
