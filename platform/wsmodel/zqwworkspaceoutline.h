#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>

class ZQWLoaderSession;
struct ZQWElement;

// The checks of a workspace body's own element and of its documents, made in the order of the body.
class ZqwWorkspaceOutline
{
public:
    explicit ZqwWorkspaceOutline(const ZQWLoaderSession& session) : session_(session) { }

    void checkRoot(const ZQWElement& root);

    // One child of the body's element; true for the main document.
    bool checkDocument(const ZQWElement& d);

    int type = 0;
    bool clip = false;

private:
    const ZQWLoaderSession& session_;
    bool mainSeen_ = false;
    QSet<QString> titles_;
};
