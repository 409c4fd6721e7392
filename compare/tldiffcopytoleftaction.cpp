#include "compare/tldiffcopytoleftaction.h"

TLDiffCopyToLeftAction::TLDiffCopyToLeftAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral(":/images/copy_to_left.svg"), tr("Copy\nto Left"),
                                  QStringLiteral("DiffCopy"), parent)
{ }

TLDiffCopyToLeftAction::TLDiffCopyToLeftAction(const QModelIndex& diffSummaryModelIndex, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral(":/images/copy_to_left.svg"), tr("Copy to Left"),
                                  QStringLiteral("DiffCopy"), parent),
      diffSummaryModelIndex_(diffSummaryModelIndex)
{ }

TLDiffCopyToLeftAction::~TLDiffCopyToLeftAction() = default;

void TLDiffCopyToLeftAction::onTriggered()
{
    emit copy(diffSummaryModelIndex_);
}

#include "moc_tldiffcopytoleftaction.cpp"
