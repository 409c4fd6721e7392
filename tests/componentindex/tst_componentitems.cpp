/*
 * Compares component items, the index and the model with literal expected values. A function whose
 * name ends in _data fills a table, and Qt Test then runs the function named without that suffix
 * once per row, where QFETCH reads the columns back by name. The early cases build a TestItem in
 * memory and question it directly or through an index, while the last two construct a
 * TLTranslationComponentModel and inspect the rows and ids it offers. The largest ranks are static
 * members shared by the items, so init restores them before a case runs, and a case that needs
 * another maximum sets it itself.
 */
#include "zyvtest.h"

#include "componentfixture.h"
#include "componentindex/tltranslationcomponentdescription.h"
#include "componentindex/tltranslationcomponentindex.h"
#include "componentindex/tltranslationcomponentitem.h"
#include "componentindex/tltranslationcomponentmodel.h"
#include "componentindex/tltranslationcomponentrootitem.h"
#include "uicore/settingsmanager.h"

#include <QRegularExpression>

#include <climits>

using componentfixture::TestItem;

// Identifiers, weight factors, ranks and descriptions of component items, and the tree the model serves.
class TestComponentItems : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row. Without it, the
    // maximum of 1 set by weightWithRankOne would still apply to writers in later cases.
    void init()
    {
        TLTranslationComponentItem::maxTransformerRank_ = INT_MAX;
        TLTranslationComponentItem::maxReaderRank_ = INT_MAX;
        TLTranslationComponentItem::maxWriterRank_ = INT_MAX;
    }

    void identifiers_data()
    {
        // Flags travel as int, which QVariant stores without any type registration; identifiers()
        // turns them back into TLQuickAddFilters. The id is the name, then the trust word, then
        // the type words in the fixed order Transformer, Source, Destination, so one set of flags
        // gives one id.
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("expected");
        QTest::newRow("official reader") << int(Official | Source) << "CSVOfficialSource";
        QTest::newRow("official writer") << int(Official | Destination) << "CSVOfficialDestination";
        QTest::newRow("custom transformer") << int(Transformer) << "CSVTransformer";
        QTest::newRow("verified transformer reading and writing")
            << int(Verified | Transformer | Source | Destination) << "CSVVerifiedTransformerSourceDestination";
        QTest::newRow("no flag") << 0 << "CSV";
    }

    void identifiers()
    {
        QFETCH(int, flags);
        QFETCH(QString, expected);
        const TestItem item(QStringLiteral("CSV"), TLQuickAddFilters(flags));
        QCOMPARE(item.id(), expected);
    }

    void weightFactors_data()
    {
        // The expected weight is a plain product of factors: the first row is 7.5 x 5.0 x 2.5 x 10
        // x 10 = 9375.
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<double>("expected");
        // No Pellox cache: an unranked item has popularity factor 10.
        QTest::newRow("no trust, destination") << int(Destination) << false << 7.5 * 5.0 * 2.5 * 10 * 10;
        QTest::newRow("official installed transformer") << int(Official | Transformer) << true << 28125.0 * 10;
        QTest::newRow("community source") << int(Community | Source) << false << 1406.25 * 10;
        // 7.5 x 1.5 x 10.0 x 3.75 x 10 x 10 = 42187.5; the added Source flag must not switch the
        // item to the reader's factor.
        QTest::newRow("transformer that also reads: transformer multiplier")
            << int(Verified | Transformer | Source) << true << 7.5 * 1.5 * 10.0 * 3.75 * 10 * 10;
    }

    void weightFactors()
    {
        QFETCH(int, flags);
        QFETCH(bool, installed);
        QFETCH(double, expected);
        TestItem item(QStringLiteral("X"), TLQuickAddFilters(flags));
        item.installed = installed;
        // Nothing is added to the index: weightFactor works from the item passed in, so the item
        // needs no entry of its own.
        TLTranslationComponentIndex index;
        QCOMPARE(index.weightFactor(item), expected);
    }

    void weightWithRankOne()
    {
        // 7.5 x 5.0 x 2.5 x 10 = 937.5 for rank 1 of a kind whose largest rank is 1 (factor 1).
        TestItem item(QStringLiteral("X"), Destination);
        item.installed = false;
        item.itemRank = 1;
        // A Destination item is measured against the writer maximum, so this is the one to set.
        // With INT_MAX left in place, rank 1 would be the best of many, as in the row "rank 1 of
        // 347" below, and no longer the best and the last at once.
        TLTranslationComponentItem::maxWriterRank_ = 1;
        TLTranslationComponentIndex index;
        QCOMPARE(index.weightFactor(item), 937.5);
    }

    void weightFactorStoredWithSixDigits()
    {
        // Pins down the number format first: 'g' with 6 keeps six significant digits, not six
        // decimals.
        QCOMPARE(QString::number(28125.123456, 'g', 6), QStringLiteral("28125.1"));
        TLTranslationComponentIndex index;
        index.reset();
        TestItem item(QStringLiteral("Roads"), TLQuickAddFilters(Official) | Transformer);
        item.itemRank = 3;
        // Must be set before add() and stay unchanged until the comparison, because the stored
        // weight and the one computed afresh have to rest on the same maximum. Rank 3 of 7 lies
        // between the two ends of the popularity scale.
        TLTranslationComponentItem::maxTransformerRank_ = 7;
        index.add(item);
        bool ok = false;
        const double stored = index.storedWeightFactor(item.id(), &ok);
        QVERIFY(ok);
        // The stored value is printed with ten digits so that any digit kept beyond the sixth
        // would show up, while the fresh value is cut to six. Comparing texts makes the check
        // exact, without the tolerance QCOMPARE has for doubles.
        QCOMPARE(QString::number(stored, 'g', 10), QString::number(index.weightFactor(item), 'g', 6));
    }

    // "many" is no number and leaves its factor alone, while "5" replaces the 2.5 that applies to
    // this item, so the weight doubles from 9375 to 18750.
    void notNumericSettingKeepsDefault()
    {
        ui::core::SettingsManager::setInternalVornixDeveloperModeParam(
            QStringLiteral("QuickAddRelevanceModeWeightBoostTypeFactor"), QStringLiteral("many"));
        ui::core::SettingsManager::setInternalVornixDeveloperModeParam(
            QStringLiteral("QuickAddRelevanceModeWeightBoostInstalledFactor"), QStringLiteral("5"));
        TestItem item(QStringLiteral("X"), Destination);
        item.installed = false;
        TLTranslationComponentIndex index;
        QCOMPARE(index.weightFactor(item), 7.5 * 5.0 * 5.0 * 10 * 10);
        // The parameters are set through static calls and outlive this function, and init() does
        // not touch them. Left in place, they would shift the weights that other cases expect.
        ui::core::SettingsManager::clearInternalVornixDeveloperModeParam(
            QStringLiteral("QuickAddRelevanceModeWeightBoostTypeFactor"));
        ui::core::SettingsManager::clearInternalVornixDeveloperModeParam(
            QStringLiteral("QuickAddRelevanceModeWeightBoostInstalledFactor"));
    }

    // Popularity runs from 10 for rank 1 down to 1 for the last rank; where the maximum is 1 both
    // ends meet and 1 wins. An item without a rank still reports one, 7 below the maximum in both
    // rows here, yet keeps popularity 10. Its popularity therefore can't be worked out from the
    // number rank() returns.
    void ranksAndPopularity_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("ownRank"); // 0: none
        QTest::addColumn<int>("rank");
        QTest::addColumn<double>("popularity");
        QTest::newRow("unranked, maximum 347") << 347 << 0 << 340 << 10.0;
        QTest::newRow("rank 1 of 347") << 347 << 1 << 1 << 10.0;
        QTest::newRow("rank 347 of 347") << 347 << 347 << 347 << 1.0;
        QTest::newRow("maximum 1") << 1 << 1 << 1 << 1.0;
        QTest::newRow("empty rank database") << INT_MAX << 0 << 2147483640 << 10.0;
    }

    void ranksAndPopularity()
    {
        QFETCH(int, maximum);
        QFETCH(int, ownRank);
        QFETCH(int, rank);
        QFETCH(double, popularity);
        TLTranslationComponentItem::maxTransformerRank_ = maximum;
        TestItem item(QStringLiteral("X"), TLQuickAddFilters(Official) | Transformer);
        // For 0 the item keeps the itemRank it was constructed with; assigning 0 would make it a
        // rank like any other.
        if (ownRank)
            item.itemRank = ownRank;
        QCOMPARE(item.rank(), rank);
        QCOMPARE(item.popularityFactor(), popularity);
    }

    // Trust alone selects no maximum to rank against. INT_MAX differs from the 2147483640 that an
    // unranked transformer gets under the same maxima, so the two cases can be told apart.
    void noTypeFlagRank()
    {
        const TestItem item(QStringLiteral("X"), Official);
        QCOMPARE(item.rank(), INT_MAX);
    }

    void filterTextAndTree()
    {
        auto root = std::make_unique<TestItem>(QString(), NoFilters);
        auto child = std::make_unique<TestItem>(QStringLiteral("A"), Transformer);
        // Taken before the move: appendChild receives the unique_ptr, after which child is null.
        // The item itself does not change address, so raw can still be used as long as root keeps
        // it.
        TestItem* raw = child.get();
        raw->aliases = {QStringLiteral("one"), QStringLiteral("two")};
        raw->keywords = {QStringLiteral("key")};
        root->appendChild(std::move(child));
        // Aliases come first, then keywords, joined by single blanks; the name "A" is not part of
        // the text.
        QCOMPARE(raw->filterText(), QStringLiteral("one two key"));
        QCOMPARE(root->row(), 0);
        // Rows outside the list give null, just below the range as well as just past its end.
        QVERIFY(!root->childItem(-1));
        QVERIFY(!root->childItem(1));
        QCOMPARE(root->childItem(0), raw);
    }

    // Reading the description twice must give the same text. If headings were lowered on each
    // read, the title would go from h1 to h3 and then on to h4.
    void htmlDescriptionLowersHeadingsOnce()
    {
        TestItem item(QStringLiteral("X"), Transformer);
        item.setHtmlDescription(QStringLiteral("<h1>Title</h1><h3 class=\"x\">Part</h3>"));
        const QString first = item.htmlDescription();
        QCOMPARE(first, QStringLiteral("<h3>Title</h3><h4 class=\"x\">Part</h4>"));
        QCOMPARE(item.htmlDescription(), first);
    }

    void markdownDescriptionConverted_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("mustContain");
        QTest::newRow("plain markdown") << "Some **bold** text"
                                        << "bold";
        QTest::newRow("only a less-than sign") << "a < b"
                                               << "a &lt; b";
        QTest::newRow("inline HTML") << "Use <b>this</b>"
                                     << "this";
    }

    void markdownDescriptionConverted()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, mustContain);
        TestItem item(QStringLiteral("X"), Transformer);
        item.setMarkdownDescription(markdown);
        const QString html = item.htmlDescription();
        // Looks for a fragment, not the full text, because the conversion may wrap the text in
        // markup of its own. The second read below must return the identical string.
        QVERIFY2(html.contains(mustContain), qPrintable(html));
        QCOMPARE(item.htmlDescription(), html);
    }

    // The order of the two setters matters: an empty Markdown text arriving last must not wipe out
    // the HTML already there.
    void emptyMarkdownKeepsHtml()
    {
        TestItem item(QStringLiteral("X"), Transformer);
        item.setHtmlDescription(QStringLiteral("<p>kept</p>"));
        item.setMarkdownDescription(QString());
        QCOMPARE(item.htmlDescription(), QStringLiteral("<p>kept</p>"));
    }

    // An h1 ends as h3 and not as h4, so the h3 step must not see headings that the h1 step has
    // just produced. Attributes survive, and tags are matched by case.
    void adjustHtml_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        QTest::newRow("h1 to h3") << "<h1>A</h1>"
                                  << "<h3>A</h3>";
        QTest::newRow("h3 with attributes to h4") << "<h3 id=\"a\">B</h3>"
                                                  << "<h4 id=\"a\">B</h4>";
        QTest::newRow("h4 stays") << "<h4>C</h4>"
                                  << "<h4>C</h4>";
        QTest::newRow("upper case stays") << "<H1>D</H1>"
                                          << "<H1>D</H1>";
    }

    void adjustHtml()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        // Edits the string in place, so html holds the result afterwards.
        TlTranslationComponentDescription::adjustHTMLDescription(html);
        QCOMPARE(html, expected);
    }

    // A heading gains one # when the text has several lines, as "## Use" becomes "### Use", but a
    // lone heading line keeps its level. Removing the title leaves the surrounding blanks, hence
    // the space before "makes".
    void adjustMarkdown_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bold title removed everywhere") << "**Roads** makes **Roads**\n## Use"
                                                       << " makes \n### Use";
        QTest::newRow("one line heading only trimmed") << "# Heading  "
                                                       << "# Heading";
        QTest::newRow("leading blank lines dropped") << "\n  \nText\n# Top"
                                                     << "Text\n## Top";
    }

    void adjustMarkdown()
    {
        QFETCH(QString, markdown);
        QFETCH(QString, expected);
        TlTranslationComponentDescription::adjustMarkdownDescription(markdown, QStringLiteral("Roads"));
        QCOMPARE(markdown, expected);
    }

    // A run of capitals stays together except for its last letter when a lower-case one follows:
    // "CSVReader" splits before "Reader". Digits form a word of their own, so "2D" becomes "2 d",
    // and brackets leave no double blanks.
    void nameWords_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("words");
        QTest::newRow("camel case") << "AttributeManager"
                                    << "attribute manager";
        QTest::newRow("acronym") << "CSVReader"
                                 << "csv reader";
        QTest::newRow("digits and separators") << "Reprojector2D (beta)"
                                               << "reprojector 2 d beta";
        QTest::newRow("long name with blanks") << "Comma Separated Value (CSV)"
                                               << "comma separated value csv";
    }

    void nameWords()
    {
        QFETCH(QString, display);
        QFETCH(QString, words);
        QCOMPARE(TLTranslationComponentIndex::nameWords(display), words);
    }

    void groupingOfTheBundledCatalogue()
    {
        TLTranslationComponentModel model;
        QVERIFY(model.rowCount() > 90);
        // Assigning grouping does not rebuild anything by itself; the test calls reset() after it,
        // here and again for the flat list below.
        model.grouping = GroupedGrouping;
        model.reset(TLTranslationComponentModel::KeepIndex);
        QCOMPARE(model.rowCount(), 6);
        const QStringList titles{"Official Transformers", "Custom",
                                 "Official Readers",      "Official Writers",
                                 "ZYV Pellox Verified",   "ZYV Pellox Community"};
        for (int row = 0; row < 6; ++row) {
            const QModelIndex group = model.index(row, 0);
            QCOMPARE(model.data(group).toString(), titles[row]);
            // Groups are enabled but not selectable, which is how a view or a test can tell them
            // from items.
            QCOMPARE(model.flags(group), Qt::ItemFlags(Qt::ItemIsEnabled));
            QCOMPARE(model.data(group, Qt::FontRole).value<QFont>().weight(), QFont::DemiBold);
            QVERIFY(!model.parent(group).isValid());
            QCOMPARE(model.data(group, TLTranslationComponentModel::TrustLevelRole).toInt(), 0);
        }
        // Grouped: an official reader shows its plain name; flat: with its direction.
        const QModelIndex readers = model.index(2, 0);
        QVERIFY(model.rowCount(readers) > 0);
        const QModelIndex reader = model.index(0, 0, readers);
        QCOMPARE(model.parent(reader), readers);
        QVERIFY(!model.data(reader).toString().endsWith(QLatin1String("[Reader]")));
        QCOMPARE(model.data(reader, TLTranslationComponentModel::TrustLevelRole).toInt(), 3);
        // The reset replaces the tree, so the indexes obtained above must not be used from here
        // on.
        model.grouping = FlatGrouping;
        model.reset(TLTranslationComponentModel::KeepIndex);
        bool bracketed = false;
        bool transformerRoleIsId = false;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            const QString display = model.data(index).toString();
            bracketed = bracketed || display.endsWith(QLatin1String(" [Reader]"));
            // For a transformer the format name role carries the item id; "Creator" stands as the
            // sample.
            if (display == QLatin1String("Creator"))
                transformerRoleIsId = model.data(index, TLTranslationComponentModel::FormatNameRole).toString()
                    == model.data(index, TLTranslationComponentModel::ItemIdRole).toString();
        }
        QVERIFY(bracketed);
        QVERIFY(transformerRoleIsId);
    }

    void keepIndexLeavesIdsAlone()
    {
        TLTranslationComponentModel model;
        // A copy, not a reference, so the later comparisons are made with the ids as they were
        // before either reset. UpdateIndex has to arrive at the same set, since the catalogue has
        // not changed in between.
        const QSet<QString> ids = model.searchIndex().ids();
        model.reset(TLTranslationComponentModel::KeepIndex);
        QCOMPARE(model.searchIndex().ids(), ids);
        model.reset(TLTranslationComponentModel::UpdateIndex);
        QCOMPARE(model.searchIndex().ids(), ids);
    }
};

// Q_OBJECT stands in a .cpp here, so the .moc include has to follow the class.
ZYV_TEST_MAIN(TestComponentItems)
#include "tst_componentitems.moc"
