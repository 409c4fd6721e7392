// The small image that marks a link as leading out of the program (to help pages or the web), as HTML
// for rich-text labels and banners: the image at the height of the text's font, itself a link to `href`.
#pragma once

#include <QString>

class QFont;

QString QZYVGetExternalLinkImageHtml(const QFont& font, const QString& href);
