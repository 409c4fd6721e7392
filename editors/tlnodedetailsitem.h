// What every item of the Parameter Editor dock offers: for the objects it was made for, an editor view, a
// validator of the view's fields, toolbar actions, and the step that turns the edits into one undoable
// operation. The factory picks the item for a selection; the dock owns the item it shows.
#pragma once

#include "run/tlruntype.h"
#include "wsmodel/tlobjprops.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QObject>

class QAction;
class QToolButton;
class QWidget;
class TLCanvas;

namespace ui::param::model {
class Validator;
}

class TLNodeDetailsItem : public QObject
{
    Q_OBJECT

public:
    using Modifications = QHash<unsigned long long, QFlags<TLObjProps::Modification>>;

    explicit TLNodeDetailsItem(const QList<unsigned long long>& ids, QObject* parent = nullptr);
    ~TLNodeDetailsItem() override;

    // The ids the item was made for.
    const QList<unsigned long long>& ids() const { return ids_; }

    // The ids of the objects the view shows; the dock names the first in messages and asks it for help.
    virtual QList<unsigned long long> visibleObjectIds() const;
    // The editor view, made on the first call and the same widget on every later one.
    virtual QWidget* getViewWidget(bool readOnly) = 0;
    // Validity of the view's fields; null when there is nothing to check.
    virtual ui::param::model::Validator* validator() const = 0;
    // Toolbar actions after the dock's back and forward; a null entry is a separator. Owned by the item.
    virtual QList<QAction*> actions(bool readOnly);
    // Turns the view's values into one undoable operation on the super document's stack.
    virtual void applyChanges() = 0;
    virtual bool showApply() const { return true; }
    virtual bool showReset() const { return showApply(); }
    // Told of objects the model modified; sets reset when the dock must drop the item and build a new one.
    virtual void processModifications(bool hasUnappliedEdits, const Modifications& modifications, bool& reset) = 0;
    // Offered the detail ids of a new selection; true when the item takes them over and stays.
    virtual bool adjustItems(const QList<unsigned long long>& detailIds);

    // The id of the object whose item shows the given object (a port or attribute maps to its owner).
    static unsigned long long getNodeDetailIdForId(unsigned long long id, TLCanvas* canvas);
    // A new item for the ids (owned by the caller), or null for an object kind without an item.
    static TLNodeDetailsItem* getDetailItemForIds(QList<unsigned long long>& ids, TLCanvas* canvas, QWidget* parent);

Q_SIGNALS:
    void viewModified();
    void movingFromItem();
    void newDisplayItem();

protected:
    // Whether the ids are, as a set, the item's own.
    bool showsIds(const QList<unsigned long long>& ids) const;
    // The item's ids become the distinct ids given, in the order first given.
    void takeDistinctIds(const QList<unsigned long long>& ids);

    QList<unsigned long long> ids_;
};

// The run types details items offer, in this order: run to, run just, run from.
QList<TLRunType> getRunTypes();
extern const QList<TLRunType> kRunTypes;

// The help button of a details item's toolbar: it opens the menu its help controller fills.
QToolButton* createHelpToolButton(QWidget* parent);
// A help command opening the help context; with icon it shows the help icon.
QAction* createHelpAction(const QString& text, const QString& helpContext, bool withIcon, QObject* parent);
// Whether every id that resolves in the canvas's document is a feature or attribute connection.
bool allLinks(const QList<unsigned long long>& ids, TLCanvas* canvas);
// Whether the list is exactly one feature connection.
bool singleFeatureTypeLink(const QList<unsigned long long>& ids, TLCanvas* canvas);
