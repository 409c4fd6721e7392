// The signals with which items below a navigator root ask for the references of a parameter or of a
// named connection to be shown or hidden; the root relays them to the model, which rebuilds.
#pragma once

#include "wsmodel/tlparameterdef.h"

#include <QObject>
#include <QString>

class TLWorkspaceDocumentShowResourceRefsProxy : public QObject
{
    Q_OBJECT

public:
    explicit TLWorkspaceDocumentShowResourceRefsProxy(QObject* parent = nullptr) : QObject(parent) { }

Q_SIGNALS:
    void updateShowParamRef(bool show, const QString& name, GlobalParameterKind kind);
    void updateShowConnRef(bool show, const QString& name);
};
