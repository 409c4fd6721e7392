// Lets the user pick one of some model objects in a generated single-choice dialog and answers it (null
// when cancelled or when nothing was offered). Each object is one entry, under its label: a bookmark's
// name, a transformer's name, a feature type's name with its dataset, a connection's two ends; equal
// labels are told apart by " (2)", " (3)" in list order. Entries are listed in plain string order.
// `extraLines` add fields to the dialog (GUI lines), `defaults` their starting values; their answers go
// to `results`.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

class TLBookmarkNode;
class TLFeatLink;
class TLRecordNode;
class TLTransformerNode;

namespace tlnodeselect {

QString label(const TLBookmarkNode* node);
QString label(const TLFeatLink* link);
QString label(const TLRecordNode* node);
QString label(const TLTransformerNode* node);

// The entries of the labels in order, equal ones numbered from the second on.
QList<QString> distinctLabels(const QList<QString>& labels);
// What the dialog lists: the entries in plain string order (code units, case-sensitive).
QList<QString> dialogEntries(const QList<QString>& labels);
// The generated dialog: the index in `labels` of the entry chosen, -1 for none.
int runSelectDialog(const QString& title, const QString& prompt, const QList<QString>& labels,
                    const QList<QString>& extraLines, const QHash<QString, QString>& defaults,
                    QHash<QString, QString>* results);

} // namespace tlnodeselect

template <class T>
T* RunNodeSelectDlg(const QString& title, const QString& label, const QList<T*>& nodes,
                    const QList<QString>& extraLines, const QHash<QString, QString>& defaults,
                    QHash<QString, QString>* results)
{
    QList<QString> labels;
    for (const T* node : nodes)
        labels.append(node ? tlnodeselect::label(node) : QString());
    const int chosen = tlnodeselect::runSelectDialog(title, label, labels, extraLines, defaults, results);
    return chosen >= 0 && chosen < nodes.size() ? nodes.at(chosen) : nullptr;
}
