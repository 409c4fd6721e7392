// Opens a link outside the program, for links that come from files, catalogues, help pages or the
// assistant. Only http, https and mailto links are opened; any other scheme (file, javascript, a custom
// handler, ...) is refused. In test mode nothing is launched: the link is remembered instead.
#pragma once

#include <QList>
#include <QUrl>

// True when the link was opened (in test mode: accepted and remembered); false when refused.
bool QZYVOpenUrl(const QUrl& url);

// Whether QZYVOpenUrl would open the link.
bool QZYVIsOpenableUrl(const QUrl& url);

// Test mode: the links accepted so far, oldest first; clearOpenedUrls() forgets them.
QList<QUrl> QZYVOpenedUrls();
void QZYVClearOpenedUrls();
