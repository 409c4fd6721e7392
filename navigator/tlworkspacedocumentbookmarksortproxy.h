// Relays the bookmark folder's "Sort Alphabetical" switch to the navigator root.
#pragma once

#include <QObject>

class TLWorkspaceDocumentBookmarkSortProxy : public QObject
{
    Q_OBJECT

public:
    explicit TLWorkspaceDocumentBookmarkSortProxy(QObject* parent = nullptr) : QObject(parent) { }

Q_SIGNALS:
    void sortToggled(bool sorted);
};
