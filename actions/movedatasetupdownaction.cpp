/*
 * Moves a reader among the readers or a writer among the writers, by one place or to a given
 * position. A target outside the side's list is ignored, not clamped.
 */
#include "movedatasetupdownaction.h"

#include "navigatoritemactionsupport.h"

#include "wsmodel/tlmaindoc.h"

#include <QKeySequence>

MoveDatasetUpDownAction::MoveDatasetUpDownAction(TLMainDoc* doc, const QString& keyword, bool up, int index, QObject* parent)
    : QZYVAbstractTriggeredAction(up ? tr("Move Up") : tr("Move Down"), QStringLiteral("MoveDatasetUpDown"), parent),
      doc_(doc),
      keyword_(keyword),
      up_(up),
      index_(index)
{
    setEnabled(!tlnav::currentCanvasReadOnly());
}

void MoveDatasetUpDownAction::onTriggered()
{
    if (!doc_ || !doc_->datasetMgr(keyword_))
        return;
    const QStringList side = doc_->isReader(keyword_) ? doc_->readers() : doc_->writers();
    const int from = int(side.indexOf(keyword_));
    int to = index_ < 0 ? (up_ ? from - 1 : from + 1) : index_;
    if (to < 0 || to >= side.size() || to == from)
        return;
    // `to` counts within one side, while moveDataset() gets an index from keywordIdx(). The
    // dataset now at the target supplies it: for writers W1, W2, moving W2 up gives to = 0 and
    // passes the index of W1.
    const int target = doc_->keywordIdx(side.at(to));
    const QString description = up_ ? tr("Move Dataset '%0' Up").arg(doc_->keywordDescription(keyword_, true, -1))
                                    : tr("Move Dataset '%0' Down").arg(doc_->keywordDescription(keyword_, true, -1));
    tlnav::runAsStep(doc_, description, [this, target] { doc_->moveDataset(keyword_, target); });
}

#include "moc_movedatasetupdownaction.cpp"
