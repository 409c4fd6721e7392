/*
 * Turns selected objects into a clip and a clip into a paste operation. A copy expands the
 * selection, saves it as XML, adds dataset header lines and a plain-text form, and hands the
 * bundle to the clipboard. A paste reads the formats in a fixed order: workspace XML wins, and
 * user parameters are looked at only without it. copyPaste joins both halves through a private
 * bundle, so the clipboard is not involved. The clipboard entry points for objects show failures
 * in a message box, while the building functions let exceptions through.
 */
#include "clipboardmgr.h"

#include "app/tlparametermimetypes.h"
#include "catalogue/mfstringbuffer.h"
#include "document/documentcontroller_app.h"
#include "operations/pasteoperation.h"
#include "operations/userparameterpasteoperation.h"
#include "params/userparametermime.h"
#include "toolkit/throwable.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/controldefs.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocsaver.h"
#include "wsmodel/workspacesavemode.h"
#include "wsmodel/xmlcomponentwriter.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextDocument>

#include <exception>
#include <memory>

namespace {

using ui::param::model::userparametermime::kTLPublishedParameterMimeData;

QClipboard* clipboardmgrClipboard()
{
    // Qt's clipboard needs a QGuiApplication. Under a plain QCoreApplication this gives null,
    // which the callers treat as an empty or unavailable clipboard.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// The reason an exception gives, for the message box.
QString clipboardmgrReason(std::exception_ptr error)
{
    // Rethrowing lets the catch clauses sort the exception by type. Throwable comes first so that
    // its own message is used even for a type that is also a std::exception.
    try {
        std::rethrow_exception(error);
    } catch (const vxk::Throwable& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QObject::tr("Unknown error");
    }
}

void clipboardmgrShowFailure(const QString& text, std::exception_ptr error)
{
    qzyvmessagebox_optargs::ShowError options;
    options.informativeText = clipboardmgrReason(error);
    QZYVMessageBox::showError(doccontroller::mainParent(), text, options);
}

} // namespace

bool ClipboardMgr::hasData()
{
    QClipboard* clipboard = clipboardmgrClipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!mime)
        return false;
    // Header data alone does not count, because a paste needs the workspace XML or parameters.
    return mime->hasFormat(kWorkspaceMimeData) || mime->hasFormat(kClipboardTrellanXmlString)
        || mime->hasFormat(kTLPublishedParameterMimeData);
}

int ClipboardMgr::dataType()
{
    QClipboard* clipboard = clipboardmgrClipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!mime)
        return NoData;
    // Tested before the parameters, in the same order as buildXmlData, so the answer matches what
    // a paste would take when a clip holds both.
    if (mime->hasFormat(kWorkspaceMimeData) || mime->hasFormat(kClipboardTrellanXmlString))
        return WorkspaceObjects;
    if (mime->hasFormat(kTLPublishedParameterMimeData))
        return UserParameters;
    return NoData;
}

void ClipboardMgr::copy(TLDoc* doc, const QList<unsigned long long>& ids)
{
    QClipboard* clipboard = clipboardmgrClipboard();
    if (!doc || !clipboard)
        return;
    std::unique_ptr<QMimeData> mime;
    try {
        // The clip is complete before the clipboard is touched, so a failed save leaves the
        // previous contents in place.
        mime.reset(getMimeData(doc, ids, {}, false));
    } catch (...) {
        clipboardmgrShowFailure(QObject::tr("Unable to copy"), std::current_exception());
        return;
    }
    // The clipboard takes ownership of the data, hence release().
    clipboard->setMimeData(mime.release(), QClipboard::Clipboard);
}

void ClipboardMgr::copyUserParameters(TLDoc* doc, const QList<QString>& names)
{
    QClipboard* clipboard = clipboardmgrClipboard();
    if (!doc || !clipboard)
        return;
    auto mime = std::make_unique<QMimeData>();
    ui::param::model::userparametermime::toMimeData(doc->globalParameterManager()->toMimeData(names), mime.get());
    clipboard->setMimeData(mime.release(), QClipboard::Clipboard);
}

void ClipboardMgr::copyPlainText(const QString& text)
{
    if (QClipboard* clipboard = clipboardmgrClipboard()) {
        auto* mime = new QMimeData;
        mime->setText(text);
        clipboard->setMimeData(mime, QClipboard::Clipboard);
    }
}

void ClipboardMgr::paste(TLDoc* doc, QPointF position)
{
    QClipboard* clipboard = clipboardmgrClipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!doc || !mime)
        return;
    try {
        QByteArray xml;
        // There are two results: a returned operation means the clip held user parameters, and
        // null means xml holds whatever workspace data was found, possibly nothing.
        if (UserParameterPasteOperation* op = buildXmlData(doc, mime, xml)) {
            op->setDescription(QObject::tr("Paste User Parameters from clipboard"));
            op->execute(false);
            return;
        }
        // Nothing of ours on the clipboard: nothing to paste, no undo step.
        if (xml.trimmed().isEmpty())
            return;
        QByteArray header;
        buildHeaderData(mime, header);
        auto* op = new PasteOperation(doc, xml, header, position);
        op->setDescription(QObject::tr("Paste Objects from Clipboard"));
        op->execute(false);
    } catch (...) {
        clipboardmgrShowFailure(QObject::tr("Unable to paste"), std::current_exception());
    }
}

void ClipboardMgr::pasteParameter(TLDoc* doc, const QString& group)
{
    QClipboard* clipboard = clipboardmgrClipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!doc || !mime)
        return;
    try {
        // Only parameter records are considered here. Null means there were none, and then no
        // operation runs.
        if (UserParameterPasteOperation* op = createGlobalParameterPasteOp(doc, group, mime)) {
            op->setDescription(QObject::tr("Paste User Parameters from clipboard"));
            op->execute(false);
        }
    } catch (...) {
        clipboardmgrShowFailure(QObject::tr("Unable to paste"), std::current_exception());
    }
}

TLSuperDocOperation* ClipboardMgr::copyPaste(TLDoc* target, TLDoc* source, const QList<unsigned long long>& ids,
                                             const QList<QString>& datasetKeywords, QPointF position,
                                             bool saveModeFlag)
{
    if (!target || !source)
        return nullptr;
    // Owned locally and freed on return; both kinds of operation are built from what has been read
    // out of it.
    std::unique_ptr<QMimeData> mime(getMimeData(source, ids, datasetKeywords, saveModeFlag));
    QByteArray xml;
    // A parameter operation would be returned as it is, without a position or header.
    if (UserParameterPasteOperation* op = buildXmlData(target, mime.get(), xml))
        return op;
    QByteArray header;
    buildHeaderData(mime.get(), header);
    // A merge's copy lands where its objects are: never moved on for being the same as the last paste.
    if (saveModeFlag)
        ObjectDuplicateOperation::resetRepeatOffset();
    return new PasteOperation(target, xml, header, position);
}

// The set drops duplicates, so a member selected together with its collapsed container appears
// once. Ids that no longer resolve are skipped.
QSet<TLObject*> ClipboardMgr::expandedCopySet(TLDoc* doc, const QList<unsigned long long>& ids)
{
    QSet<TLObject*> result;
    if (!doc)
        return result;
    for (unsigned long long id : ids) {
        TLObject* o = doc->objectWithID(id);
        if (!o)
            continue;
        result.insert(o);
        const unsigned int type = o->objectType();
        // Only types 1 to 3 can bring contents along; the cast below then confirms that the object
        // really is a container.
        if (type < 1 || type > 3)
            continue;
        auto* container = dynamic_cast<TLContainerNode*>(o);
        // An open container brings only itself, so its members must be selected to be copied.
        if (!container || !container->isCollapsed())
            continue;
        // Members are added without being looked into: a collapsed container inside a collapsed
        // one is copied, but its own contents are not added here.
        for (TLObjectID member : container->storedContents())
            if (TLObject* m = doc->objectWithID(member))
                result.insert(m);
    }
    return result;
}

// Builds the bundle in three parts: the XML, the header lines when there is a main document, and
// the plain text. The unique_ptr frees the bundle if a later part throws, and release() hands it
// to the caller.
QMimeData* ClipboardMgr::getMimeData(TLDoc* doc, const QList<unsigned long long>& ids,
                                     const QList<QString>& datasetKeywords, bool saveModeFlag)
{
    TLSuperDoc* superDoc = doc->parent();
    const QSet<TLObject*> copySet = expandedCopySet(doc, ids);
    QByteArray xml;
    {
        // The block ends the life of the saver, the writer and the buffer, in that order, before
        // xml is used.
        QBuffer buffer(&xml);
        buffer.open(QIODevice::WriteOnly);
        XMLComponentWriter writer(&buffer, superDoc->documentType());
        TLSuperDocSaver saver(superDoc, writer, false);
        saver.setSaveMode(saveModeFlag ? WithDiffInfo : Default);
        // The saver reports failure by its return value; throwing turns it into the one error path
        // that copy and copyPaste's callers handle.
        if (!saver.saveClip(copySet, datasetKeywords, doc))
            throw vxk::Exception(saver.errorString());
        buffer.close();
    }
    auto mime = std::make_unique<QMimeData>();
    mime->setData(kWorkspaceMimeData, xml);
    if (TLMainDoc* main = superDoc->mainDocument()) {
        // The header lines of the datasets the clip carries.
        QStringList keywords;
        // Keywords are gathered only when copying from the main document. For another document the
        // list stays empty, and the header is built from that empty list.
        if (doc == main) {
            for (const QString& k : datasetKeywords)
                if (!keywords.contains(k))
                    keywords.append(k);
            // A copied record node brings its dataset's keyword even if the caller did not name
            // it; the contains() test keeps each keyword once.
            for (TLObject* o : copySet)
                if (auto* r = dynamic_cast<TLRecordNode*>(o))
                    if (!keywords.contains(r->keyword()))
                        keywords.append(r->keyword());
            // The copy set has no fixed order, so the keywords are put in the document's order.
            // With document keywords A, B, C and gathered C, A, the result is A, C. A keyword the
            // document does not list has index -1 and comes first.
            std::sort(keywords.begin(), keywords.end(),
                      [main](const QString& a, const QString& b) { return main->keywords().indexOf(a) < main->keywords().indexOf(b); });
        }
        MFStringBuffer out;
        for (const QString& line : TLSuperDocSaver::datasetHeaderLines(main, keywords)) {
            // The view passed to add() points into this array, so the array must stay alive
            // through the call.
            const QByteArray utf8 = line.toUtf8();
            out.add(vxk::UStringView(utf8.constData(), std::size_t(utf8.size()), vxk::Encoding::Utf8));
        }
        mime->setData(kTLHeaderMimeData, out.bytes());
    }
    // Takes the ids as well as the expanded set, because plainText decides by the number of
    // objects selected.
    mime->setText(plainText(doc, ids, copySet));
    return mime.release();
}

QString ClipboardMgr::plainText(TLDoc* doc, const QList<unsigned long long>& ids, const QSet<TLObject*>& copySet)
{
    // Counts the selected ids, not the expanded set. A single annotation gives its readable text;
    // any other selection gives the ControlDefs text of the whole set.
    if (ids.size() == 1) {
        if (TLObject* o = doc->objectWithID(ids.first());
            o && (o->objectType() == TLObjProps::Annotation || o->objectType() == TLObjProps::SummaryAnnotation)) {
            QTextDocument text;
            // The annotation's name holds its text as HTML, so the text document is used to strip
            // the markup.
            text.setHtml(o->name());
            return text.toPlainText();
        }
    }
    MFStringBuffer out;
    ControlDefs writer(doc->parent(), out, QHash<QString, QString>(), false, false, false, QString(), 2);
    writer.saveSelectedNodes(doc, copySet);
    return out.getString();
}

// The order of the tests sets the priority: the MIME-type format, then the named string format,
// then parameters. If none matches, xml keeps the caller's value and the result is null.
UserParameterPasteOperation* ClipboardMgr::buildXmlData(TLDoc* doc, const QMimeData* mime, QByteArray& xml)
{
    if (!mime)
        return nullptr;
    if (mime->hasFormat(kWorkspaceMimeData)) {
        xml = mime->data(kWorkspaceMimeData);
        return nullptr;
    }
    if (mime->hasFormat(kClipboardTrellanXmlString)) {
        xml = mime->data(kClipboardTrellanXmlString);
        return nullptr;
    }
    // The empty group is passed because a general paste has no target group, unlike
    // pasteParameter.
    if (ui::param::model::userparametermime::mimeDataContainsParameters(mime))
        return createGlobalParameterPasteOp(doc, QString(), mime);
    return nullptr;
}

// Leaves header unchanged when the clip has neither header format, so callers pass in an empty
// array and a clip without a header still pastes.
void ClipboardMgr::buildHeaderData(const QMimeData* mime, QByteArray& header)
{
    if (!mime)
        return;
    if (mime->hasFormat(kTLHeaderMimeData))
        header = mime->data(kTLHeaderMimeData);
    else if (mime->hasFormat(kClipboardTrellanHeaderString))
        header = mime->data(kClipboardTrellanHeaderString);
}

UserParameterPasteOperation* ClipboardMgr::createGlobalParameterPasteOp(TLDoc* doc, const QString& group,
                                                                        const QMimeData* mime)
{
    // An empty record list gives null rather than an operation with nothing to do, which keeps an
    // empty undo step from being made.
    const auto records = ui::param::model::userparametermime::fromMimeData(mime);
    if (records.isEmpty())
        return nullptr;
    return new UserParameterPasteOperation(doc, records, group);
}
