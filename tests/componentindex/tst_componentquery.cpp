/*
 * Runs typed phrases through the component query and checks which ids come first, that awkward
 * text logs no index error, and that the caches never change a result. The test functions share
 * one model and therefore one index, together with the caches that each search leaves in it. A
 * commit on the index empties those caches, which is how the tests separate a cached search from a
 * fresh one. The update test adds an item to the shared index and does not take it out again, so
 * it stands last, after the tests that work on the bundled items alone.
 */
#include "zyvtest.h"

#include "componentfixture.h"
#include "componentindex/tltranslationcomponentindex.h"
#include "componentindex/tltranslationcomponentmodel.h"
#include "componentindex/tltranslationcomponentquery.h"
#include "log/qzyvlogmanager.h"
#include "server/cache.h"
#include "uicore/settingsmanager.h"

#include <QJsonArray>
#include <QSignalSpy>

using componentfixture::search;

// Queries over the bundled catalogue, as the quick-add popup runs them.
class TestComponentQuery : public QObject
{
    Q_OBJECT

private:
    // Built once for the whole run. A test that changes it, such as through the learning
    // dictionary, has to put it back, because the next test searches the same object.
    std::unique_ptr<TLTranslationComponentModel> model_;

    // Each entry of the spy's list holds the arguments of one emitted signal, and the message is
    // the first of them. Only texts beginning with 94035 are kept, so unrelated log messages do
    // not fail a test.
    QStringList indexErrors(const QList<QList<QVariant>>& logged) const
    {
        QStringList errors;
        for (const QList<QVariant>& call : logged) {
            const QString text = call.first().value<QZYVLogMessage>().text;
            if (text.startsWith(QLatin1String("94035")))
                errors.append(text);
        }
        return errors;
    }

private slots:
    void initTestCase()
    {
        // Set before the model and the first query exist. The update test later requires a
        // non-empty explanation for its hit.
        ui::core::SettingsManager::setInternalVornixDeveloperModeParam(QStringLiteral("QuickAddEnableMatchExplanation"),
                                                                       QStringLiteral("true"));
        model_ = std::make_unique<TLTranslationComponentModel>();
        QVERIFY(model_->searchIndex().ids().size() > 90);
    }

    void cleanupTestCase() { model_.reset(); }

    void bestMatch_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QStringList>("expectedFirst");
        QTest::newRow("exact name") << "creator" << QStringList{"CreatorOfficialTransformer"};
        QTest::newRow("upper case typed") << "CREATOR" << QStringList{"CreatorOfficialTransformer"};
        // Two ids are expected here, and either may come first: the test compares the leading two
        // results as a set.
        QTest::newRow("format: reader and writer")
            << "csv" << QStringList{"CSVOfficialSource", "CSVOfficialDestination"};
        QTest::newRow("keyword only") << "vlookup" << QStringList{"FeatureMergerOfficialTransformer"};
        QTest::newRow("stem") << "aggregators" << QStringList{"AggregatorOfficialTransformer"};
        QTest::newRow("alias") << "combiner" << QStringList{"AggregatorOfficialTransformer"};
    }

    void bestMatch()
    {
        QFETCH(QString, phrase);
        QFETCH(QStringList, expectedFirst);
        const QStringList ids = search(model_->searchIndex(), phrase);
        // The size is checked first because mid() quietly returns a shorter list. With no results
        // at all, the comparing loop below would run zero times and the test would pass.
        QVERIFY2(ids.size() >= expectedFirst.size(), qPrintable(ids.join(',')));
        QStringList top = ids.mid(0, expectedFirst.size());
        // Sorting both lists removes the ranking among the leading results. For "csv" the
        // destination then stands before the source in both lists, whichever of them the query
        // ranked higher.
        top.sort();
        expectedFirst.sort();
        // Ids carry the type flags after the trust flag; compare up to the first expected flags.
        for (int i = 0; i < top.size(); ++i)
            QVERIFY2(top[i].startsWith(expectedFirst[i]), qPrintable(ids.mid(0, 10).join(',')));
    }

    void misspeltWordFindsTheAttributeTransformersFirst()
    {
        const QStringList ids = search(model_->searchIndex(), QStringLiteral("atribute"));
        // Without this check a list of fewer than five ids would shorten the loop and could pass
        // with nothing compared.
        QVERIFY(ids.size() >= 5);
        for (const QString& id : ids.mid(0, 5))
            QVERIFY2(id.startsWith(QLatin1String("Attribute")), qPrintable(ids.mid(0, 10).join(',')));
        qInfo("atribute top 10: %s", qPrintable(ids.mid(0, 10).join(", ")));
    }

    void camelCaseInitials()
    {
        const QStringList ids = search(model_->searchIndex(), QStringLiteral("am"));
        // The first three ids are joined and searched as one text, so the transformer may take any
        // of the three places, and other matches of "am" may stand beside it.
        QVERIFY2(ids.mid(0, 3).join(',').contains(QLatin1String("AttributeManagerOfficial")),
                 qPrintable(ids.mid(0, 10).join(',')));
    }

    void anyTypedTextRuns_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::newRow("open parenthesis") << "(";
        QTest::newRow("open bracket") << "a[";
        QTest::newRow("backslash") << "\\";
        QTest::newRow("star") << "*";
        QTest::newRow("question mark") << "?";
        QTest::newRow("query syntax") << "+-:~^";
        QTest::newRow("quotes") << "\"\" \"a";
        QTest::newRow("regex specials") << ".*+?^$|(){}[]";
        QTest::newRow("one character") << "a";
        QTest::newRow("1000 characters") << QString(1000, QLatin1Char('a'));
        // Three characters repeated 333 times give 999, ending in a space, so this row has
        // hundreds of short words where the row above has a single long one.
        QTest::newRow("1000 characters of words") << QString("ab ").repeated(333);
        // The four escaped bytes are one UTF-8 character outside the basic plane, which a QString
        // holds as a surrogate pair of two code units.
        QTest::newRow("non-ASCII and surrogates") << QString::fromUtf8("Ångström \xF0\x9F\x98\x80 ß");
        QTest::newRow("digits") << "2d 3";
    }

    void anyTypedTextRuns()
    {
        QFETCH(QString, phrase);
        // The spy has to exist before the query is built, since it records only signals emitted
        // after its own construction.
        QSignalSpy logged(QZYVLogManager::instance(), &QZYVLogManager::messageLogged);
        TLTranslationComponentQuery query(model_->searchIndex(), phrase);
        const auto result = query.exec();
        // Only success is required. A phrase that matches nothing still has to give a result, not
        // an error.
        QVERIFY(result.has_value());
        // Flushed before the spy is read, so that messages still held by the log manager are
        // counted too.
        QZYVLogManager::instance()->flush();
        QCOMPARE(indexErrors(logged), QStringList());
    }

    // Typing narrows the substring and camel-case matches of the last word to those of the shorter
    // word; the results must still equal those of a phrase typed afresh, also after Backspace, a
    // replaced word or a second word.
    void typedKeyByKeyEqualsTypedAfresh_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::newRow("extending") << QStringList{"a", "at", "att", "attr", "attrib"};
        QTest::newRow("backspace widens again") << QStringList{"attrib", "attr", "att"};
        // Going from "amx" back to "am" needs matches that the longer word had already excluded,
        // so the narrowed set cannot simply be reused.
        QTest::newRow("camel-case initials") << QStringList{"a", "am", "amx", "am"};
        QTest::newRow("another word") << QStringList{"cre", "fil", "cre"};
        QTest::newRow("second word") << QStringList{"geometry", "geometry f", "geometry fi", "geometry"};
    }

    void typedKeyByKeyEqualsTypedAfresh()
    {
        QFETCH(QStringList, typed);
        for (const QString& phrase : typed) {
            // This search meets the caches left by the phrase before it. In the first row "att" is
            // searched on what "at" left behind, then once more after the commit on nothing, and
            // both lists must agree in content and order.
            const QStringList keyByKey = search(model_->searchIndex(), phrase);
            // A commit drops the query's caches: the next search starts from nothing.
            model_->searchIndex().commit();
            const QStringList afresh = search(model_->searchIndex(), phrase);
            QCOMPARE(keyByKey, afresh);
            // Leave the caches of this phrase for the next row's phrase.
            search(model_->searchIndex(), phrase);
        }
    }

    // Every transformer's whole name finds it first, typed in camel case or in lower case.
    void wholeNameFindsItsTransformer()
    {
        // Misses are collected instead of failing at the first one, so a single run names every
        // transformer that is not found.
        QStringList missed;
        int names = 0;
        for (const QString& id : model_->searchIndex().ids()) {
            if (!id.contains(QLatin1String("OfficialTransformer")))
                continue;
            ++names;
            // The id is cut at the trust flag: "CreatorOfficialTransformer" gives the name
            // "Creator".
            const QString name = id.left(id.indexOf(QLatin1String("Official")));
            for (const QString& typed : {name, name.toLower()}) {
                // value(0) gives an empty string when nothing was found, which then counts as a
                // miss instead of reading past the end of the list.
                const QString first = search(model_->searchIndex(), typed).value(0);
                // "Official" is part of the comparison so that a longer name with the same
                // beginning does not pass for the one typed.
                if (!first.startsWith(name + QLatin1String("Official")))
                    missed << typed + QLatin1String(": ") + first;
            }
        }
        // Guards against an empty pass: if the ids stopped containing the expected flags, the loop
        // would skip them all and report no misses.
        QVERIFY(names > 50);
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1String("; "))));
    }

    // The same typed key by key, as the popup searches: the narrowed matches of each longer start of the
    // word keep the whole name.
    void wholeNameTypedKeyByKey_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("first");
        QTest::newRow("long name, lower case") << "attributefilereader" << "AttributeFileReaderOfficial";
        QTest::newRow("long name, camel case") << "AttributeManager" << "AttributeManagerOfficial";
        QTest::newRow("shares its start") << "attributeexposer" << "AttributeExposerOfficial";
        // A deprecated transformer is not offered (the catalogue keeps it for old workspaces): its name
        // is its successor's alias, and the successor comes first.
        QTest::newRow("a deprecated transformer's name") << "AttributeCreator" << "AttributeManagerOfficial";
    }

    void wholeNameTypedKeyByKey()
    {
        QFETCH(QString, typed);
        QFETCH(QString, first);
        // Drops the caches of earlier rows, so the narrowing starts at the first letter of this
        // word.
        model_->searchIndex().commit();
        QStringList ids;
        // Searches "a", "at", "att" and so on up to the whole word. Only the last list is checked,
        // but it rests on the matches kept at each step before it.
        for (qsizetype n = 1; n <= typed.size(); ++n)
            ids = search(model_->searchIndex(), typed.left(n));
        QVERIFY2(ids.value(0).startsWith(first), qPrintable(ids.mid(0, 5).join(',')));
    }

    void learnedAliasWins()
    {
        const QStringList before = search(model_->searchIndex(), QStringLiteral("s"));
        QVERIFY(before.size() > 2);
        // Establishes that the sampler is not first without the dictionary, so its place
        // afterwards can only come from the learned alias.
        QVERIFY(!before.first().startsWith(QLatin1String("Sampler")));
        model_->setLearningDictionary({{QStringLiteral("s"), QStringLiteral("Sampler")}});
        const QStringList after = search(model_->searchIndex(), QStringLiteral("s"));
        // Reset before the check below, because a failing QVERIFY2 returns from the function and
        // would leave the alias in the shared model for the tests that follow.
        model_->setLearningDictionary({});
        QVERIFY2(after.first().startsWith(QLatin1String("SamplerOfficial")), qPrintable(after.mid(0, 5).join(',')));
    }

    void updateIndexAddsAnItemThatQueriesFind()
    {
        QJsonObject catalogue{
            {"publishers", QJsonArray{QJsonObject{{"id", "vx"}, {"name", "Vornix"}, {"trust", 5}}}},
            {"transformers",
             QJsonArray{QJsonObject{
                 {"name", "ZzQuantumSorter"}, {"title", "ZzQuantumSorter"}, {"publisher", "vx"}, {"downloads", 5}}}}};
        componentfixture::writePelloxCatalogue(catalogue);
        QVERIFY(zyv::pellox_rest_api::Cache::instance_);
        // Taken from the live index, so the test does not depend on the size of the bundled
        // catalogue. The update must add exactly one item to this number and keep the existing
        // ones.
        const int before = model_->searchIndex().ids().size();
        model_->reset(TLTranslationComponentModel::UpdateIndex);
        QCOMPARE(model_->searchIndex().ids().size(), before + 1);

        // The query is run directly instead of through search(), because the explanations are
        // needed as well and search() hands back only the ids.
        TLTranslationComponentQuery query(model_->searchIndex(), QStringLiteral("zzquantumsorter"));
        const auto result = query.exec();
        QVERIFY(result);
        const QStringList ids = componentfixture::rankedIds(*result);
        QVERIFY(!ids.isEmpty());
        QCOMPARE(ids.first(), QStringLiteral("ZzQuantumSorterOfficialTransformer"));
        QVERIFY(!result->explanations.value(ids.first()).isEmpty());
        // Items of the first segment keep their own ids.
        QVERIFY(search(model_->searchIndex(), QStringLiteral("creator"))
                    .first()
                    .startsWith(QLatin1String("CreatorOfficial")));
        zyv::pellox_rest_api::Cache::disable();
    }
};

ZYV_TEST_MAIN(TestComponentQuery)
#include "tst_componentquery.moc"
