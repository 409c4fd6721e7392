/*
 * Opening settles the format, builds a table model for it and files the model under a fresh
 * identifier in a hash for lookup and a list that keeps the opening order. Both containers change
 * together on opening and closing, so an identifier is in both or in neither. Looking up an
 * unknown identifier adds nothing.
 */
#include "viewer/qzyvlqsession.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvengineerror.h"
#include "viewer/qzyvfeaturelistmodel.h"
#include "viewer/qzyvfeaturetablemodel.h"

QZYVLQSession& QZYVLQSession::instance()
{
    static QZYVLQSession session;
    return session;
}

QUuid QZYVLQSession::openDataset(const QString& format, const QString& path, QString* error)
{
    const QString kind = ZYVDatasetIO::formatFor(format, path);
    std::shared_ptr<QAbstractItemModel> table;
    QString reason;
    if (kind == QLatin1String("KDQ")) {
        auto store = std::make_shared<QZYVFeatureTableModel>();
        const bool opened = store->open(path);
        reason = store->error();
        if (opened)
            table = store;
    } else if (kind == QLatin1String("CSV") || kind == QLatin1String("GEOJSON")) {
        try {
            table = std::make_shared<QZYVFeatureListModel>(ZYVDatasetIO::read(kind, path));
        } catch (const ZYVEngineError& failure) {
            reason = failure.message();
        }
    } else {
        reason = QStringLiteral("%1: not a dataset format the viewer reads (%2)").arg(path, format.isEmpty() ? QStringLiteral("unknown") : format);
    }
    // Written on success as well, so it replaces whatever the caller's string held; the returned
    // identifier, not this text, tells whether the dataset opened.
    if (error)
        *error = reason;
    if (!table)
        return {};
    const QUuid id = QUuid::createUuid();
    entries_.insert(id, {kind, path, std::move(table)});
    order_.append(id);
    return id;
}

// Closing drops the session's hold on the table, so a pointer got from table() must not be used
// afterwards. An unknown or already closed identifier gives false.
bool QZYVLQSession::closeDataset(const QUuid& id)
{
    order_.removeAll(id);
    return entries_.remove(id) > 0;
}

QAbstractItemModel* QZYVLQSession::table(const QUuid& id) const
{
    const auto it = entries_.constFind(id);
    return it == entries_.cend() ? nullptr : it->table.get();
}

QString QZYVLQSession::path(const QUuid& id) const
{
    return entries_.value(id).path;
}

QString QZYVLQSession::format(const QUuid& id) const
{
    return entries_.value(id).format;
}
