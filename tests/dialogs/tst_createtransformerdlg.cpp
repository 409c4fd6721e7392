/*
 * Drives TLCreateTransformerDlg without a user, through its widgets and through answers queued in
 * QZYVInteraction, and compares what it then reports. QtTest runs init() before each data row, so
 * every row starts with names_ installed as the global that answers name lookups and with the
 * primary preset set removed. Whatever a row needs stored goes into a DefaultManager store before
 * the dialog is built, because the checks that follow construction already expect it to be
 * applied. presets() reads one dialog twice, before and after exec(), so its later checks depend
 * on what the queued handler changed.
 */
#include "zyvtest.h"

#include "dialogs/tlcreatetransformerdlg.h"
#include "editors/qzyvdocumentpropertieswidget.h"
#include "params/defaultmanager.h"
#include "prompter/qzyvlistboxparameter.h"
#include "widgets/qzyvabstracttrellancallback.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvinteraction.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The editor's answer to "is this name taken", with a fixed set of names.
class TakenNames : public QZYVAbstractTrellanCallback
{
public:
    // Lookup in a QSet is exact, so letter case counts: with "Cleaner" taken, "cleaner" would
    // still be free.
    QSet<QString> taken;
    bool transformerExists(const QString& name) override { return taken.contains(name); }
    void clearLog() override { }
    void showLog() override { }
    void logMessage(const QString&, const ui::core::LogLevel&) override { }
    int serverItemType() override { return 0; }
    QString customTransformerName() override { return QString(); }
};

} // namespace

// "Create Custom Transformer": the proposed name (free, checked like a typed one), the attribute-reference
// choice and its presets, and what the caller reads back.
class TestCreateTransformerDlg : public QObject
{
    Q_OBJECT

    TakenNames names_;

private slots:
    void init()
    {
        QZYVInteraction::clear();
        // "Cleaner" and "Cleaner_2" make the proposal step past two names; "Buffer" is the taken
        // name that proposedName() types by hand.
        names_.taken = {"Cleaner", "Cleaner_2", "Buffer"};
        // The global only borrows a member of this test object. It has to be set before a dialog
        // is built, since the proposed name is compared right after construction.
        QZYVUtil::gTrellanInfo = &names_;
        // The store uses the same key that presets() expects from getContext(), so this removes
        // the very set a dialog would read.
        ui::param::model::DefaultManager store(QStringLiteral("CreateTransformer"));
        store.removeDefaultSet(store.primaryDefaultSetId());
    }
    void cleanup() { QZYVUtil::gTrellanInfo = nullptr; }

    void proposedName_data()
    {
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("okEnabled");
        QTest::newRow("free") << "Roads" << "Roads" << true;
        QTest::newRow("taken twice") << "Cleaner" << "Cleaner_3" << true;
        // An empty proposal stays empty instead of gaining a number, and OK waits for a name.
        QTest::newRow("none") << "" << "" << false;
    }
    void proposedName()
    {
        QFETCH(QString, proposed);
        QFETCH(QString, shown);
        QFETCH(bool, okEnabled);
        TLCreateTransformerDlg dialog({{"k1", "Geometry"}}, proposed, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Create Custom Transformer"));
        QCOMPARE(dialog.properties()->nameField()->text(), shown);
        QCOMPARE(dialog.okButton()->isEnabled(), okEnabled);
        // Typed names are checked the same way.
        dialog.properties()->nameField()->setText(QStringLiteral("Buffer"));
        QVERIFY(!dialog.okButton()->isEnabled());
        // "MAIN" is not in names_.taken, so its refusal cannot come from transformerExists(); it
        // is a name refused for its own sake.
        dialog.properties()->nameField()->setText(QStringLiteral("MAIN"));
        QVERIFY(!dialog.okButton()->isEnabled());
        dialog.properties()->nameField()->setText(QStringLiteral("Mine"));
        QVERIFY(dialog.okButton()->isEnabled());
    }

    // The categories are offered alphabetically, letter case aside, whatever order the table holds them
    // in (a hash: none that stays from one session to the next).
    void categoriesInAlphabeticalOrder()
    {
        // Lower-case initials are mixed in on purpose: a plain character comparison would put
        // "attributes" and "databases" after "Workflows". "Geocoding" and "Geometry" differ only
        // from the fourth letter on.
        const QStringList names{"Web",     "attributes", "Geometry",  "Rasters", "Calculators", "Filters",
                                "Strings", "Loops",      "databases", "Geocoding", "Lists",     "Workflows"};
        QHash<QString, QString> table;
        for (qsizetype i = 0; i < names.size(); ++i)
            table.insert(QStringLiteral("k%1").arg(i), names.at(i));
        TLCreateTransformerDlg dialog(table, QStringLiteral("Roads"), nullptr);
        // qobject_cast gives null if the category control is of another class, and QVERIFY then
        // leaves the test before the pointer is used.
        auto* listbox = qobject_cast<QZYVListboxParameter*>(dialog.properties()->categoryListbox());
        QVERIFY(listbox);
        QStringList shown;
        for (int row = 0; row < listbox->listWidget()->count(); ++row)
            shown.append(listbox->listWidget()->item(row)->text());
        QCOMPARE(shown, (QStringList{"attributes", "Calculators", "databases", "Filters", "Geocoding", "Geometry",
                                     "Lists", "Loops", "Rasters", "Strings", "Web", "Workflows"}));
    }

    // Presets: none, "1", "x", "5"; the choice decides autoPublishAttributeReferences; a preset never
    // changes the name.
    void presets_data()
    {
        QTest::addColumn<QString>("preset"); // empty: no preset stored
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("autoPublish");
        QTest::newRow("none") << "" << 0 << true;
        QTest::newRow("fix manually") << "1" << 1 << false;
        // Text that is no number, and a number without an entry, both end at index 0, just as if
        // nothing were stored.
        QTest::newRow("not a number") << "x" << 0 << true;
        QTest::newRow("out of range") << "5" << 0 << true;
    }
    void presets()
    {
        QFETCH(QString, preset);
        QFETCH(int, index);
        QFETCH(bool, autoPublish);
        if (!preset.isEmpty()) {
            ui::param::model::DefaultManager store(QStringLiteral("CreateTransformer"));
            // CATEGORY is stored along with the index so that the last checks can show the rest of
            // a preset is used even when AttrResolution is not usable.
            store.updateDefaultSetValues(store.primaryDefaultSetId(),
                                         {{QStringLiteral("AttrResolution"), preset},
                                          {QStringLiteral("CATEGORY"), QStringLiteral("Geometry")}});
        }
        TLCreateTransformerDlg dialog({{"k1", "Geometry"}, {"k2", "Roads"}}, QStringLiteral("Roads"), nullptr);
        QCOMPARE(dialog.resolveBox()->currentIndex(), index);
        QCOMPARE(dialog.autoPublishAttributeReferences(), autoPublish);
        QCOMPARE(dialog.properties()->nameField()->text(), QStringLiteral("Roads"));
        const QHash<QString, QString> presetValues = dialog.getCurrentValuesForPresets();
        // The index in use is given back, not the stored text: for "x" and "5" this is "0".
        QCOMPARE(presetValues.value(QStringLiteral("AttrResolution")), QString::number(index));
        QVERIFY(!presetValues.contains(QStringLiteral("TITLE")));
        QCOMPARE(dialog.getContext(), QStringLiteral("CreateTransformer"));

        // What the caller reads after OK.
        QZYVScriptedAnswer reply;
        reply.match = QStringLiteral("Create Custom Transformer");
        reply.answer = QStringLiteral("Ok");
        // The handler receives a plain QDialog, and static_cast checks nothing. It holds because
        // the dialog run with this reply is the one passed to exec() below.
        reply.handler = [](QDialog& d) {
            auto& create = static_cast<TLCreateTransformerDlg&>(d);
            create.resolveBox()->setCurrentIndex(1);
            create.properties()->nameField()->setText(QStringLiteral("RoadTools"));
            return QString();
        };
        QZYVInteraction::pushAnswer(reply);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        const QHash<QString, QString> values = dialog.properties()->values(false);
        QCOMPARE(values.value(QStringLiteral("TITLE")), QStringLiteral("RoadTools"));
        // "Geometry" is expected for "1", "x" and "5" alike; without a preset the value is empty,
        // although two categories are offered.
        QCOMPARE(values.value(QStringLiteral("CATEGORY")), preset.isEmpty() ? QString() : QStringLiteral("Geometry"));
        // The handler chose index 1, so this is false even in rows that began with true.
        QVERIFY(!dialog.autoPublishAttributeReferences());
    }
};

// The .moc include below brings in the meta-object code for the Q_OBJECT class, which is declared
// in this .cpp and not in a header; without it the test would not link.
ZYV_TEST_MAIN(TestCreateTransformerDlg)
#include "tst_createtransformerdlg.moc"
