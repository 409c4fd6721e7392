#include "zyvprogramenvironment.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

QJsonArray steps(std::initializer_list<QJsonObject> list)
{
    QJsonArray array;
    for (const QJsonObject& step : list)
        array.append(step);
    return array;
}

bool hasText(const QJsonObject& record, const QString& text)
{
    for (const QJsonValue& value : record.value("texts").toArray())
        if (value.toString().contains(text))
            return true;
    return false;
}

} // namespace

// Quick add in the running editor on the sample workspace, driven from outside: typed input goes in
// through ZYV_TEST_INPUT, dialogs are answered through ZYV_TEST_ANSWERS, and what the program showed and
// did comes back in the test record.
class TestQuickAddProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typingOnTheCanvasPlacesAndFilters();
};

void TestQuickAddProgram::typingOnTheCanvasPlacesAndFilters()
{
    QVERIFY2(QFileInfo(zyvtest::binDir() + QStringLiteral("/zyvtrellan")).isExecutable(),
             "build the zyvtrellan target before running this test");
    QTemporaryDir dir, records, home;
    const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
    QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), workspace));
    QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const QString view = QStringLiteral("GraphicsView_Main");
    const QJsonArray script = steps({
        {{"record", "workspace"}},
        // A transformer: typed on the canvas, placed with Return.
        {{"focus", view}},
        {{"type", "creator"}},
        {{"record", "QuickSearch"}},
        {{"key", "Return"}},
        {{"record", "QuickSearch"}},
        {{"record", "workspace"}},
        {{"record", "settings"}, {"group", "Xform Recently Used"}},
        // A reader by its format's short name: the add-reader dialog, cancelled.
        {{"focus", view}},
        {{"type", "csv"}},
        {{"key", "Return"}},
        {{"record", "workspace"}},
        // No results under a type chip: the pane offers to clear the filters.
        {{"focus", view}},
        {{"type", "zzqqxx"}},
        {{"click", "FilterSource"}, {"in", "QuickSearch"}},
        {{"record", "QuickSearch"}},
        {{"click", "Clear All Filters"}, {"in", "QuickAddDescription"}},
        {{"record", "QuickSearch"}},
        {{"key", "Escape"}},
        {{"record", "QuickSearch"}},
        {{"record", "workspace"}},
        {{"quit", 0}},
    });
    QProcessEnvironment env = zyvtest::programEnvironment(records.path(), home.path());
    QVERIFY(zyvtest::addScript(env, dir.path(), script,
                               QJsonArray{QJsonObject{{"match", "Add Reader"}, {"answer", "Cancel"}},
                                          QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}}));
    QString failure;
    QVERIFY2(zyvtest::runProgram(QStringLiteral("zyvtrellan"), {workspace}, env, &failure), qPrintable(failure));

    QList<QJsonObject> lines = zyvtest::readJsonLines(records.filePath(QStringLiteral("input.jsonl")));
    for (const QJsonObject& line : lines)
        QVERIFY2(!line.contains("error"), qPrintable(line.value("error").toString()));
    QCOMPARE(lines.size(), 10);
    const QJsonObject original = lines.takeFirst();

    // The popup opened on the first key and took the rest of the word.
    QVERIFY(lines[0].value("visible").toBool());
    QCOMPARE(lines[0].value("fields").toObject().value("QuickSearchField").toString(), QStringLiteral("creator"));
    // Return placed one Creator as one undo step naming it, and hid the popup.
    QVERIFY(!lines[1].value("visible").toBool());
    const QJsonObject placed = lines[2];
    const auto creators = [](const QJsonObject& record) {
        int count = 0;
        for (const QJsonValue& node : record.value("transformers").toArray())
            count += node.toObject().value("type").toString() == QLatin1String("Creator") ? 1 : 0;
        return count;
    };
    QCOMPARE(creators(placed), creators(original) + 1);
    QCOMPARE(placed.value("transformers").toArray().size(), original.value("transformers").toArray().size() + 1);
    QCOMPARE(original.value("undo").toArray(), QJsonArray());
    const QJsonArray undo = placed.value("undo").toArray();
    QCOMPARE(undo.size(), 1);
    QVERIFY2(undo[0].toString().contains(QLatin1String("Creator")), qPrintable(undo[0].toString()));
    // Recent lists it first.
    QCOMPARE(lines[3].value("values").toObject().value("recent0").toString(), QStringLiteral("Creator"));

    // The reader's format item opened the add-reader dialog preset to that format; Cancel changed nothing.
    bool readerAsked = false;
    for (const QJsonObject& dialog : zyvtest::readJsonLines(records.filePath(QStringLiteral("dialogs.jsonl")))) {
        QVERIFY2(dialog.value("scripted").toBool(), qPrintable(dialog.value("title").toString()));
        if (dialog.value("title").toString().contains(QLatin1String("Add Reader"))
            || dialog.value("text").toString().contains(QLatin1String("Add Reader"))) {
            readerAsked = true;
            QCOMPARE(dialog.value("answer").toString(), QStringLiteral("Cancel"));
            QCOMPARE(dialog.value("values").toObject().value("_ZYV_FORMAT").toString(), QStringLiteral("CSV"));
        }
    }
    QVERIFY(readerAsked);
    QCOMPARE(lines[4].value("transformers"), placed.value("transformers"));
    QCOMPARE(lines[4].value("feature types"), placed.value("feature types"));
    QCOMPARE(lines[4].value("undo"), placed.value("undo"));

    // Source chip and a phrase that matches nothing: no results, and the offer to clear the filters.
    const QJsonObject empty = lines[5];
    QVERIFY(empty.value("checked").toArray().contains(QStringLiteral("FilterSource")));
    QVERIFY(hasText(empty, QStringLiteral("No Matching Results")));
    QVERIFY(hasText(empty, QStringLiteral("Clear All Filters")));
    // Clicking it unchecks every chip and keeps the text.
    const QJsonObject cleared = lines[6];
    QCOMPARE(cleared.value("checked").toArray(), QJsonArray());
    QCOMPARE(cleared.value("fields").toObject().value("QuickSearchField").toString(), QStringLiteral("zzqqxx"));
    // Escape hides the popup without inserting anything.
    QVERIFY(!lines[7].value("visible").toBool());
    QCOMPARE(lines[8].value("transformers"), placed.value("transformers"));
    QCOMPARE(lines[8].value("undo"), placed.value("undo"));
}

ZYV_TEST_MAIN(TestQuickAddProgram)
#include "tst_quickaddprogram.moc"
