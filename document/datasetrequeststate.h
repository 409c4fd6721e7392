// The one reader or writer request in flight on a super document, kept in its user-interaction state
// between the format dialog, the engine's generation of the one-dataset workspace and the merge. A
// view with named accessors over the state's values; clear() of the state resets every field (update
// feature types reads true again).
#pragma once

#include "wsmodel/tlsuperdoc.h"

#include <QHash>
#include <QList>
#include <QString>

class DatasetRequestState
{
public:
    explicit DatasetRequestState(TLSuperDoc& superDoc) : values_(superDoc.userInteractionState().values) { }

    QString temporaryWorkspace() const { return text("tempWorkspace"); }
    void setTemporaryWorkspace(const QString& path) { set("tempWorkspace", path); }
    QString datasetText() const { return text("datasetText"); }
    void setDatasetText(const QString& text) { set("datasetText", text); }
    bool readerSide() const { return flag("readerSide", false); }
    void setReaderSide(bool reader) { set("readerSide", reader); }
    QString datasetRole() const { return text("datasetRole"); }
    void setDatasetRole(const QString& role) { set("datasetRole", role); }
    QHash<QString, QString> datasetSettings() const;
    void setDatasetSettings(const QHash<QString, QString>& settings);
    bool geometryAttributeRemoved() const { return flag("geometryAttributeRemoved", false); }
    void setGeometryAttributeRemoved(bool removed) { set("geometryAttributeRemoved", removed); }
    QString schemaChoice() const { return text("schemaChoice"); }
    void setSchemaChoice(const QString& choice) { set("schemaChoice", choice); }
    bool updateMode() const { return flag("updateMode", false); }
    void setUpdateMode(bool update) { set("updateMode", update); }
    QString updateKeyword() const { return text("updateKeyword"); }
    void setUpdateKeyword(const QString& keyword) { set("updateKeyword", keyword); }
    QList<QString> preselectedFeatureTypes() const { return values_.value(QStringLiteral("preselected")).toStringList(); }
    void setPreselectedFeatureTypes(const QList<QString>& names) { set("preselected", QStringList(names)); }
    bool updateFeatureTypes() const { return flag("updateFeatureTypes", true); }
    void setUpdateFeatureTypes(bool update) { set("updateFeatureTypes", update); }
    // The feature types a schema reader is asked for, emptied at the start of every dialog request.
    QList<QString> modifiedFeatureTypes() const { return values_.value(QStringLiteral("modifiedFeatureTypes")).toStringList(); }
    void setModifiedFeatureTypes(const QList<QString>& names) { set("modifiedFeatureTypes", QStringList(names)); }

private:
    QString text(const char* key) const { return values_.value(QLatin1String(key)).toString(); }
    bool flag(const char* key, bool absent) const { return values_.value(QLatin1String(key), absent).toBool(); }
    void set(const char* key, const QVariant& value) { values_.insert(QLatin1String(key), value); }

    QHash<QString, QVariant>& values_;
};

inline QHash<QString, QString> DatasetRequestState::datasetSettings() const
{
    QHash<QString, QString> out;
    const QVariantHash stored = values_.value(QStringLiteral("datasetSettings")).toHash();
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        out.insert(it.key(), it.value().toString());
    return out;
}

inline void DatasetRequestState::setDatasetSettings(const QHash<QString, QString>& settings)
{
    QVariantHash stored;
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        stored.insert(it.key(), it.value());
    set("datasetSettings", stored);
}
