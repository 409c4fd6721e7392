// The signals of a navigator root that its model listens to: each asks for a rebuild of the tree
// (after a change of the bookmark order, a search, or of the references shown).
#pragma once

#include "wsmodel/tlparameterdef.h"

#include <QObject>
#include <QString>

class TLWorkspaceDocumentRootProxy : public QObject
{
    Q_OBJECT

public:
    explicit TLWorkspaceDocumentRootProxy(QObject* parent = nullptr) : QObject(parent) { }

Q_SIGNALS:
    void bookmarkSortToggled();
    void searchRequested();
    void showParameterReferences(bool show, const QString& name, GlobalParameterKind kind);
    void showConnectionReferences(bool show, const QString& name);
};
