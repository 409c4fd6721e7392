// A checkable pop-up action of the object toolbar that groups further actions in a sub-menu (the
// choices of which port takes an automatic connection, for instance). It owns the actions given.
#pragma once

#include "widgets/qzyvaction.h"

#include <QList>

#include <memory>

class QMenu;

class TLGraphicPopMoreAction : public QZYVAction
{
    Q_OBJECT

public:
    TLGraphicPopMoreAction(const QString& icon, const QString& text, QObject* parent = nullptr);
    ~TLGraphicPopMoreAction() override;

    // Appends an action to the sub-menu and takes it over.
    void addAction(QAction* action);
    QList<QAction*> actions() const;
    QMenu* subMenu() const { return menu_.get(); }

    // Brings every grouped action up to date.
    void updateState() override;

private:
    std::unique_ptr<QMenu> menu_;
};
