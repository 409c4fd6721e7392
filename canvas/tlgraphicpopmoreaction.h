// A checkable action that groups further actions. On a floating canvas toolbar that it was given
// (setParent), pressing it opens a second row with the grouped actions right above that toolbar (the
// annotation text toolbar's "More Text Formatting Options" and "Table Formatting Options"); the row is
// made the first time it opens. Elsewhere (the object toolbar's choice of which port takes an automatic
// connection, for instance) the grouped actions are its sub-menu. It owns the actions given.
#pragma once

#include "canvas/tlgraphicstoolbarproxy.h"
#include "widgets/qzyvabstracttoggledaction.h"

#include <QList>
#include <QPointer>

#include <memory>

class QMenu;

class TLGraphicPopMoreAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    TLGraphicPopMoreAction(const QString& icon, const QString& text, QObject* parent = nullptr);
    ~TLGraphicPopMoreAction() override;

    // The toolbar the group sits on; the group becomes a child of the toolbar's widget and opens its row
    // there instead of a sub-menu.
    void setParent(TLGraphicsToolbarProxy* toolbar);
    // Appends an action to the group and takes it over.
    void addAction(QAction* action);
    void addSeparator();
    // The grouped actions, separators included, in order.
    QList<QAction*> actions() const { return actions_; }
    QMenu* subMenu() const { return menu_.get(); }
    // The row of actions on the toolbar, once it was opened; null before.
    TLGraphicsToolbarProxy* popup() const { return popup_; }

    // Brings every grouped action up to date.
    void updateState() override;
    void onToggled(bool checked) override;

private:
    std::unique_ptr<QMenu> menu_;
    QPointer<TLGraphicsToolbarProxy> popup_;
    QPointer<TLGraphicsToolbarProxy> toolbar_;
    QList<QAction*> actions_;
};
