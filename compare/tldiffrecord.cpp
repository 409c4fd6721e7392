/*
 * Turns what compare mode shows into one JSON object per line. Each record method first asks
 * isRecording() and returns at once if it is off, so callers need no check of their own and the
 * shared writer is not created in ordinary use. The comparison line is gathered from three places:
 * titles from the loader, tabs and labels from the widgets as shown, and counts from the diff
 * through countsOf().
 */
#include "compare/tldiffrecord.h"

#include "compare/tldiffloader.h"
#include "compare/tldifftabwidget.h"
#include "compare/tldiffview.h"
#include "log/zyvjsonlinewriter.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlsuperdocoperation.h"

#include <QJsonArray>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace {

// Created when the first line is written and shared by the record methods, so their lines follow
// each other in call order.
ZYVJsonLineWriter& compareRecordWriter()
{
    static ZYVJsonLineWriter writer(QStringLiteral("compare.jsonl"));
    return writer;
}

// Works on any result set whose count() takes a list of change types. Members of another type are
// left out, so the three numbers need not add up to the set's size.
template <class Set>
QJsonObject changeCounts(const Set& set)
{
    using ui::wksp::diff::Type;
    return QJsonObject{{QStringLiteral("added"), set.count({Type::Added})},
                       {QStringLiteral("deleted"), set.count({Type::Deleted})},
                       {QStringLiteral("modified"), set.count({Type::Modified})}};
}

} // namespace

bool TLDiffRecord::isRecording()
{
    return QZYVInteraction::isTestMode() && ZYVJsonLineWriter::isRecording();
}

// QJsonObject keeps its keys sorted, so the order of the inserts does not show in the written
// line.
QJsonObject TLDiffRecord::countsOf(const ui::wksp::diff::SuperDocumentDiff& diff)
{
    namespace d = ui::wksp::diff;
    QJsonObject counts;
    counts.insert(QStringLiteral("transformers"), changeCounts(d::getTransformers(diff)));
    counts.insert(QStringLiteral("junctions"), changeCounts(d::getJunctions(diff)));
    counts.insert(QStringLiteral("readerFeatureTypes"), changeCounts(d::getReaderRecords(diff)));
    counts.insert(QStringLiteral("writerFeatureTypes"), changeCounts(d::getWriterRecords(diff)));
    counts.insert(QStringLiteral("readers"), changeCounts(d::getReaderDatasets(diff)));
    counts.insert(QStringLiteral("writers"), changeCounts(d::getWriterDatasets(diff)));
    counts.insert(QStringLiteral("connections"), changeCounts(d::getLinks(diff)));
    counts.insert(QStringLiteral("loops"), changeCounts(d::getLoopNodes(diff)));
    counts.insert(QStringLiteral("userParameters"), changeCounts(d::getUserGlobalParameters(diff)));
    counts.insert(QStringLiteral("workspaceParameters"), changeCounts(d::getMetaParameters(diff)));
    counts.insert(QStringLiteral("serverParameters"), changeCounts(d::getServerParameters(diff)));
    // Custom transformers come as three separate lists rather than one set, so their sizes are
    // taken directly; the casts pick QJsonValue's int form.
    counts.insert(QStringLiteral("customTransformers"),
                  QJsonObject{{QStringLiteral("added"), int(d::getAddedSubDocs(diff).size())},
                              {QStringLiteral("deleted"), int(d::getDeletedSubDocs(diff).size())},
                              {QStringLiteral("modified"), int(d::getModifiedSubDocs(diff).size())}});
    return counts;
}

void TLDiffRecord::recordComparison(const TLDiffLoader& loader, const TLDiffTabWidget& tabWidget, bool recomparison)
{
    // The check on the loader also guards beforeAfterDiff() further down, which is read only if
    // there is such a diff.
    if (!isRecording() || !loader.hasBeforeAfterDiff())
        return;
    QJsonObject titles{{QStringLiteral("left"), loader.beforeTitle()}, {QStringLiteral("right"), loader.afterTitle()}};
    // In a two-way comparison the base key is absent, not empty.
    if (loader.isThreeWayMerge())
        titles.insert(QStringLiteral("base"), loader.baseTitle());
    QJsonArray tabs;
    for (int i = 0; i < tabWidget.count(); ++i)
        tabs.append(tabWidget.tabText(i));
    QJsonArray headers;
    QString label;
    // Without a current view the line is still written, with an empty headers list and an empty
    // label.
    if (const TLDiffView* view = tabWidget.currentView()) {
        // The text is read as HTML and reduced to plain words, so a bold title is recorded without
        // its markup.
        for (const QLabel* title : view->findChildren<QLabel*>(QStringLiteral("DOC_PATH")))
            headers.append(QTextDocumentFragment::fromHtml(title->text()).toPlainText().trimmed());
        if (const QLabel* total = view->findChild<QLabel*>(QStringLiteral("lblTotalChanges")))
            label = total->text();
    }
    compareRecordWriter().append(QJsonObject{{QStringLiteral("event"), QStringLiteral("comparison")},
                                             {QStringLiteral("recomparison"), recomparison},
                                             {QStringLiteral("threeWay"), loader.isThreeWayMerge()},
                                             {QStringLiteral("titles"), titles},
                                             {QStringLiteral("tabs"), tabs},
                                             {QStringLiteral("headers"), headers},
                                             {QStringLiteral("counts"), countsOf(loader.beforeAfterDiff())},
                                             {QStringLiteral("label"), label}});
}

void TLDiffRecord::recordMerge(const TLSuperDocOperation& operation)
{
    if (!isRecording())
        return;
    // Anchored at both ends, so the whole text has to fit: "Merged 3 changes" gives count 3, and
    // other wording writes no line. The pattern must follow the operation's description.
    static const QRegularExpression merged(QStringLiteral("^Merged (\\d+) changes$"));
    const QRegularExpressionMatch match = merged.match(operation.description());
    if (!match.hasMatch())
        return;
    compareRecordWriter().append(QJsonObject{{QStringLiteral("event"), QStringLiteral("merge")},
                                             {QStringLiteral("count"), match.captured(1).toInt()},
                                             {QStringLiteral("undo"), operation.description()}});
}

// Repeated calls with the same numbers each add a line; nothing is compared with the last one.
void TLDiffRecord::recordCounts(int total, int shown)
{
    if (!isRecording())
        return;
    compareRecordWriter().append(QJsonObject{{QStringLiteral("event"), QStringLiteral("counts")},
                                             {QStringLiteral("total"), total},
                                             {QStringLiteral("shown"), shown}});
}

// The previous icon is not remembered, so one line per change depends on when the caller calls.
void TLDiffRecord::recordFilterIcon(int numSelectedFilters, const QString& icon)
{
    if (!isRecording())
        return;
    compareRecordWriter().append(QJsonObject{{QStringLiteral("event"), QStringLiteral("filter")},
                                             {QStringLiteral("filters"), numSelectedFilters},
                                             {QStringLiteral("icon"), icon}});
}
