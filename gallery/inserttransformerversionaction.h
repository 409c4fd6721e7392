// Inserts a transformer named in the gallery or chosen in quick add into the canvas in front: in its plain
// form the newest version, in its deprecated-version form (a developer option) the version the user picks
// among the older ones the catalogue holds. An embedded custom transformer of that name is always placed
// as the workspace's own definition. Disabled while the canvas in front is read-only.
#pragma once

#include "telemetry/telemetryvocabulary.h"
#include "widgets/qzyvabstracttriggeredaction.h"

#include <QStringList>

class InsertTransformerVersionAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    InsertTransformerVersionAction(const QString& name, int version, bool plainInsert,
                                   zyv::internal::_v0::telemetry::ActionContextComponent component, QObject* parent);
    ~InsertTransformerVersionAction() override;

    const QStringList& versions() const { return versionList; }
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    QString transformerName;
    bool plainInsert;
    QStringList versionList;
    zyv::internal::_v0::telemetry::ActionContextComponent component;
};

// Whether the canvas in front is read-only (insertions and deletions then do nothing).
bool galleryCanvasReadOnly();
