// Opens a link outside the program, for links that come from files, catalogues, help pages or the
// assistant. Only http, https and mailto links are opened; any other scheme (file, javascript, a custom
// handler, ...) is refused. In test mode nothing is launched: the link is remembered instead, and handed
// to the program ZYV_TEST_BROWSER names when that is set (a test's stand-in for the browser).
#pragma once

#include <QList>
#include <QUrl>

// True when the link was opened (in test mode: accepted and remembered); false when refused.
bool QZYVOpenUrl(const QUrl& url);

// Opens a folder of the program's own (a cache or temporary folder it made, never a path read from a
// file or a peer) in the desktop's file browser; false when it is no existing folder. In test mode the
// folder's file link is remembered with the opened links instead.
bool QZYVOpenLocalFolder(const QString& folder);

// Whether QZYVOpenUrl would open the link.
bool QZYVIsOpenableUrl(const QUrl& url);

// Test mode: the links accepted so far, oldest first; clearOpenedUrls() forgets them.
QList<QUrl> QZYVOpenedUrls();
void QZYVClearOpenedUrls();
