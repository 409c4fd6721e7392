/*
 * Gives the delegate's default behaviour: banner layouts are picked by object type, log text goes
 * to Qt's message output, and the modified flag is handed to the document's operation stack.
 */
#include "tlsuperdocdelegate.h"

#include "tlsuperdoc.h"
#include "tlsuperdocoperationstack.h"

TLSuperDocDelegate::TLSuperDocDelegate(TLSuperDoc* document, QObject* parent) : QObject(parent), document_(document) { }

TLSuperDocDelegate::~TLSuperDocDelegate() = default;

TLDocAppNotifier* TLSuperDocDelegate::createAppNotifier(TLDoc*) const
{
    return nullptr;
}

QList<TLObjProps::BannerComponent> TLSuperDocDelegate::bannerLayout(TLObjProps::ObjectType type) const
{
    // Types not named here take the default, which differs from RecordNode only in its last
    // component: ParamButton instead of DataCacheButton.
    switch (static_cast<unsigned int>(type)) {
    case TLObjProps::Bookmark:
    case TLObjProps::SubDocumentIONode: return {TLObjProps::ExpandButton, TLObjProps::Text};
    case TLObjProps::Loop: return {TLObjProps::ExpandButton, TLObjProps::ParamButton, TLObjProps::Text};
    case TLObjProps::RecordNode:
        return {TLObjProps::ExpandButton, TLObjProps::Image, TLObjProps::Text, TLObjProps::DataCacheButton};
    default: return {TLObjProps::ExpandButton, TLObjProps::Image, TLObjProps::Text, TLObjProps::ParamButton};
    }
}

void TLSuperDocDelegate::logMessage(const QString& text, ui::core::LogLevel::Level level)
{
    // Every level goes out through qInfo, so only the level name before the text tells an error
    // from information.
    qInfo().noquote() << ui::core::LogLevel(level).name() << text;
}

void TLSuperDocDelegate::setModified(bool modified)
{
    // Without a document the call does nothing.
    if (document_)
        document_->operationStack().setModified(modified);
}

#include "moc_tlsuperdocdelegate.cpp"
