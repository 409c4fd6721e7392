/*
 * Covers the category catalogue and the creation of choice sets from settings. The catalogue is
 * checked both as the shared instance and as read from small files, where a failed read gives an
 * empty catalogue and an error text. Choice sets are checked by whether createChoiceSet() returns
 * one and which elements it holds.
 */
#include "zyvtest.h"

#include "params/categories.h"
#include "params/choiceset.h"

#include <QTemporaryDir>

using ui::param::model::Categories;

class TestCategories : public QObject
{
    Q_OBJECT
private slots:
    // The suite's catalogue: every entry has a value, and the properties form's names are there.
    void suiteCatalogue()
    {
        const Categories& catalogue = Categories::instance();
        QVERIFY(catalogue.contains(QStringLiteral("Attributes")));
        QVERIFY(catalogue.contains(QStringLiteral("Integrations/Web")));
        // Lookup is case-sensitive: "Attributes" is found and "attributes" is not.
        QVERIFY(!catalogue.contains(QStringLiteral("attributes")));
        QCOMPARE(catalogue.values().size(), catalogue.entries().size());
        // Comparing addresses shows that instance() hands out the same object each time, so
        // references to it can be kept.
        QCOMPARE(&Categories::instance(), &catalogue);
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        // The reason is empty because every string contains the empty one: this row asks only for
        // some error message, without fixing the wording of the JSON parser.
        QTest::newRow("not JSON") << QByteArray("{oops") << "";
        QTest::newRow("no list") << QByteArray("{\"kinds\": []}") << "no \"categories\" list";
        // The first entry is valid, yet the result must be empty: one nameless entry rejects the
        // whole file.
        QTest::newRow("entry without a name")
            << QByteArray("{\"categories\": [{\"name\": \"A\"}, {\"description\": \"x\"}]}")
            << "a category without a name";
    }

    void unreadableFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("categories.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the content to disk before fromFile() opens the same path.
        file.close();
        QString error;
        const Categories read = Categories::fromFile(file.fileName(), &error);
        QVERIFY(read.entries().isEmpty());
        QVERIFY2(!error.isEmpty() && error.contains(reason), qPrintable(error));
        QVERIFY(Categories::fromFile(folder.filePath(QStringLiteral("missing.json")), &error).entries().isEmpty());
        QVERIFY(!error.isEmpty());
    }

    // Choice sets follow from the settings for explicit and encoding choices only.
    void choiceSets()
    {
        using ui::param::def::ChoiceSettings;
        ChoiceSettings explicitChoices;
        explicitChoices.choices = QList<ui::param::def::ChoiceElement>{ui::param::def::makeChoiceElement("a"),
                                                                       ui::param::def::makeChoiceElement("b")};
        // Excluding "b" makes the next comparison meaningful, as both elements must still be
        // listed.
        explicitChoices.exclude = QStringList{"b"};
        const auto listed = ui::param::model::ChoiceSet::createChoiceSet(explicitChoices, false);
        QVERIFY(listed);
        QCOMPARE(listed->choiceElements(), *explicitChoices.choices); // include and exclude are not applied
        ChoiceSettings encodings;
        // No choices are given here; the elements come from the known encodings, so the test looks
        // for UTF-8 and leaves the rest of the list open.
        encodings.choiceSetSettings = ChoiceSettings::EncodingChoiceSet();
        const auto known = ui::param::model::ChoiceSet::createChoiceSet(encodings, false);
        QVERIFY(known);
        QVERIFY(std::any_of(known->choiceElements().cbegin(), known->choiceElements().cend(),
                            [](const auto& element) { return element.value() == QLatin1String("UTF-8"); }));
        ChoiceSettings readers;
        // Choices that depend on a reader can't be derived from the settings alone, so the result
        // is null.
        readers.choiceSetSettings = ChoiceSettings::ReaderSettings();
        QVERIFY(!ui::param::model::ChoiceSet::createChoiceSet(readers, false));
    }
};

ZYV_TEST_MAIN(TestCategories)
#include "tst_categories.moc"
