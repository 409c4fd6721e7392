// The signal with which the navigator's search entry tells its root that a search ran.
#pragma once

#include <QObject>

class TLWorkspaceDocumentSearchProxy : public QObject
{
    Q_OBJECT

public:
    explicit TLWorkspaceDocumentSearchProxy(QObject* parent = nullptr) : QObject(parent) { }

Q_SIGNALS:
    void searched();
};
