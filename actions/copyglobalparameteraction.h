// "Copy" of user parameters: puts them on the clipboard together with every user parameter their
// values refer to, directly or through other parameters, so that a paste carries what it needs (a
// password's value stays behind).
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class GlobalParameterMgr;
class TLDoc;

class CopyGlobalParameterAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    CopyGlobalParameterAction(TLDoc* doc, const QList<QString>& names, QObject* parent);

    // The names to copy: those given, then the parameters they refer to, in the order found.
    const QList<QString>& names() const { return names_; }

    void updateState() override;
    void onTriggered() override;

private:
    TLDoc* doc_;
    QList<QString> names_;
};

// The global parameters a value text refers to, and those their values refer to in turn, each once, in
// the order the walk meets them (depth first). `visitCount` is shared by a whole walk: it stops at 100
// visits, which also ends reference cycles.
QList<QString> findReferencedParameters(const QString& text, GlobalParameterMgr* manager, int& visitCount);
