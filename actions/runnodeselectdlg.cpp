/*
 * Numbers repeated labels, shows them sorted in a single-choice dialog, and turns the chosen text
 * back into a position in the caller's list. Display and lookup both go through distinctLabels(),
 * so the text the dialog returns can be found again among the unsorted entries.
 */
#include "actions/runnodeselectdlg.h"

#include "document/rundialog.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tltransformernode.h"

#include <algorithm>

namespace tlnodeselect {

QString label(const TLBookmarkNode* node)
{
    return node->name();
}

QString label(const TLFeatLink* link)
{
    return link->label();
}

QString label(const TLRecordNode* node)
{
    return QStringLiteral("%1 [%2]").arg(node->name(), node->keyword());
}

QString label(const TLTransformerNode* node)
{
    return node->name();
}

QList<QString> distinctLabels(const QList<QString>& labels)
{
    QList<QString> result;
    QHash<QString, int> seen;
    for (const QString& text : labels) {
        // Counts per text from 1, so {"A", "B", "A"} gives "A", "B", "A (2)". The result keeps the
        // length and order of the input, which runSelectDialog() needs for its index.
        const int n = ++seen[text];
        result.append(n == 1 ? text : QStringLiteral("%1 (%2)").arg(text).arg(n));
    }
    return result;
}

QList<QString> dialogEntries(const QList<QString>& labels)
{
    QList<QString> sorted = distinctLabels(labels);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

int runSelectDialog(const QString& title, const QString& prompt, const QList<QString>& labels,
                    const QList<QString>& extraLines, const QHash<QString, QString>& defaults,
                    QHash<QString, QString>* results)
{
    if (labels.isEmpty())
        return -1;
    const QList<QString> entries = distinctLabels(labels);
    QString selection;
    if (!RunSingleSelectDialog(title, prompt, dialogEntries(labels), selection, QString(), extraLines, defaults, results))
        return -1;
    // Looked up in the unsorted entries: {"B", "A"} is listed as A, B, yet choosing "A" returns 1,
    // its place in `labels`.
    return int(entries.indexOf(selection));
}

} // namespace tlnodeselect
