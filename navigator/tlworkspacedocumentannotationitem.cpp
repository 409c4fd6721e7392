#include "tlworkspacedocumentannotationitem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/tlcommentnode.h"

#include <QObject>
#include <QTextDocument>

namespace {

QIcon annotationIcon(const TLCommentNode* node)
{
    const QString key = QString::fromLatin1(qzyvres::Icon::kGenericAnnotation);
    return node->isEnabled() ? QZYVResourceManager::getResourceIcon(key) : QZYVResourceManager::getDisabledResourceIcon(key);
}

} // namespace

TLWorkspaceDocumentAnnotationItem::TLWorkspaceDocumentAnnotationItem(TLCommentNode* node, TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentLeafItem(annotationText(node->text()), annotationIcon(node), node->id(), parent)
{
}

QString TLWorkspaceDocumentAnnotationItem::annotationText(const QString& richText)
{
    QTextDocument document;
    // Text that is no HTML at all ("a < b") is shown as written rather than parsed away.
    if (Qt::mightBeRichText(richText))
        document.setHtml(richText);
    else
        document.setPlainText(richText);
    // Paragraphs come out separated by U+2029, line breaks by U+2028: each ends the first line.
    QString plain = document.toPlainText();
    plain.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    const qsizetype end = plain.indexOf(QLatin1Char('\n'));
    if (end < 0)
        return plain;
    return QObject::tr("%1 ... (multiline value)").arg(plain.left(end));
}
