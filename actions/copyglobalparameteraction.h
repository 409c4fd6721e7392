// "Copy" of user parameters: puts them on the clipboard (a password's value stays behind).
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class CopyGlobalParameterAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    CopyGlobalParameterAction(TLDoc* doc, const QList<QString>& names, QObject* parent);

    void onTriggered() override;

private:
    TLDoc* doc_;
    QList<QString> names_;
};
