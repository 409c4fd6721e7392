// Base of the developer commands that delete named things on the connected server: the command lists
// the names (listNames), lets the user tick some in a selection dialog over the main window (nothing
// ticked at first) and deletes each ticked name in list order (deleteNames). Cancel deletes nothing.
// Without a server connection the command says so and lists nothing. Developer texts, not translated.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QStringList>

#include <optional>

class QWidget;

class TESTENV_TLToolsServerDeleteAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    // `title`: the selection dialog's title.
    TESTENV_TLToolsServerDeleteAction(const QString& text, const QString& id, const QString& tip, const QString& title,
                                      QObject* parent);

    QString dialogTitle() const { return title_; }

public Q_SLOTS:
    void onTriggered() override;

protected:
    // The names to offer; none (nullopt) stops the command without a dialog.
    virtual std::optional<QStringList> listNames() = 0;
    virtual void deleteNames(const QStringList& names) = 0;
    // The main window (the parent of the command's dialogs and boxes).
    QWidget* window() const;

private:
    QString title_;
};
