// The Parameter Editor's item for a selection of connections (other than one feature connection): one
// connection panel per selected connection, one below the other, and the connection properties command.
// It edits nothing itself.
#pragma once

#include "editors/tlnodedetailsitem.h"

#include <QtCore/QPointer>

class QGridLayout;
class QZYVLinkDetails;
class QZYVScrollArea;
class SetLinkPropertiesAction;
class TLCanvas;

class TLLinkDetailsItem : public TLNodeDetailsItem
{
    Q_OBJECT

public:
    TLLinkDetailsItem(QList<unsigned long long>& ids, TLCanvas* canvas, QWidget* parent);
    ~TLLinkDetailsItem() override;

    QWidget* getViewWidget(bool readOnly) override;
    ui::param::model::Validator* validator() const override { return nullptr; }
    QList<QAction*> actions(bool readOnly) override;
    void applyChanges() override { }
    bool showApply() const override { return false; }
    void processModifications(bool hasUnappliedEdits, const Modifications& modifications, bool& reset) override;
    bool adjustItems(const QList<unsigned long long>& detailIds) override;

    const QList<QZYVLinkDetails*>& panels() const { return panels_; }

private:
    // A panel for the connection, below the others; none when the id names no connection.
    void addPanel(unsigned long long id);

    QZYVScrollArea* scroll_ = nullptr;
    QWidget* inner_ = nullptr;
    QList<QZYVLinkDetails*> panels_;
    QGridLayout* grid_ = nullptr;
    QPointer<TLCanvas> canvas_;
    QPointer<SetLinkPropertiesAction> properties_;
};
