/*
 * Refuses, through session_.fail, a body whose element or documents do not fit the format.
 * checkRoot comes first and leaves type and clip for the caller to start the workspace with.
 * checkDocument then runs once for each document in turn, because mainSeen_ and titles_ carry what
 * the earlier ones used.
 */
#include "zqwworkspaceoutline.h"

#include "tlsuperdoc.h"
#include "zqwloadersession.h"

void ZqwWorkspaceOutline::checkRoot(const ZQWElement& root)
{
    if (!zqwloadIs(root.name, QLatin1String("workspace")))
        session_.fail(root, QStringLiteral("the body must be a <workspace> element, not <%1>").arg(root.name));
    const qint64 version = session_.intAttr(root, QStringLiteral("version"), 1, 1, 1000000);
    if (version > kZqwLoadFormatVersion)
        session_.fail(root,
                      QStringLiteral("the workspace was written in a newer form (%1) than this program reads (%2)")
                          .arg(version)
                          .arg(kZqwLoadFormatVersion));
    type = int(session_.intAttr(root, QStringLiteral("type"), 0, 0, 5));
    // The range above admits six numbers but four kinds are named here, so at least two numbers
    // within it still fail.
    if (type != TLSuperDoc::Workspace && type != TLSuperDoc::CustomFormat
        && type != TLSuperDoc::TransformerDefinition && type != TLSuperDoc::DataVirtualization)
        session_.fail(root, QStringLiteral("unknown document type %1").arg(type));
    clip = session_.boolAttr(root, QStringLiteral("clip"), false);
}

bool ZqwWorkspaceOutline::checkDocument(const ZQWElement& d)
{
    if (!zqwloadIs(d.name, QLatin1String("document")))
        session_.fail(d, QStringLiteral("unknown element <%1> in the workspace").arg(d.name));
    const QString role = session_.required(d, QStringLiteral("role"));
    const QString title = d.attribute(QStringLiteral("title"));
    const bool isMain = role == QLatin1String("main");
    if (isMain) {
        if (mainSeen_)
            session_.fail(d, QStringLiteral("a workspace has one main document"));
        mainSeen_ = true;
    } else if (role != QLatin1String("sub")) {
        session_.fail(d, QStringLiteral("unknown document role \"%1\"").arg(role));
    } else if (title.isEmpty()) {
        session_.fail(d, QStringLiteral("a custom transformer definition needs a title"));
    }
    // An untitled main document adds the empty title, which cannot clash: an untitled sub document
    // has failed above. A sub document titled like the main one does fail.
    if (titles_.contains(title))
        session_.fail(d, QStringLiteral("two documents are titled \"%1\"").arg(title));
    titles_.insert(title);
    return isMain;
}
