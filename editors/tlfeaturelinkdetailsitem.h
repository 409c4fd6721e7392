// The Parameter Editor's item for one feature connection: the connection style view with the number of
// connections a change of style reaches, applied as one step.
#pragma once

#include "editors/tlqueryviewdetailsitem.h"

#include <QtCore/QPointer>

class QZYVLinkEditorView;
class TLCanvas;
class TLFeatLink;

class TLFeatureLinkDetailsItem : public TLQueryViewDetailsItem
{
    Q_OBJECT

public:
    TLFeatureLinkDetailsItem(TLFeatLink* link, TLCanvas* canvas, QWidget* parent);

    QWidget* getViewWidget(bool readOnly) override;
    QList<QAction*> actions(bool readOnly) override;
    void applyChanges() override;
    void processModifications(bool hasUnappliedEdits, const Modifications& modifications, bool& reset) override;

    QZYVLinkEditorView* linkView() const;

public Q_SLOTS:
    // The message of how many connections the shown style and propagation reach.
    void updateNumAffected();

private:
    // The connection, looked up again: it may have gone since the item was made.
    TLFeatLink* link() const;

    QPointer<TLCanvas> canvas_;
    TLDoc* doc_ = nullptr;
    QList<QAction*> actions_;
};
