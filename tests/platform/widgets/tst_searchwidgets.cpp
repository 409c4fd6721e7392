/*
 * Drives the widgets with simulated keys and direct calls, then compares texts, signals and sizes.
 * In the completer tests a key press reaches the line edit, the completer hands the typed part to
 * the policy, the policy filters its rows, and the first row left supplies the inline completion.
 * The help search test first builds a help database from the SQL in the source tree, points the
 * help engine at it and then waits for an answer that arrives through the event loop.
 */
#include "zyvtest.h"

#include "uicore/databasebuilder.h"
#include "uicore/settingsmanager.h"
#include "widgets/filterchipbutton.h"
#include "widgets/filterchipbuttongroup.h"
#include "widgets/ifilterpolicy.h"
#include "widgets/keyboardinteractiblesplitter.h"
#include "widgets/qzyvcompleter.h"
#include "widgets/qzyvhelpengine.h"
#include "widgets/qzyvhelpsearch.h"
#include "widgets/qzyvlineedit.h"
#include "widgets/searchbar.h"

#include <QFile>
#include <QLabel>
#include <QListView>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>

namespace {

// A filtering model over a list whose rows carry completion texts; it records the texts it was given.
class RecordingPolicy : public QSortFilterProxyModel, public IFilterPolicy
{
public:
    // The texts in the order they came, so a test can see one call for each key.
    QStringList given;
    // The policy is its own model. The cast is needed because a const method has to return a
    // pointer to a model that can be changed.
    QAbstractItemModel* model() const override { return const_cast<RecordingPolicy*>(this); }
    void setCompletionText(const QString& text) override
    {
        given << text;
        // Matches anywhere in the name and respects case, the defaults of the proxy: "Attr" leaves
        // AttributeManager and AttributeCreator, in source order.
        setFilterFixedString(text);
    }
};

// The parent owns the model, and the model owns its rows. AttributeManager has to stay ahead of
// AttributeCreator, because the inline completion is expected to take the first match.
QStandardItemModel* completionSource(QObject* parent)
{
    auto* source = new QStandardItemModel(parent);
    for (const char* name : {"Creator", "AttributeManager", "AttributeCreator"}) {
        auto* row = new QStandardItem(QLatin1String(name));
        // The completion texts are a list under this role; the same role has to be passed to
        // setCompletions.
        row->setData(QStringList{QLatin1String(name)}, Qt::UserRole + 6);
        source->appendRow(row);
    }
    return source;
}

} // namespace

// The search widgets of quick add: completer, line edit, search bar, filter chips, keyboard splitter and
// the help search.
class TestSearchWidgets : public QObject
{
    Q_OBJECT

private slots:
    void completerDrivesThePolicyAndCompletesInline()
    {
        QListView view;
        QLineEdit edit;
        RecordingPolicy policy;
        policy.setSourceModel(completionSource(&policy));
        // Declared last and therefore destroyed first, while the view, line edit and policy it was
        // given still exist.
        QZYVCompleter completer(&view, QStringLiteral("Test"), &edit);
        completer.setCompletions(&policy, &policy, Qt::UserRole + 6, 0);
        completer.setupLineEdit(&edit, QZYVCompleter::TextEdited);
        QTest::keyClicks(&edit, QStringLiteral("Attr"));
        // Just the typed parts arrive. If the inline completion were sent back as a search, whole
        // names would show up in this list.
        QCOMPARE(policy.given, (QStringList{"A", "At", "Att", "Attr"}));
        // The first row shown completes the word; the completion is selected so typing replaces it.
        QCOMPARE(edit.text(), QStringLiteral("AttributeManager"));
        // Four characters were typed, so the selection starts after "Attr".
        QCOMPARE(edit.selectedText(), QStringLiteral("ibuteManager"));
        // The completer reports what was typed, not the longer text in the line edit.
        QCOMPARE(completer.completionText(), QStringLiteral("Attr"));
        // Disabled: the typed text stays as it is.
        completer.setAutoCompletionDisabled(true);
        edit.clear();
        QTest::keyClicks(&edit, QStringLiteral("Cre"));
        QCOMPARE(edit.text(), QStringLiteral("Cre"));
    }

    void completerLearnsChosenRows()
    {
        QListView view;
        QLineEdit edit;
        RecordingPolicy policy;
        policy.setSourceModel(completionSource(&policy));
        QZYVCompleter completer(&view, QStringLiteral("Test"), &edit);
        completer.setCompletions(&policy, &policy, Qt::UserRole + 6, 0);
        completer.setupLineEdit(&edit, QZYVCompleter::TextEdited);
        completer.setAutoCompletionDisabled(true);
        completer.setLearningDictionary(QZYVCompleter::QuickAddSearch);
        // Watches from before the first choice, so the count of 1 at the end covers the whole
        // test.
        QSignalSpy learned(&completer, &QZYVCompleter::learningDictionaryChanged);
        QTest::keyClicks(&edit, QStringLiteral("Maker"));
        // No name contains "Maker", so the filter leaves no row and the index has to come from the
        // source model. Choosing Creator for that word teaches the alias.
        completer.setFromIndex(policy.sourceModel()->index(0, 0));
        QCOMPARE(learned.count(), 1);
        QCOMPARE(learned.first().at(0).value<QZYVCompleter::LearningDictionary>(), QZYVCompleter::QuickAddSearch);
        const auto aliases = learned.first().at(1).value<QHash<QString, QString>>();
        // The word is stored in lower case: "Maker" was typed, "maker" is the key.
        QCOMPARE(aliases.value(QStringLiteral("maker")), QStringLiteral("Creator"));
        // Kept for the next index build, in the settings group of quick add.
        QCOMPARE(QZYVCompleter::learnedAliases(QZYVCompleter::QuickAddSearch).value(QStringLiteral("maker")),
                 QStringLiteral("Creator"));
        // The same choice again changes nothing; a word with a slash is not a settings key.
        completer.setFromIndex(policy.sourceModel()->index(0, 0));
        // QSettings takes a slash as a separator between groups, so "a/b" would end up as key b in
        // group a.
        edit.clear();
        QTest::keyClicks(&edit, QStringLiteral("a/b"));
        completer.setFromIndex(policy.sourceModel()->index(0, 0));
        QCOMPARE(learned.count(), 1);
    }

    void lineEditAndSearchBar()
    {
        ui::ext::SearchBar bar(QStringLiteral("Quick"), QStringLiteral("start"), nullptr);
        QZYVLineEdit* edit = bar.lineEdit();
        QCOMPARE(bar.text(), QStringLiteral("start"));
        edit->setDefaultText(QStringLiteral("Search here"));
        QCOMPARE(edit->placeholderText(), QStringLiteral("Search here"));
        // The pixmap needs a size and a fill, since an icon without any image would count as null.
        QPixmap pixmap(8, 8);
        pixmap.fill(Qt::red);
        edit->setLeadingIcon(QIcon(pixmap));
        QCOMPARE(edit->actions().size(), 1);
        // A null icon takes the action away instead of leaving a blank one behind.
        edit->setLeadingIcon(QIcon());
        QVERIFY(edit->actions().isEmpty());
    }

    void chipShowsCount()
    {
        ui::ext::FilterChipButton chip(2, nullptr);
        chip.setChipText(QStringLiteral("Source"));
        QCOMPARE(chip.text(), QStringLiteral("Source"));
        chip.setfilterCount(12);
        QCOMPARE(chip.text(), QStringLiteral("Source (12)"));
        // A count of zero is still shown; the brackets are missing only before a count has been
        // set.
        chip.setfilterCount(0);
        QCOMPARE(chip.text(), QStringLiteral("Source (0)"));
        QVERIFY(chip.isCheckable());
    }

    void chipGroupWrapsAndClears()
    {
        ui::ext::FilterChipButtonGroup group(nullptr);
        for (int i = 0; i < 6; ++i) {
            auto* chip = new ui::ext::FilterChipButton(2, nullptr);
            chip->setChipText(QStringLiteral("Category %1").arg(i));
            group.addButton(chip);
        }
        QCOMPARE(group.buttons().size(), 6);
        // A width of 10000 holds all six chips on one line, while 120 forces them to wrap and so
        // makes the group taller.
        const int oneLine = group.heightForWidth(10000);
        QVERIFY(group.heightForWidth(120) > oneLine);
        group.clear();
        QVERIFY(group.buttons().isEmpty());
    }

    void splitterHandleMovesWithKeys()
    {
        ui::ext::KeyboardInteractibleSplitter splitter(Qt::Horizontal, nullptr);
        splitter.addWidget(new QLabel(QStringLiteral("left")));
        splitter.addWidget(new QLabel(QStringLiteral("right")));
        splitter.resize(400, 100);
        splitter.setSizes({200, 200});
        splitter.show();
        // Handle 0 of a QSplitter is hidden; handle 1 is the one between the two labels.
        QSplitterHandle* handle = splitter.handle(1);
        QCOMPARE(handle->focusPolicy(), Qt::StrongFocus);
        // Read back instead of assuming 200, because the handle takes some of the width.
        const int before = splitter.sizes().first();
        QTest::keyClick(handle, Qt::Key_Right);
        QCOMPARE(splitter.sizes().first(), before + ui::ext::KeyboardInteractibleSplitter::kKeyboardStep);
        QTest::keyClick(handle, Qt::Key_Left);
        // One step right and two steps left end one step left of the start.
        QTest::keyClick(handle, Qt::Key_Left);
        QCOMPARE(splitter.sizes().first(), before - ui::ext::KeyboardInteractibleSplitter::kKeyboardStep);
    }

    void helpSearchAnswersLater()
    {
        QTemporaryDir help;
        QFile source(zyvtest::sourceDir() + QStringLiteral("/data/help/zyv_help_system.sql"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // A false result is the success case here, hence the negation.
        QVERIFY(!ui::core::DatabaseBuilder::build(QString::fromUtf8(source.readAll()),
                                                  help.filePath(QStringLiteral("zyv_help_system.db"))));
        // Has to come before the request, so that the search finds the database just built.
        QZYVHelpEngine::instance().setHelpDirectory(help.path());
        QZYVHelpSearch* engine = QZYVHelpSearch::instance();
        QVERIFY(engine);
        QSignalSpy answered(engine, &QZYVHelpSearch::searchResultsAvailable);
        engine->request({QStringLiteral("area polygons")});
        // The request returns before any result is signalled; wait() then runs the event loop
        // until the answer comes.
        QCOMPARE(answered.count(), 0);
        QVERIFY(answered.wait());
        const QList<QString> names = answered.first().first().value<QList<QString>>();
        QVERIFY(names.contains(QStringLiteral("AreaCalculator")));
        QVERIFY(!names.contains(QStringLiteral("Creator")));
        // A direct search returns its result at once, and a blank query finds nothing.
        QVERIFY(engine->search(QStringLiteral("   ")).isEmpty());
        // Related transformers, in the order the help gives them.
        QCOMPARE(QZYVHelpEngine::instance()->relatedTransformers(QStringLiteral("Aggregator")),
                 (QStringList{"Counter", "Sorter"}));
        // An unknown name gives an empty list, not an error.
        QVERIFY(QZYVHelpEngine::instance()->relatedTransformers(QStringLiteral("NoSuchThing")).isEmpty());
    }
};

// The include after this line has to stay: the Q_OBJECT class is defined in a .cpp file, so its
// generated code is compiled in here.
ZYV_TEST_MAIN(TestSearchWidgets)
#include "tst_searchwidgets.moc"
