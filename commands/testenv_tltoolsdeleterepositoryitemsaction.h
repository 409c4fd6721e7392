// Developer command: deletes the repository item chosen in its dialog (a repository browser of the
// connected server's repositories, nothing chosen at first). Cancel, or OK without an item, deletes
// nothing. Without a server connection the command says so.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QPointer>

class TESTENV_TLDeleteRepositoryItemDialog;

class TESTENV_TLToolsDeleteRepositoryItemsAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TESTENV_TLToolsDeleteRepositoryItemsAction(QObject* parent);
    ~TESTENV_TLToolsDeleteRepositoryItemsAction() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    // Owned: deleted with the command, unless the window it stands over went first.
    QPointer<TESTENV_TLDeleteRepositoryItemDialog> dialog_;
};
