// Moves workspace objects and user parameters between a document and the system clipboard, and
// between two open documents without touching the clipboard (the comparison's merge). Static
// functions only; it keeps no state. It defines the workspace clip: the MIME formats a copy puts on
// the clipboard and a paste accepts (docs/formats/clipboard.md).
#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>

class QMimeData;
class TLDoc;
class TLObject;
class TLSuperDocOperation;
class UserParameterPasteOperation;

// The clip's MIME formats.
inline const QString kWorkspaceMimeData = QStringLiteral("application/x-zyv-workspace");
inline const QString kClipboardTrellanXmlString = QStringLiteral("ZYV Trellan XML Clipboard Type");
inline const QString kTLHeaderMimeData = QStringLiteral("application/x-zyv-trellan-header");
inline const QString kClipboardTrellanHeaderString = QStringLiteral("ZYV Trellan Header Clipboard Type");

class ClipboardMgr
{
public:
    // What the clipboard holds, as dataType() answers it.
    enum DataType : int { NoData = 0, WorkspaceObjects = 1, UserParameters = 4 };

    static bool hasData();
    static int dataType();

    // Copies the objects (with what they need) to the clipboard. A failure of the writers is shown
    // ("Unable to copy") and leaves the clipboard as it was.
    static void copy(TLDoc* doc, const QList<unsigned long long>& ids);
    static void copyUserParameters(TLDoc* doc, const QList<QString>& names);
    static void copyPlainText(const QString& text);

    // Pastes what the clipboard holds into `doc` as one undo step ("Paste Objects from Clipboard", or
    // "Paste User Parameters from clipboard"). A clipboard without either changes nothing; a clip
    // that cannot be read is shown ("Unable to paste") and changes nothing.
    static void paste(TLDoc* doc, QPointF position);
    static void pasteParameter(TLDoc* doc, const QString& group);

    // The unexecuted, undescribed paste into `target` of the objects `ids` (and the datasets
    // `datasetKeywords`) of `source`; the clipboard is left alone. `saveModeFlag`: the pasted objects
    // keep their persistent ids (the merge). Failures pass on to the caller.
    static TLSuperDocOperation* copyPaste(TLDoc* target, TLDoc* source, const QList<unsigned long long>& ids,
                                          const QList<QString>& datasetKeywords, QPointF position, bool saveModeFlag);

    // The objects a copy of `ids` carries: each that exists and, for a collapsed container, its
    // contents (not expanded further).
    static QSet<TLObject*> expandedCopySet(TLDoc* doc, const QList<unsigned long long>& ids);

    // The workspace clip of the objects (owned by the caller). Throws when a writer fails.
    static QMimeData* getMimeData(TLDoc* doc, const QList<unsigned long long>& ids,
                                  const QList<QString>& datasetKeywords, bool saveModeFlag);
    // The workspace XML of a clip into `xml`; without one, the user-parameter paste the clip
    // holds (owned by the caller), or null.
    static UserParameterPasteOperation* buildXmlData(TLDoc* doc, const QMimeData* mime, QByteArray& xml);
    static void buildHeaderData(const QMimeData* mime, QByteArray& header);
    static UserParameterPasteOperation* createGlobalParameterPasteOp(TLDoc* doc, const QString& group,
                                                                     const QMimeData* mime);

    // The plain text a copy of these objects puts beside the clip.
    static QString plainText(TLDoc* doc, const QList<unsigned long long>& ids, const QSet<TLObject*>& copySet);
};
