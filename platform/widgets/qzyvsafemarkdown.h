// Markdown that comes from outside the program (package help, catalogue descriptions) turned into HTML
// for the help viewer, read in Qt's GitHub dialect. What the text could reach is cut off: links keep
// their target only when it is http, https or mailto (others stay as plain text), and images are kept
// only when they name one of the program's own resources (":/..." or "qrc:/..."); any other image is
// dropped, so that rendering the page never reads a file or the network.
#pragma once

#include <QString>

QString QZYVSafeMarkdownHtml(const QString& markdown);
