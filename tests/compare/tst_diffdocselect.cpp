// The compare file-selection dialog: the rule that keeps both files' extensions equal (letter case
// ignored, a closing quote left out), the recent files each field offers (matched case-sensitively
// against "*.zqx" and "*.zqw"), each field's combined check and the status of its refusal, OK only for two existing files of one kind, and the swap button.
#include "zyvtest.h"

#include "app/tlapp.h"
#include "compare/tldiffdocselect.h"
#include "compare/validatematchingextensionsfunc.h"
#include "prompter/qzyvfileparameter.h"
#include "prompter/qzyvqueryview.h"
#include "widgets/qzyvrecentfilemanager.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace {

QZYVFileParameter* dsField(const TLDiffDocSelect& dialog, const QString& name)
{
    return qobject_cast<QZYVFileParameter*>(dialog.queryView()->parameterNamed(name));
}

QPushButton* dsOk(const TLDiffDocSelect& dialog)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    return buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
}

QString dsTouch(const QTemporaryDir& dir, const QString& name)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("ZQW0001\n");
    return file.fileName();
}

} // namespace

class TestDiffDocSelect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matchingExtensions_data();
    void matchingExtensions();
    void fieldCheck_data();
    void fieldCheck();
    void recentChoices_data();
    void recentChoices();
    void fieldsOfferTheRecentFiles();
    void fieldsOfferingRecentFilesReadWhole();
    void okOnlyForTwoFilesOfOneKind_data();
    void okOnlyForTwoFilesOfOneKind();
    void fieldsShowAWholePath();
    void swap();
};

void TestDiffDocSelect::matchingExtensions_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("others"); // the held fields' texts
    QTest::addColumn<bool>("valid");

    QTest::newRow("same extension") << "/a/left.zqw" << QStringList{"/b/right.zqw"} << true;
    QTest::newRow("letter case ignored") << "/a/LEFT.ZQW" << QStringList{"/b/right.zqw"} << true;
    QTest::newRow("other extension") << "/a/left.zqw" << QStringList{"/b/right.zqx"} << false;
    QTest::newRow("value without extension") << "/a/left" << QStringList{"/b/right.zqx"} << true;
    QTest::newRow("empty value") << "" << QStringList{"/b/right.zqx"} << true;
    QTest::newRow("other field empty") << "/a/left.zqw" << QStringList{""} << true;
    QTest::newRow("no other field") << "/a/left.zqw" << QStringList{} << true;
    QTest::newRow("closing double quote") << "\"/a/left.zqw\"" << QStringList{"/b/right.zqw"} << true;
    QTest::newRow("closing single quote, other kind") << "'/a/left.zqw'" << QStringList{"/b/right.zqx"} << false;
    QTest::newRow("quote on the other field") << "/a/left.zqx" << QStringList{"\"/b/right.ZQX\""} << true;
    QTest::newRow("one of two agrees") << "/a/left.zqw" << QStringList{"/b/right.zqx", "/c/base.zqw"} << true;
    QTest::newRow("one empty, one differs") << "/a/left.zqw" << QStringList{"", "/c/base.zqx"} << false;
    QTest::newRow("both empty") << "/a/left.zqw" << QStringList{"", ""} << true;
}

void TestDiffDocSelect::matchingExtensions()
{
    QFETCH(QString, value);
    QFETCH(QStringList, others);
    QFETCH(bool, valid);
    std::vector<std::unique_ptr<QLineEdit>> edits;
    QList<QLineEdit*> held;
    for (const QString& text : others) {
        edits.push_back(std::make_unique<QLineEdit>(text));
        held.append(edits.back().get());
    }
    const ValidateMatchingExtensionsFunc rule(held);
    QCOMPARE(rule.status(), 0);
    QString message;
    QCOMPARE(rule(value, message), valid);
    QCOMPARE(message, valid ? QString() : QStringLiteral("Files must have the same extension"));
    QCOMPARE(rule.status(), valid ? 1 : ValidateMatchingExtensionsFunc::kMismatchStatus);
    QCOMPARE(ValidateMatchingExtensionsFunc::kMismatchStatus, 15);
}

void TestDiffDocSelect::fieldCheck_data()
{
    QTest::addColumn<QString>("value"); // file names in a temporary folder; "missing..." not written
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("status"); // 1 valid; else the status of the first check that refused
    QTest::addColumn<bool>("mismatch"); // the extension rule refused too

    QTest::newRow("same kind") << "a.zqw" << "b.zqw" << 1 << false;
    QTest::newRow("same kind, letter case differs") << "a.ZQX" << "b.zqx" << 1 << false;
    QTest::newRow("other kind: the extension rule") << "a.zqw" << "b.zqx" << 15 << true;
    QTest::newRow("missing file: the file check first") << "missing.zqw" << "b.zqx" << 2 << true;
    QTest::newRow("not a workspace") << "a.txt" << "b.txt" << 2 << false;
    QTest::newRow("other field empty") << "a.zqw" << "" << 1 << false;
}

// Each field's check: an existing workspace or custom transformer, and the other field's extension.
void TestDiffDocSelect::fieldCheck()
{
    QFETCH(QString, value);
    QFETCH(QString, other);
    QFETCH(int, status);
    QFETCH(bool, mismatch);
    QTemporaryDir dir;
    const auto path = [&dir](const QString& name) {
        if (name.isEmpty() || name.startsWith(QLatin1String("missing")))
            return name.isEmpty() ? QString() : dir.filePath(name);
        return dsTouch(dir, name);
    };
    QLineEdit otherField(path(other));
    const auto check = TLDiffDocSelect::fileExtValidation(&otherField);
    QString message;
    QCOMPARE((*check)(path(value), message), status == 1);
    QCOMPARE(check->status(), status);
    QCOMPARE(message.contains(QLatin1String("Files must have the same extension")), mismatch);
}

void TestDiffDocSelect::recentChoices_data()
{
    QTest::addColumn<QStringList>("recent");
    QTest::addColumn<QStringList>("patterns");
    QTest::addColumn<QStringList>("choices");

    const QStringList both{"*.zqx", "*.zqw"};
    QTest::newRow("workspaces and custom transformers, in list order")
        << QStringList{"/w/b.zqx", "/w/a.zqw"} << both << QStringList{"/w/b.zqx", "/w/a.zqw"};
    QTest::newRow("other suffixes left out")
        << QStringList{"/w/a.txt", "/w/b.zqw", "/w/c", "/w/d.zqwt"} << both << QStringList{"/w/b.zqw"};
    QTest::newRow("letter case of the suffix matters")
        << QStringList{"/w/A.ZQW", "/w/b.Zqx", "/w/c.zqw"} << both << QStringList{"/w/c.zqw"};
    QTest::newRow("one pattern (a header's field)")
        << QStringList{"/w/a.zqx", "/w/b.zqw"} << QStringList{"*.zqw"} << QStringList{"/w/b.zqw"};
    QTest::newRow("no recent files") << QStringList{} << both << QStringList{};
}

void TestDiffDocSelect::recentChoices()
{
    QFETCH(QStringList, recent);
    QFETCH(QStringList, patterns);
    QFETCH(QStringList, choices);
    QCOMPARE(TLDiffDocSelect::recentChoices(recent, patterns), choices);
}

// Both fields offer the application's recent workspaces and custom transformers, most recent first;
// picking one sets the field.
void TestDiffDocSelect::fieldsOfferTheRecentFiles()
{
    QTemporaryDir dir;
    TLApp app;
    QZYVRecentFileManager* recent = app.recentFileManager();
    recent->clear();
    const QString older = dsTouch(dir, QStringLiteral("older.zqw"));
    const QString custom = dsTouch(dir, QStringLiteral("custom.zqx"));
    const QString capitals = dsTouch(dir, QStringLiteral("CAPITALS.ZQW"));
    const QString text = dsTouch(dir, QStringLiteral("notes.txt"));
    for (const QString& path : {older, custom, capitals, text})
        recent->addRecentFile(path);

    TLDiffDocSelect dialog;
    for (const QString& name : {QStringLiteral("BEFORE"), QStringLiteral("AFTER")}) {
        QZYVFileParameter* field = dsField(dialog, name);
        QVERIFY(field);
        QComboBox* box = field->choiceBox();
        QVERIFY2(box, qPrintable(name));
        QStringList offered;
        for (int i = 0; i < box->count(); ++i)
            offered.append(box->itemData(i).toString());
        QCOMPARE(offered, (QStringList{custom, older}));
        // Nothing is chosen until the user picks.
        QCOMPARE(field->lineEdit()->text(), QString());
    }
    QCOMPARE(dsField(dialog, QStringLiteral("BEFORE"))->fileFilter(), QStringLiteral("ZYV Trellan Files (*.zqx *.zqw)"));

    QComboBox* left = dsField(dialog, QStringLiteral("BEFORE"))->choiceBox();
    Q_EMIT left->activated(1);
    QString leftPath;
    QString rightPath;
    dialog.selectedDocs(leftPath, rightPath);
    QCOMPARE(leftPath, older);
    QCOMPARE(rightPath, QString());
    QVERIFY(dialog.swapButton()->isEnabled());
}

// A field that offers recent files is a drop-down around its line edit: it still shows a whole path, as
// a field without them does.
void TestDiffDocSelect::fieldsOfferingRecentFilesReadWhole()
{
    QTemporaryDir dir;
    TLApp app;
    QZYVRecentFileManager* recent = app.recentFileManager();
    recent->clear();
    recent->addRecentFile(dsTouch(dir, QStringLiteral("roads.zqw")));
    TLDiffDocSelect dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (const QString& name : {QStringLiteral("BEFORE"), QStringLiteral("AFTER")}) {
        QZYVFileParameter* field = dsField(dialog, name);
        QVERIFY(field && field->choiceBox());
        const QLineEdit* edit = field->lineEdit();
        const int path = edit->fontMetrics().horizontalAdvance(QStringLiteral("/home/ana/projects/roads/cleaning-2024.zqw"));
        // What shows of the edit, inside the drop-down.
        const int shown = edit->visibleRegion().boundingRect().width();
        QVERIFY2(shown > path, qPrintable(QStringLiteral("%1: %2 px").arg(name).arg(shown)));
    }
}

void TestDiffDocSelect::okOnlyForTwoFilesOfOneKind_data()
{
    QTest::addColumn<QString>("left"); // file names in a temporary folder; "-" missing
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("problem"); // a part of the problem shown

    QTest::newRow("two workspaces") << "a.zqw" << "b.zqw" << true << "";
    QTest::newRow("letter case of the extensions differs") << "a.ZQW" << "b.zqw" << true << "";
    QTest::newRow("two custom transformers") << "a.zqx" << "b.zqx" << true << "";
    QTest::newRow("different kinds") << "a.zqw" << "b.zqx" << false << "Files must have the same extension";
    QTest::newRow("missing file") << "a.zqw" << "-" << false << "does not exist";
    QTest::newRow("not a workspace") << "a.txt" << "b.txt" << false << "Editable (left): the file must be a workspace";
    QTest::newRow("right one not a workspace") << "a.zqw" << "b.txt" << false << "Read-only (right): the file must be";
    QTest::newRow("one field empty") << "a.zqw" << "" << false << "Read-only (right): choose a workspace";
}

void TestDiffDocSelect::okOnlyForTwoFilesOfOneKind()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(bool, ok);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const auto path = [&dir](const QString& name) {
        if (name.isEmpty())
            return QString();
        if (name == QLatin1String("-"))
            return dir.filePath(QStringLiteral("missing.zqw"));
        return dsTouch(dir, name);
    };
    TLDiffDocSelect dialog;
    dialog.setSelectedDocs(path(left), path(right));
    QCOMPARE(dsOk(dialog)->isEnabled(), ok);
    QCOMPARE(dialog.problem().isEmpty(), ok);
    QVERIFY2(dialog.problem().contains(problem), qPrintable(dialog.problem()));
    // Fields are named by their prompts, never by the form's internal names.
    QVERIFY2(!dialog.problem().contains(QLatin1String("BEFORE")) && !dialog.problem().contains(QLatin1String("AFTER")),
             qPrintable(dialog.problem()));
    // What shows under the fields: the problem, unless a field shows it itself (a missing file) or
    // it is only that a field is not filled in yet.
    auto* shown = dialog.findChild<QLabel*>(QStringLiteral("ProblemLabel"));
    QVERIFY(shown);
    QCOMPARE(shown->text(), right.isEmpty() || right == QLatin1String("-") ? QString() : dialog.problem());
    if (problem.startsWith(QLatin1String("Files must")))
        QCOMPARE(dialog.fieldCheck(QStringLiteral("BEFORE"))->status(), ValidateMatchingExtensionsFunc::kMismatchStatus);
}

// The file fields are wide enough for a whole path to read, on a large screen and on a small one.
void TestDiffDocSelect::fieldsShowAWholePath()
{
    TLDiffDocSelect dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QString path = QStringLiteral("/home/ana/projects/roads/cleaning-2024.zqw");
    for (const char* name : {"BEFORE", "AFTER"}) {
        QZYVFileParameter* field = dsField(dialog, QLatin1String(name));
        QLineEdit* edit = field->lineEdit();
        QVERIFY2(edit->width() > edit->fontMetrics().horizontalAdvance(path), name);
        // The field and its browse button show whole: nothing of them is cut off.
        QCOMPARE(edit->visibleRegion(), QRegion(edit->rect()));
        auto* browse = field->findChild<QToolButton*>(QStringLiteral("browse"));
        QVERIFY(browse);
        QCOMPARE(browse->visibleRegion(), QRegion(browse->rect()));
    }
    QVERIFY(dialog.width() < 1200);

    // A field's message makes the dialog taller: the message and the field below it both show whole.
    QTemporaryDir dir;
    dialog.setSelectedDocs(dir.filePath(QStringLiteral("missing.zqw")), QString());
    auto* message = dsField(dialog, QStringLiteral("BEFORE"))->findChild<QLabel*>(QStringLiteral("parameterMessage"));
    QVERIFY(message);
    QTRY_VERIFY(message->isVisible() && message->visibleRegion() == QRegion(message->rect()));
    QLineEdit* below = dsField(dialog, QStringLiteral("AFTER"))->lineEdit();
    QTRY_COMPARE(below->visibleRegion(), QRegion(below->rect()));
    auto* scroll = dialog.queryView()->findChild<QScrollArea*>(QStringLiteral("queryScroll"));
    QVERIFY(scroll);
    // The form is given all the height its rows ask for: nothing in it is squeezed or scrolled away.
    QTRY_VERIFY(scroll->widget()->height() >= scroll->widget()->sizeHint().height());
    QTRY_VERIFY(!scroll->verticalScrollBar()->isVisible());
}

void TestDiffDocSelect::swap()
{
    TLDiffDocSelect dialog;
    QToolButton* button = dialog.swapButton();
    QCOMPARE(button->objectName(), QStringLiteral("Swap"));
    QCOMPARE(button->toolTip(), QStringLiteral("Swap Files"));
    QVERIFY(!button->isEnabled());

    // Text in either field enables it; clearing both disables it again.
    QLineEdit* right = dsField(dialog, QStringLiteral("AFTER"))->lineEdit();
    right->setText(QStringLiteral("/w/right.zqw"));
    QVERIFY(button->isEnabled());

    // With one field empty, the path moves to the other field.
    button->click();
    QString leftPath;
    QString rightPath;
    dialog.selectedDocs(leftPath, rightPath);
    QCOMPARE(leftPath, QStringLiteral("/w/right.zqw"));
    QCOMPARE(rightPath, QString());
    QVERIFY(button->isEnabled());

    dialog.setSelectedDocs(QStringLiteral("/w/a.zqx"), QStringLiteral("/w/b.zqx"));
    button->click();
    dialog.selectedDocs(leftPath, rightPath);
    QCOMPARE(leftPath, QStringLiteral("/w/b.zqx"));
    QCOMPARE(rightPath, QStringLiteral("/w/a.zqx"));

    dialog.setSelectedDocs(QString(), QString());
    QVERIFY(!button->isEnabled());
}

ZYV_TEST_MAIN(TestDiffDocSelect)
#include "tst_diffdocselect.moc"
