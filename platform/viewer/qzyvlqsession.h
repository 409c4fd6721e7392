// The data viewer's datasets, one set per process: each opened dataset gets an identifier and a table
// of its features. Feature stores (KDQ) are read lazily (QZYVFeatureTableModel); CSV and GeoJSON
// datasets are read whole when opened. The session also knows whether the viewer runs embedded in
// another program (the editor's data preview) or as a program of its own.
#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <memory>

class QZYVLQSession
{
public:
    static QZYVLQSession& instance();

    void setEmbedMode(bool embedded) { embedded_ = embedded; }
    bool embedMode() const { return embedded_; }

    // Opens the dataset in the format ("KDQ", "CSV", "GEOJSON"; empty: from the file's suffix); its
    // identifier, or a null one with the reason (naming the file, and the line when there is one) in
    // `error`. A KDQ store with a bad line opens with the rows before it and the reason in `error`.
    QUuid openDataset(const QString& format, const QString& path, QString* error = nullptr);
    bool closeDataset(const QUuid& id);
    QList<QUuid> datasets() const { return order_; }

    // The dataset's table (owned by the session), its file and format; null or empty for an unknown id.
    QAbstractItemModel* table(const QUuid& id) const;
    QString path(const QUuid& id) const;
    QString format(const QUuid& id) const;

private:
    QZYVLQSession() = default;

    struct Entry
    {
        QString format;
        QString path;
        std::shared_ptr<QAbstractItemModel> table;
    };
    bool embedded_ = false;
    QHash<QUuid, Entry> entries_;
    QList<QUuid> order_;
};
