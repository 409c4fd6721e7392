/*
 * Checks the document properties panel, its tab widget, the transformer name check and the dialog
 * around them, mostly through tables of named values. A test loads such a table with setData or
 * setValues, reads it back with values, and compares the fields in between. The argument true to
 * values and setValues picks the smaller preset form, false the full one. The name check reads a
 * global callback pointer, so tests that need a catalogue publish one through a scope object
 * before they build a panel. Questions put to the user are answered from a queue that is filled
 * before the click and cleared before each test.
 */
#include "zyvtest.h"

#include "editors/qzyvdocumentpropertieseditordialog.h"
#include "editors/qzyvdocumentpropertiestabwidget.h"
#include "editors/qzyvdocumentpropertieswidget.h"
#include "editors/qzyvtransformernamevalidator.h"
#include "prompter/qzyvlistboxparameter.h"
#include "prompter/qzyvparameter.h"
#include "widgets/qzyvabstracttrellancallback.h"
#include "widgets/qzyvdefaultsbutton.h"
#include "widgets/qzyvdefaultsbuttonimpl.h"
#include "widgets/qzyvdisclosuregroupbox.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvrichedit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>

namespace {

// The catalogue the name check asks: a fixed set of transformer names.
class PropertiesTestCallback : public QZYVAbstractTrellanCallback
{
public:
    // QStringList::contains compares case-sensitively by default, so transformerExists says yes to
    // "Counter" and no to "counter".
    QStringList names{QStringLiteral("Counter"), QStringLiteral("MyCustom")};
    bool transformerExists(const QString& name) override { return names.contains(name); }
    void clearLog() override { }
    void showLog() override { }
    void logMessage(const QString&, const ui::core::LogLevel&) override { }
    // This and the other overrides around it only satisfy the interface; the name check tests
    // depend on transformerExists alone.
    int serverItemType() override { return 0; }
    QString customTransformerName() override { return QString(); }
};

// Publishes the callback for one test.
struct PropertiesCallbackScope
{
    // Held by value, so the published pointer is valid exactly as long as the scope object.
    // Declare the scope before a panel or dialog that uses it: locals are destroyed in reverse
    // order, so the callback then outlives them.
    PropertiesTestCallback callback;
    PropertiesCallbackScope() { QZYVUtil::gTrellanInfo = &callback; }
    // The pointer goes back to null, not to an earlier value, so two scopes must not be nested:
    // the inner one would leave the outer one without its callback.
    ~PropertiesCallbackScope() { QZYVUtil::gTrellanInfo = nullptr; }
};

// Flattens the table to one string per row, so that a whole model compares with a QStringList and
// a failure prints readable text.
QStringList historyRows(const QStandardItemModel* model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QStandardItem* item = model->item(row, column);
            cells.append(item ? item->text() : QStringLiteral("<none>"));
        }
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace

class TestDocumentProperties : public QObject
{
    Q_OBJECT

private slots:
    // Answers and recorded questions are shared by all tests of the program, so whatever one test
    // leaves over would otherwise be seen by the next.
    void init() { QZYVInteraction::clear(); }

    void historyRoundTrip_data();
    void historyRoundTrip();
    void historyDropsBlankRows();
    void markdownSwitch();
    void presetFormLeavesNameAndHistory();
    void initialFocus();
    void highlightMarksTerms();

    void panelKinds_data();
    void panelKinds();
    void nameCheck_data();
    void nameCheck();
    void versionDefault();
    void renameQuestion();
    void editsSignalDataChanged();
    void categoriesKeepOrder();
    void styleProperty();

    void dialogTitlesAndOk();
    void dialogRegistersDefaultsOnce();
};

// The stored history is one comma-separated line, cut into rows of three cells. The cases cover
// lengths that are not a multiple of three, encoded characters and empty parts.
void TestDocumentProperties::historyRoundTrip_data()
{
    // "history" is the text loaded, "rows" the table it must give in the notation of historyRows,
    // and "written" the text that must come back. The last differs from the first where blank rows
    // are left out.
    QTest::addColumn<QString>("history");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("written");

    // An empty history still gives one row: splitting an empty text leaves one empty part, which
    // fills the first cell, while the other two stay missing. On writing, the row adds nothing.
    QTest::newRow("empty") << QString() << QStringList{QStringLiteral("|<none>|<none>")} << QString();
    QTest::newRow("one row") << QStringLiteral("2024-01-02,ann,first")
                             << QStringList{QStringLiteral("2024-01-02|ann|first")}
                             << QStringLiteral("2024-01-02,ann,first");
    // The first three parts fill row one and "d2" opens row two. Its two missing cells are not
    // written, so the text comes back without trailing commas.
    QTest::newRow("four parts") << QStringLiteral("d1,u1,c1,d2")
                                << QStringList{QStringLiteral("d1|u1|c1"), QStringLiteral("d2|<none>|<none>")}
                                << QStringLiteral("d1,u1,c1,d2");
    // Five parts make a full row and a row of two cells; only the third cell of the second row is
    // missing.
    QTest::newRow("five parts") << QStringLiteral("d1,u1,c1,d2,u2")
                                << QStringList{QStringLiteral("d1|u1|c1"), QStringLiteral("d2|u2|<none>")}
                                << QStringLiteral("d1,u1,c1,d2,u2");
    // A comma separates cells, so one inside a cell has to be stored as <comma>; a blank is stored
    // as <space>. Here three parts give the single row "d,1", "the user", "a,b", and writing
    // encodes them again to the same text.
    QTest::newRow("encoded comma and blanks")
        << QStringLiteral("d<comma>1,the<space>user,a<comma>b")
        << QStringList{QStringLiteral("d,1|the user|a,b")} << QStringLiteral("d<comma>1,the<space>user,a<comma>b");
    // Five empty parts: a blank full row (left out on writing) and a short row of two empty cells.
    QTest::newRow("stray commas") << QStringLiteral(",,,,") << QStringList{QStringLiteral("||"), QStringLiteral("||<none>")}
                                  << QStringLiteral(",");
}

void TestDocumentProperties::historyRoundTrip()
{
    QFETCH(QString, history);
    QFETCH(QStringList, rows);
    QFETCH(QString, written);
    QZYVDocumentPropertiesTabWidget tabs(true);
    // The text is handed over inside a value table under HISTORY, the same key under which
    // values(false) gives it back.
    tabs.setHistory({{QStringLiteral("HISTORY"), history}});
    QCOMPARE(historyRows(tabs.historyModel()), rows);
    QCOMPARE(tabs.history(), written);
    // Reading leaves the table as it was: a second read gives the same value.
    QCOMPARE(tabs.values(false).value(QStringLiteral("HISTORY")), written);
    // The count is taken after both reads, because a blank row is left out of the text only and
    // must stay in the table.
    QCOMPARE(tabs.historyModel()->rowCount(), rows.size());
}

void TestDocumentProperties::historyDropsBlankRows()
{
    QZYVDocumentPropertiesTabWidget tabs(true);
    // Nine parts make three full rows; the middle one consists of three empty parts.
    tabs.setHistory({{QStringLiteral("HISTORY"), QStringLiteral("d1,u1,c1,,,,d3,u3,c3")}});
    QCOMPARE(tabs.historyModel()->rowCount(), 3);
    // The blank row vanishes without leaving commas behind, so loading this text again would give
    // two rows.
    QCOMPARE(tabs.history(), QStringLiteral("d1,u1,c1,d3,u3,c3"));
}

void TestDocumentProperties::markdownSwitch()
{
    QZYVDocumentPropertiesWidget panel(QString(), true, QZYVDocumentPropertiesWidget::Workspace);
    // Lower-case "yes" is not markdown: the rich texts load.
    panel.setData({{QStringLiteral("USE_MARKDOWN"), QStringLiteral("yes")},
                   {QStringLiteral("DESCRIPTION"), QStringLiteral("rich words")},
                   {QStringLiteral("MARKDOWN_DESCRIPTION"), QStringLiteral("*md words*")}});
    // The comparison with "YES" is exact, so another spelling counts as off.
    QVERIFY(!panel.markdownBox()->isChecked());
    // The panel writes its own spelling of the state, not the text it was given: "yes" came in,
    // "NO" goes out.
    QCOMPARE(panel.values(false).value(QStringLiteral("USE_MARKDOWN")), QStringLiteral("NO"));
    QVERIFY(panel.tabs()->descriptionRichEdit()->toPlainText().contains(QStringLiteral("rich words")));

    panel.setData({{QStringLiteral("USE_MARKDOWN"), QStringLiteral("YES")},
                   {QStringLiteral("MARKDOWN_DESCRIPTION"), QStringLiteral("*md words*")}});
    QVERIFY(panel.markdownBox()->isChecked());
    // With markdown on, both forms are handed out: the source under MARKDOWN_DESCRIPTION, with its
    // asterisks, and a text made from it under DESCRIPTION, though the table loaded last had no
    // DESCRIPTION.
    const QHash<QString, QString> read = panel.values(false);
    QCOMPARE(read.value(QStringLiteral("MARKDOWN_DESCRIPTION")), QStringLiteral("*md words*"));
    QVERIFY(read.value(QStringLiteral("DESCRIPTION")).contains(QStringLiteral("md words")));
    QCOMPARE(read.value(QStringLiteral("USE_MARKDOWN")), QStringLiteral("YES"));

    // The tab widget on its own leaves the markdown mode as it was for a rich-text table.
    QZYVDocumentPropertiesTabWidget tabs(true);
    tabs.setValues({{QStringLiteral("USE_MARKDOWN"), QStringLiteral("YES")}}, false);
    // This table has no USE_MARKDOWN key, and for the tab widget a missing key means no change,
    // not "NO".
    tabs.setValues({{QStringLiteral("DESCRIPTION"), QStringLiteral("<b>x</b>")}}, false);
    QVERIFY(tabs.descriptionRichEdit()->useMarkdownEditor());
    // The tab widget takes the switch but does not report it. The key appears in the panel's
    // values, next to the panel's own check box.
    QVERIFY(!tabs.values(false).contains(QStringLiteral("USE_MARKDOWN")));
}

void TestDocumentProperties::presetFormLeavesNameAndHistory()
{
    // Published before the panel, whose kind brings a name validator that asks the callback.
    PropertiesCallbackScope scope;
    QZYVDocumentPropertiesWidget panel(QString(), QZYVDocumentPropertiesWidget::LinkedTransformer, {}, true);
    // Loads the state the preset below must leave alone. setData also fixes the loaded name that
    // the validator keeps.
    panel.setData({{QStringLiteral("TITLE"), QStringLiteral("MyCustom")},
                   {QStringLiteral("HISTORY"), QStringLiteral("d,u,c")},
                   {QStringLiteral("ZYV_LINKED_TRANSFORMER_VERSION"), QStringLiteral("3")},
                   {QStringLiteral("LAST_SAVE_BUILD"), QStringLiteral("26345")}});
    // A preset may carry keys that belong to one document only. With true as the second argument
    // the title, history, version and save build in it are ignored; were they taken over, applying
    // a preset would rename the transformer and replace its history.
    panel.setValues({{QStringLiteral("TITLE"), QStringLiteral("Other")},
                     {QStringLiteral("HISTORY"), QStringLiteral("x,y,z")},
                     {QStringLiteral("ZYV_LINKED_TRANSFORMER_VERSION"), QStringLiteral("9")},
                     {QStringLiteral("LAST_SAVE_BUILD"), QStringLiteral("1")},
                     {QStringLiteral("DESCRIPTION"), QStringLiteral("preset text")}},
                    true);
    QCOMPARE(panel.nameField()->text(), QStringLiteral("MyCustom"));
    QCOMPARE(panel.versionField()->text(), QStringLiteral("3"));
    // The validator's reference name has to stay too: the name check exempts exactly this name
    // from "already in use".
    QCOMPARE(panel.nameValidator()->loadedName(), QStringLiteral("MyCustom"));
    QCOMPARE(panel.tabs()->history(), QStringLiteral("d,u,c"));
    QCOMPARE(panel.tabs()->lastSaveBuildLabel()->text(), QStringLiteral("26345"));

    const QHash<QString, QString> preset = panel.values(true);
    // The keys are compared as a set because a QHash has no fixed order. Title, history, version
    // and save build are absent, which matches what the preset form ignores on loading.
    QCOMPARE(QSet<QString>(preset.keyBegin(), preset.keyEnd()),
             (QSet<QString>{QStringLiteral("DESCRIPTION"), QStringLiteral("MARKDOWN_DESCRIPTION"), QStringLiteral("USAGE"),
                            QStringLiteral("MARKDOWN_USAGE"), QStringLiteral("CATEGORY"), QStringLiteral("USE_MARKDOWN")}));
    QCOMPARE(panel.getCurrentValuesForPresets(), preset);
    QCOMPARE(panel.getContext(), QStringLiteral("__zyv_metadata__"));
    // The full form still holds the values given to setData, so the ignored preset left no trace
    // there either.
    const QHash<QString, QString> full = panel.values(false);
    QCOMPARE(full.value(QStringLiteral("TITLE")), QStringLiteral("MyCustom"));
    QCOMPARE(full.value(QStringLiteral("ZYV_LINKED_TRANSFORMER_VERSION")), QStringLiteral("3"));
    QVERIFY(full.contains(QStringLiteral("HISTORY")));
}

void TestDocumentProperties::initialFocus()
{
    QWidget window;
    // The first argument names the property to open at, and "USAGE" opens the "help" tab. The
    // window is the parent and deletes the panel.
    auto* panel = new QZYVDocumentPropertiesWidget(QStringLiteral("USAGE"), true,
                                                   QZYVDocumentPropertiesWidget::Workspace, &window);
    QCOMPARE(panel->tabs()->currentTabName(), QStringLiteral("help"));
    // Both spellings of the property, rich text and markdown, lead to the same tab, so it stays
    // current.
    panel->tabs()->setInitialFocus(QStringLiteral("MARKDOWN_USAGE"));
    QCOMPARE(panel->tabs()->currentTabName(), QStringLiteral("help"));
    // The save date has no tab of its own name; it belongs to "history".
    panel->tabs()->setInitialFocus(QStringLiteral("LAST_SAVE_DATE"));
    QCOMPARE(panel->tabs()->currentTabName(), QStringLiteral("history"));

    QWidget other;
    // The category list sits outside the tabs, so for this property the keyboard focus is tested
    // and not the tab name.
    auto* category = new QZYVDocumentPropertiesWidget(QStringLiteral("CATEGORY"), QZYVDocumentPropertiesWidget::Workspace,
                                                      {QStringLiteral("A")}, true, &other);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    auto* listbox = qobject_cast<QZYVListboxParameter*>(category->categoryListbox());
    QVERIFY(listbox);
    // A window's focusWidget() is the child that has, or would get, its focus. It does not need
    // the window to be active, so the check does not depend on the desktop giving this window the
    // focus.
    QCOMPARE(other.focusWidget(), listbox->listWidget());
}

void TestDocumentProperties::highlightMarksTerms()
{
    QZYVDocumentPropertiesTabWidget tabs(false);
    tabs.setValues({{QStringLiteral("DESCRIPTION"), QStringLiteral("Roads and rivers")},
                    {QStringLiteral("USAGE"), QStringLiteral("roads only")}},
                   false);
    // QTextCursor::charFormat describes the character before the cursor, so the cursor is put one
    // place after the character asked for.
    auto background = [](QTextEdit* edit, int position) {
        QTextCursor cursor(edit->document());
        cursor.setPosition(position + 1);
        return cursor.charFormat().background().style();
    };
    QTextEdit* description = tabs.descriptionEditor();
    tabs.highlight(); // no terms: nothing marked
    QCOMPARE(background(description, 0), Qt::NoBrush);
    // The search ignores case: "ROADS" marks "Roads" at the start of the text. Position 10 is the
    // "r" of "rivers" (five letters, a blank, three letters, a blank) and must stay unmarked.
    tabs.setHighlight(QStringLiteral("ROADS"));
    QCOMPARE(background(description, 0), Qt::SolidPattern);
    QCOMPARE(background(description, 10), Qt::NoBrush);
    // The usage tab is marked when it becomes current.
    QTextEdit* usage = tabs.usageRichEdit()->editor();
    QCOMPARE(background(usage, 0), Qt::NoBrush);
    // Tab 1 is the usage tab. Its text holds the term in lower case and was loaded before the term
    // was set, yet it gets its mark only on this switch.
    tabs.setCurrentIndex(1);
    QCOMPARE(background(usage, 0), Qt::SolidPattern);
    // The history tab has no rich text to mark; switching to it with terms set must still work.
    tabs.setCurrentIndex(2);
    QCOMPARE(tabs.currentTabName(), QStringLiteral("history"));
}

void TestDocumentProperties::panelKinds_data()
{
    // The number is cast to ComponentType: 0 workspace, 1 linked transformer, 2 embedded
    // transformer, 3 template. A change to the order of that enum changes what these rows test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("rename");
    QTest::addColumn<bool>("nameReadOnly");
    QTest::addColumn<bool>("validator");
    QTest::addColumn<bool>("version");
    QTest::addColumn<QString>("groupTitle");

    QTest::newRow("workspace editable") << 0 << true << false << false << false << false << "Workspace Description";
    QTest::newRow("workspace read-only") << 0 << false << false << true << false << false << "Workspace Description";
    // A linked transformer's name is locked even on an editable panel, and the rename button is
    // the way to unlock it. That is why "rename" and "nameReadOnly" are both true here.
    QTest::newRow("linked editable") << 1 << true << true << true << true << true << "Transformer Description";
    // Without the right to edit there is no rename button, but the validator and the version field
    // still exist.
    QTest::newRow("linked read-only") << 1 << false << false << true << true << true << "Transformer Description";
    // An embedded transformer is checked for its name like a linked one, but the name can be typed
    // at once and there is no version.
    QTest::newRow("embedded") << 2 << true << false << false << true << false << "Transformer Description";
    // A template has no name check, like a workspace, so the nameValidator() of both is null.
    QTest::newRow("template") << 3 << true << false << false << false << false << "Template Description";
}

void TestDocumentProperties::panelKinds()
{
    QFETCH(int, kind);
    QFETCH(bool, editable);
    QFETCH(bool, rename);
    QFETCH(bool, nameReadOnly);
    QFETCH(bool, validator);
    QFETCH(bool, version);
    QFETCH(QString, groupTitle);
    QZYVDocumentPropertiesWidget panel(QString(), editable, QZYVDocumentPropertiesWidget::ComponentType(kind));
    // Parts that a kind lacks are null pointers, not hidden widgets, so callers have to test them
    // before use.
    QCOMPARE(panel.renameButton() != nullptr, rename);
    QCOMPARE(panel.nameField()->isReadOnly(), nameReadOnly);
    QCOMPARE(panel.nameValidator() != nullptr, validator);
    QCOMPARE(panel.versionField() != nullptr, version);
    QCOMPARE(panel.descriptionGroup()->title(), groupTitle);
    QVERIFY(!panel.keywordsModel());
    if (version) {
        // The version is display only. It stays disabled and read-only on the editable linked
        // panel too, where the name can be unlocked.
        QVERIFY(!panel.versionField()->isEnabled());
        QVERIFY(panel.versionField()->isReadOnly());
    }
}

void TestDocumentProperties::nameCheck_data()
{
    // "loaded" is the title given with the data, "typed" what replaces it in the field, and
    // "message" the validator's reason, empty when the name is valid.
    QTest::addColumn<bool>("callback");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");

    // With no catalogue to ask, even the empty name passes, which the next row refuses when the
    // callback is there.
    QTest::newRow("no callback: anything goes") << false << "X" << "" << true << "";
    QTest::newRow("empty") << true << "X" << "" << false << "Required";
    // "main" is refused whatever its case, although the test catalogue does not contain it.
    QTest::newRow("main") << true << "X" << "main" << false << "Invalid name";
    QTest::newRow("MAIN") << true << "X" << "MaIn" << false << "Invalid name";
    QTest::newRow("free name") << true << "X" << "Brand New" << true << "";
    QTest::newRow("taken name") << true << "X" << "Counter" << false << "Name already in use";
    // "MyCustom" is in the catalogue, so it passes only because it is the name the panel was
    // loaded with. "Counter" in the row above is in the catalogue as well, but was not loaded, and
    // fails.
    QTest::newRow("own loaded name") << true << "MyCustom" << "MyCustom" << true << "";
    QTest::newRow("loaded name other case") << true << "MyCustom" << "mycustom" << true << "";
}

void TestDocumentProperties::nameCheck()
{
    QFETCH(bool, callback);
    QFETCH(QString, loaded);
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    // The scope is created only for rows that want it, and the pointer is declared before the
    // panel so that the callback outlives it.
    std::unique_ptr<PropertiesCallbackScope> scope;
    if (callback)
        scope = std::make_unique<PropertiesCallbackScope>();
    QZYVDocumentPropertiesWidget panel(QString(), true, QZYVDocumentPropertiesWidget::EmbeddedTransformer);
    QVERIFY(!panel.nameValidator()->isValid()); // invalid until a name is loaded
    // The order matters: setData stores the loaded name, and only then does the field get the text
    // to be judged against it.
    panel.setData({{QStringLiteral("TITLE"), loaded}});
    panel.nameField()->setText(typed);
    QCOMPARE(panel.nameValidator()->isValid(), valid);
    QCOMPARE(panel.nameValidator()->message(), message);
}

void TestDocumentProperties::versionDefault()
{
    QZYVDocumentPropertiesWidget panel(QString(), false, QZYVDocumentPropertiesWidget::LinkedTransformer);
    // A table without the version key shows "1".
    panel.setData({});
    QCOMPARE(panel.versionField()->text(), QStringLiteral("1"));
    // A key that is present but empty is shown as it is. The default stands in for a missing key
    // only, so the two cases must not be merged.
    panel.setData({{QStringLiteral("ZYV_LINKED_TRANSFORMER_VERSION"), QString()}});
    QCOMPARE(panel.versionField()->text(), QString());
}

void TestDocumentProperties::renameQuestion()
{
    QWidget window;
    // The window is the parent, owns the panel and is shown first, since the last check looks at
    // its focus.
    auto* panel = new QZYVDocumentPropertiesWidget(QString(), true, QZYVDocumentPropertiesWidget::LinkedTransformer,
                                                   &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(panel->renameButton());
    // The question comes up inside click(), so the answer has to be queued before it. "No" leaves
    // the name locked.
    QZYVInteraction::pushAnswer(QStringLiteral("Renaming a custom transformer"), QStringLiteral("No"));
    panel->renameButton()->click();
    QVERIFY(panel->nameField()->isReadOnly());
    QCOMPARE(QZYVInteraction::last().informative, QStringLiteral("Do you wish to continue and rename the transformer?"));
    QZYVInteraction::pushAnswer(QStringLiteral("Renaming a custom transformer"), QStringLiteral("Yes"));
    // The button works again after a refusal; "Yes" unlocks the field and moves the focus there,
    // ready for typing.
    panel->renameButton()->click();
    QVERIFY(!panel->nameField()->isReadOnly());
    QCOMPARE(window.focusWidget(), panel->nameField());
    QVERIFY(QZYVInteraction::unexpected().isEmpty());
}

void TestDocumentProperties::editsSignalDataChanged()
{
    QZYVDocumentPropertiesWidget panel(QString(), QZYVDocumentPropertiesWidget::Workspace,
                                       {QStringLiteral("Alpha"), QStringLiteral("Beta")}, true);
    // Loading comes before the spy is created, so signals sent by the load itself are not counted.
    panel.setData({{QStringLiteral("HISTORY"), QStringLiteral("d,u,c")}});
    QSignalSpy changed(&panel, &QZYVDocumentPropertiesWidget::dataChanged);
    QTest::keyClicks(panel.nameField(), QStringLiteral("W"));
    QCOMPARE(changed.count(), 1);
    panel.markdownBox()->toggle();
    // Switching the markdown mode may send more than one signal, so only a lower limit is tested.
    // The later checks take a new starting count for that reason.
    QVERIFY(changed.count() >= 2);
    const int beforeUsage = int(changed.count());
    panel.tabs()->usageRichEdit()->editor()->insertPlainText(QStringLiteral("help"));
    QVERIFY(changed.count() > beforeUsage);
    const int beforeHistory = int(changed.count());
    // Row 0, column 2 is the cell loaded with "c". One changed cell must give exactly one signal.
    panel.tabs()->historyModel()->item(0, 2)->setText(QStringLiteral("changed"));
    QCOMPARE(changed.count(), beforeHistory + 1);
    // A category-only change counts as an edit too.
    auto* listbox = qobject_cast<QZYVListboxParameter*>(panel.categoryListbox());
    QVERIFY(listbox);
    listbox->listWidget()->item(1)->setCheckState(Qt::Checked);
    // One signal more than after the history edit: the changed cell made one, the ticked category
    // "Beta" the second.
    QCOMPARE(changed.count(), beforeHistory + 2);
    QCOMPARE(panel.values(false).value(QStringLiteral("CATEGORY")), QStringLiteral("Beta"));
}

void TestDocumentProperties::categoriesKeepOrder()
{
    QZYVDocumentPropertiesWidget panel(QString(), QZYVDocumentPropertiesWidget::Workspace,
                                       {QStringLiteral("Zeta"), QStringLiteral("Alpha"), QStringLiteral("Mid")}, true);
    // The accessor returns a more general type; the cast gives null for another kind of widget,
    // which the next line catches before the list is used.
    auto* listbox = qobject_cast<QZYVListboxParameter*>(panel.categoryListbox());
    QVERIFY(listbox);
    QStringList shown;
    for (int row = 0; row < listbox->listWidget()->count(); ++row)
        shown.append(listbox->listWidget()->item(row)->text());
    // The names are given out of alphabetical order on purpose for this check: a sorted list would
    // start with "Alpha".
    QCOMPARE(shown, (QStringList{QStringLiteral("Zeta"), QStringLiteral("Alpha"), QStringLiteral("Mid")}));
    // Ticks the first and third entry. The value read back joins the ticked names with a comma,
    // without "Alpha" between them.
    panel.setData({{QStringLiteral("CATEGORY"), QStringLiteral("Zeta,Mid")}});
    QCOMPARE(panel.values(false).value(QStringLiteral("CATEGORY")), QStringLiteral("Zeta,Mid"));
    // After clear() nothing is ticked, and the value is an empty text.
    panel.clear();
    QCOMPARE(panel.values(false).value(QStringLiteral("CATEGORY")), QString());
}

void TestDocumentProperties::styleProperty()
{
    QZYVDocumentPropertiesWidget panel(QString(), true, QZYVDocumentPropertiesWidget::Workspace);
    const QString before = panel.nameField()->styleSheet();
    // Neither key has a field on a workspace panel: there is no keywords model and no version
    // field. Both calls must pass without a crash and without colouring the name by mistake.
    panel.styleProperty(QStringLiteral("KEYWORDS"), Qt::red);
    panel.styleProperty(QStringLiteral("ZYV_LINKED_TRANSFORMER_VERSION"), Qt::red);
    QCOMPARE(panel.nameField()->styleSheet(), before);
    panel.styleProperty(QStringLiteral("TITLE"), QColor(255, 0, 0));
    // The name field gets its colour through a style sheet, with the colour written as a hex name.
    QCOMPARE(panel.nameField()->styleSheet(), QStringLiteral("QLineEdit { background-color: #ff0000; }"));
    panel.styleProperty(QStringLiteral("MARKDOWN_USAGE"), QColor(0, 255, 0));
    // The text editor is coloured through its palette instead, and the markdown key reaches the
    // same editor as the usage. The inactive group is read, since the panel is never shown here.
    QCOMPARE(panel.tabs()->usageRichEdit()->editor()->palette().brush(QPalette::Inactive, QPalette::Base).color(),
             QColor(0, 255, 0));
}

void TestDocumentProperties::dialogTitlesAndOk()
{
    // Shared by all three dialogs below; it is declared first and therefore destroyed after them.
    PropertiesCallbackScope scope;
    const QHash<QString, QString> categories{{QStringLiteral("a"), QStringLiteral("Alpha")}};
    {
        // Data left at its defaults describes an editable workspace.
        DocumentPropertiesDialogData data;
        QZYVDocumentPropertiesEditorDialog dialog({{QStringLiteral("TITLE"), QStringLiteral("main")}},
                                                  QStringLiteral("TITLE"), categories, data);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Workspace Parameters"));
        // "main" is refused as a transformer name but is fine here: a workspace has no validator,
        // so nothing disables Ok.
        QVERIFY(dialog.okButton()->isEnabled());
        QVERIFY(!dialog.panel()->nameField()->isReadOnly());
    }
    {
        DocumentPropertiesDialogData data;
        data.componentType = QZYVDocumentPropertiesWidget::Template;
        QZYVDocumentPropertiesEditorDialog dialog({}, QString(), categories, data);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Template Parameters"));
        QVERIFY(!dialog.panel()->nameValidator());
    }
    DocumentPropertiesDialogData data;
    data.componentType = QZYVDocumentPropertiesWidget::EmbeddedTransformer;
    QZYVDocumentPropertiesEditorDialog dialog({{QStringLiteral("TITLE"), QStringLiteral("MyCustom")}}, QString(),
                                              categories, data);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Transformer Parameters"));
    // "MyCustom" is in the catalogue but is this dialog's loaded name, so Ok is available from the
    // start.
    QVERIFY(dialog.okButton()->isEnabled());
    // Ok follows the validator on each change of the text: empty and taken names disable it, and
    // the loaded name, put back below, enables it again.
    dialog.panel()->nameField()->setText(QString());
    QVERIFY(!dialog.okButton()->isEnabled());
    QCOMPARE(dialog.panel()->nameValidator()->message(), QStringLiteral("Required"));
    dialog.panel()->nameField()->setText(QStringLiteral("Counter"));
    QVERIFY(!dialog.okButton()->isEnabled());
    QCOMPARE(dialog.panel()->nameValidator()->message(), QStringLiteral("Name already in use"));
    dialog.panel()->nameField()->setText(QStringLiteral("MyCustom"));
    QVERIFY(dialog.okButton()->isEnabled());
    QCOMPARE(dialog.values().value(QStringLiteral("TITLE")), QStringLiteral("MyCustom"));
}

void TestDocumentProperties::dialogRegistersDefaultsOnce()
{
    DocumentPropertiesDialogData data;
    QZYVDocumentPropertiesEditorDialog first({}, QString(), {}, data);
    QVERIFY(first.defaultsButton()->impl()->hasZYVDefaults());
    QCOMPARE(first.defaultsButton()->impl()->zyvDefaults().value(QStringLiteral("USE_MARKDOWN")), QStringLiteral("NO"));
    // A value that differs from the built-in "NO". If the second dialog registered its defaults
    // anew, the marker would be overwritten and show it.
    const QHash<QString, QString> marker{{QStringLiteral("USE_MARKDOWN"), QStringLiteral("YES")}};
    first.defaultsButton()->impl()->setZYVDefaults(marker);
    // A later dialog does not register them again.
    QZYVDocumentPropertiesEditorDialog second({}, QString(), {}, data);
    // Both dialogs see the same defaults, so these are shared state and not kept per dialog. The
    // first dialog's check for "NO" relies on no earlier test having replaced them.
    QCOMPARE(second.defaultsButton()->impl()->zyvDefaults(), marker);
}

// The test class is defined in a source file and has Q_OBJECT, so its moc output is included right
// below; without that, the program would not link.
ZYV_TEST_MAIN(TestDocumentProperties)
#include "tst_documentproperties.moc"
