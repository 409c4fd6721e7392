// The Parameter Editor's item for several selected objects: a "Viewing" list of them, sorted by kind and
// name with all selected connections as one "<Connections>" entry, stepped through one at a time; the
// details item of the shown entry does the work.
#pragma once

#include "editors/tlnodedetailsitem.h"

#include <QtCore/QPointer>
#include <QtGui/QIcon>

class QGridLayout;
class QGroupBox;
class QPushButton;
class QZYVComboBox;
class TLCanvas;
class TLObject;

class TLMultiNodeDetailsItem : public TLNodeDetailsItem
{
    Q_OBJECT

public:
    // The data of the entry that stands for every selected connection.
    static const QString kLinksKeyword; // "ALL_LINKS"

    TLMultiNodeDetailsItem(QList<unsigned long long>& detailIds, TLCanvas* canvas, QWidget* parent);
    ~TLMultiNodeDetailsItem() override;

    QList<unsigned long long> visibleObjectIds() const override;
    QWidget* getViewWidget(bool readOnly) override;
    ui::param::model::Validator* validator() const override;
    QList<QAction*> actions(bool readOnly) override;
    void applyChanges() override;
    bool showApply() const override;
    bool showReset() const override;
    void processModifications(bool hasUnappliedEdits, const Modifications& modifications, bool& reset) override;
    bool adjustItems(const QList<unsigned long long>& detailIds) override;

    // The dock refuses the change of inner item it is told of (movingFromItem): the item stays.
    void refuseMove() { proceed_ = false; }

    // Fills the list again from the ids; true when the shown entry is still there (and current).
    bool updateNodeSelections();
    // Shows the entry at the index.
    void updateToNode(int index);
    // The ids behind an entry: one object's, every connection's, or none (a separator or no entry).
    QList<unsigned long long> getIdsFromIdx(int index) const;

    static QString getDisplayString(TLObject* object);
    static QIcon getIcon(TLObject* object);
    static int getTypeOrderNum(TLObject* object);
    static bool lessThanTLObjects(TLObject* a, TLObject* b);

    TLNodeDetailsItem* innerItem() const { return inner_; }
    QZYVComboBox* comboBox() const { return combo_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* previousButton() const { return previous_; }

public Q_SLOTS:
    void goToNextNode();
    void goToPrevNode();
    void goToNodeAtIdx(int nodeIdx);

private:
    void addToComboBox(QList<TLObject*>& objects);
    void updateStepButtons(int index);

    QGroupBox* header_ = nullptr;
    QZYVComboBox* combo_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* previous_ = nullptr;
    QGridLayout* layout_ = nullptr;
    QWidget* container_ = nullptr;
    TLNodeDetailsItem* inner_ = nullptr;
    QPointer<TLCanvas> canvas_;
    QList<unsigned long long> linkIds_;
    bool proceed_ = true;
    bool readOnly_ = false;
};

// Removes from the list every id that names an object other than a connection (ids that name nothing stay).
void purgeNonLinks(QList<unsigned long long>& ids, TLCanvas* canvas);
