// The one command that shows data in the data viewer: the data a reader reads or a writer wrote (a
// feature type, a dataset of the navigator), what a transformer's port offers for viewing, or the
// feature caches of canvas objects ("Inspect cached features...", Ctrl+I). It builds no undo step: it
// hands datasets or cache ports to the main window's visualizer.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"
#include "wsmodel/tldocappnotifier.h"

#include <QList>
#include <QStringList>

class TLCanvas;
class TLDoc;
class TLMainDoc;
class TLRecordNode;
class TLTransformerNode;

class VisualizeAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    enum Mode : int { CacheMode = 0, SourceMode = 1 };

    // A feature type, a transformer or a transformer's output feature type of the canvas.
    static VisualizeAction* newViewSource(TLCanvas* canvas, unsigned long long id, QObject* parent);
    // The caches of canvas objects.
    static VisualizeAction* newViewCache(TLCanvas* canvas, const QList<unsigned long long>& ids, QObject* parent);
    // A reader's or writer's data, limited to the named feature types (none: all).
    static VisualizeAction* newViewDataset(TLMainDoc* doc, const QString& keyword, const QList<QString>& featureTypes,
                                           QObject* parent);

    // The cache form also acts on the objects selected on its canvas when it is updated or triggered.
    void setUseSelection(bool use) { useSelection_ = use; }
    // The cache form offered even while selecting shows the data in the preview: the entry of the menu
    // a data-cache button opens, which is that cache's own menu.
    void setOfferedWhileInspecting(bool offered)
    {
        offeredWhileInspecting_ = offered;
        updateState();
    }
    Mode mode() const { return mode_; }
    QList<unsigned long long> cachePortIds() const { return cachePortIds_; }

public Q_SLOTS:
    void updateState() override;
    void onTriggered() override;
    void onObjectsModified(const TLDocAppNotifier::ModificationSet& modifications);
    void visualizeCache(bool show, bool exclusive);

private:
    VisualizeAction(TLCanvas* canvas, TLMainDoc* main, TLDoc* doc, const QList<unsigned long long>& ids, Mode mode,
                    QObject* parent);
    QList<unsigned long long> cacheObjects() const;
    void updateSource();
    void updateTransformer(const TLTransformerNode* node, const QString& port);
    void updateCache();
    void showDataset();

    TLCanvas* canvas_;
    TLMainDoc* main_;
    QString keyword_;
    QList<QString> featureTypes_;
    QList<unsigned long long> objectIds_;
    QList<unsigned long long> cachePortIds_;
    TLDoc* doc_;
    QList<QString> inspectionDatasets_;
    QString inspectionFormat_;
    QList<QString> inspectionParameters_;
    TLRecordNode* featureType_ = nullptr;
    bool useSelection_ = false;
    bool offeredWhileInspecting_ = false;
    Mode mode_;
};
