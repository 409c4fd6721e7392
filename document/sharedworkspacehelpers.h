// Small helpers that several parts of the editor share: keeping text readable on a colour over the
// canvas, localising the value of a tooltip line, finding
// a line break, 8-bit texts for the platform's services, handing a file to the mail program, and
// refreshing a data-virtualization workspace's item from the server.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

class QTextCodec;
class QWidget;
class TLMainDoc;

// The name a workspace without a file path goes by.
inline const QString kDefaultWorkspaceName = QStringLiteral("workspace.zqw");

// "<name>: <value>" with the value (the text after the first ": ", trimmed) localised; the line as it
// was when it has no ": " or the localiser leaves the value as it is.
QString TLlocalizedParameterTooltipLine(const QString& line);

// The index of the first line feed at or after `start`, else of the first carriage return, else of the
// first form feed; -1 when there is none. `start` counts as QString::indexOf counts it.
int FirstLineBreakIndex(const QString& text, int start);

// A text in a codec's 8-bit form, for the services that take bytes.
using ObsoleteString = QByteArray;
ObsoleteString qrw(const QString& text, QTextCodec* codec);

// Hands a file to the user's mail program as the attachment of a new message with the subject: the
// program (xdg-email, found on the search path) is started with an argument list, the file by its
// absolute path. False when no mail program was found or it could not be started. The mail program
// always shows the message before anything is sent; `interactive` is kept for the callers that pass it.
bool SendEmailAttachment(const ObsoleteString& subject, const ObsoleteString& attachmentPath,
                         const ObsoleteString& attachmentName, bool interactive);

// Refreshes a data-virtualization workspace's item from the connected server into the workspace's
// folder (`force`: whatever is there already is replaced). False for any other workspace, one without
// its data-virtualization record or its super document, paths that do not resolve, and a download that
// failed (no server connected among them).
bool downloadDVItem(const TLMainDoc& doc, bool force, QWidget* parent);

// Keeps a text readable on a background drawn over the canvas; both colours are adjusted in place. The
// background's brightness (its channels laid over the canvas colour by its alpha, weighted 11, 16 and 5
// over 32) that lies within 14 of the canvas colour's first channel makes the background lighter (when
// brighter) or darker by the factor 110. A text whose red channel lies within 57 of that brightness
// becomes black (red above 99) or off-white (244, 243, 237), and the answer is true; otherwise the text
// is left and the answer is false. The canvas colour is the theme's, read again after a theme change.
bool TLAdjustTextAndBackgroundForCanvas(QColor& text, QColor& background);
