// Inserts a transformer, named by the gallery or the quick-add popup, at a document point as one
// undo step.
#pragma once

#include <QAction>
#include <QPointF>

class TLInsertTransformerAction : public QAction
{
    Q_OBJECT

public:
    TLInsertTransformerAction(const QString& name, bool embedded, QWidget* parent, int version, int component,
                              const QPointF& point, QWidget* dialogParent);

    QString transformerName() const { return name_; }
    bool isEmbedded() const { return embedded_; }
    QPointF point() const { return point_; }

public Q_SLOTS:
    void onTriggered();

private:
    QString name_;
    bool embedded_;
    int version_;
    int component_;
    QPointF point_;
};
