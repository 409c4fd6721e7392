#include "zyvtest.h"
#include "zyvtestcatalogue.h"
#include "zyvtestscreen.h"

#include "scriptedanswers.h"

#include "compare/tldiffdocselect.h"
#include "parameters/qzyvuserparametermgr.h"
#include "parameters/tldialogeditor.h"
#include "params/defform.h"
#include "params/formbuilder.h"
#include "params/guitype.h"
#include "params/modelform.h"
#include "prompter/qzyvfileparameter.h"
#include "prompter/qzyvguibuildercontroller.h"
#include "prompter/qzyvqueryview.h"
#include "widgets/qzyvdialog.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// Lets the layouts that a change asked for settle, and the growth they ask of the dialog.
void dialogSizesSettle(QWidget& dialog)
{
    for (int pass = 0; pass < 8; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    Q_UNUSED(dialog);
}

// Where `dialog` cannot be read whole, or leaves the screen.
QStringList dialogSizesProblems(const QWidget& dialog, const QString& shown)
{
    QStringList problems;
    for (const QString& part : zyvtest::unreadableParts(dialog))
        problems.append(shown + QStringLiteral(": ") + part);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    if (dialog.width() > screen.width() || dialog.height() > screen.height())
        problems.append(QStringLiteral("%1: %2x%3 on a %4x%5 screen")
                            .arg(shown).arg(dialog.width()).arg(dialog.height()).arg(screen.width()).arg(screen.height()));
    return problems;
}

} // namespace

// Dialogs whose contents change with a choice, on screens of two sizes: the user parameter manager as
// one parameter after another is chosen (each kind shows its own settings), the Compare Files dialog
// empty and with a field's message, and the parameter dialogs of the transformers with the most fields. Each reads whole (no text cut, no command put away behind a tool
// bar's extension, nothing scrolling sideways) within the screen. Each screen size runs in a program of
// its own.
class TestDialogSizes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void init() { QZYVInteraction::clear(); }

    void userParameterManagerReads_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("1600x1000") << 1600 << 1000;
        QTest::newRow("1200x800") << 1200 << 800;
    }
    void userParameterManagerReads()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        if (!zyvtest::runsOnScreen(QSize(width, height), QStringLiteral("dialogsizes")))
            return;
        TLSuperDoc doc;
        GlobalParameterMgr* mgr = doc.mainDocument()->globalParameterManager();
        const QStringList lines{
            QStringLiteral("GUI TEXT ROAD_CLASS Road Class:"),
            QStringLiteral("GUI CHOICE OUTPUT_MODE Summary%Detailed%Summary_and_Detailed Output Mode:"),
            QStringLiteral("GUI FILENAME_MUSTEXIST SOURCE_ROADS CSV_Files(*.csv)|*.csv Source Roads File:"),
            QStringLiteral("GUI DIRNAME OUT_DIR Output Folder:"),
            QStringLiteral("GUI INTEGER LIMIT Maximum Number of Features:"),
            QStringLiteral("GUI CHECKBOX KEEP_TEMP YES%NO Keep Temporary Files:"),
        };
        QStringList names;
        for (const QString& line : lines) {
            TLParameterDef record;
            record.setParameter(ui::param::def::guitype::FormBuilder::parameterFromType(
                ui::param::def::guitype::Type::fromGuiLine(line)));
            names.append(record.parameter().name());
            mgr->addGlobalParameter(mgr, record.parameter().name(), QString(), -1, record, 0, nullptr, QString());
        }
        QCOMPARE(mgr->getParameters(kUserParameter), QList<QString>(names));

        QZYVUserParameterMgr dialog(*mgr, nullptr);
        dialog.setForm(mgr->getQuery(kUserParameter)->definition(), QString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialogSizesSettle(dialog);
        QStringList problems = dialogSizesProblems(dialog, QStringLiteral("nothing chosen"));
        for (const QString& name : std::as_const(names)) {
            dialog.controller()->selectParameter(name);
            dialogSizesSettle(dialog);
            problems += dialogSizesProblems(dialog, name);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    // The Compare Files dialog on both screens: each file field shows a whole path, also once the first
    // one shows its message about a missing file, and the dialog reads whole within the screen.
    void compareFilesReads_data() { userParameterManagerReads_data(); }
    void compareFilesReads()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        if (!zyvtest::runsOnScreen(QSize(width, height), QStringLiteral("dialogsizes")))
            return;
        TLDiffDocSelect dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTemporaryDir dir;
        const QString path = QStringLiteral("/home/ana/projects/roads/cleaning-2024.zqw");
        QStringList problems;
        for (const QString& shown : {QStringLiteral("empty"), QStringLiteral("a missing file")}) {
            if (shown != QLatin1String("empty"))
                dialog.setSelectedDocs(dir.filePath(QStringLiteral("missing.zqw")), QString());
            dialogSizesSettle(dialog);
            problems += dialogSizesProblems(dialog, shown);
            for (const char* name : {"BEFORE", "AFTER"}) {
                auto* field = qobject_cast<QZYVFileParameter*>(dialog.queryView()->parameterNamed(QLatin1String(name)));
                QVERIFY(field);
                const QLineEdit* edit = field->lineEdit();
                if (edit->width() <= edit->fontMetrics().horizontalAdvance(path))
                    problems.append(QStringLiteral("%1: %2 is %3 px wide").arg(shown, QLatin1String(name)).arg(edit->width()));
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    void transformerDialogsRead_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        for (const QSize& screen : {QSize(1600, 1000), QSize(1200, 800)})
            for (const char* type : {"FeatureWriter", "HTTPCaller", "Logger", "AttributeManager", "Clipper"})
                QTest::addRow("%s %dx%d", type, screen.width(), screen.height())
                    << QString::fromLatin1(type) << screen.width() << screen.height();
    }
    void transformerDialogsRead()
    {
        QFETCH(QString, type);
        QFETCH(int, width);
        QFETCH(int, height);
        if (!zyvtest::runsOnScreen(QSize(width, height), QStringLiteral("dialogsizes")))
            return;
        TLSuperDoc doc;
        TLTransformerNode* node = doc.mainDocument()->addTransformer(type, type);
        QVERIFY(node && node->isAvailable());
        QStringList problems;
        bool shown = false;
        paramsfixture::answerDialogWith(QStringLiteral("Parameters"), QStringLiteral("Cancel"), [&](QDialog& dialog) {
            dialog.show();
            shown = QTest::qWaitForWindowExposed(&dialog);
            dialogSizesSettle(dialog);
            problems = dialogSizesProblems(dialog, type);
        });
        TLDialogEditor editor(nullptr);
        QCOMPARE(editor.editTransformerParameters(node, QString(), false), TLEditor::Cancelled);
        QVERIFY(shown);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }
};

ZYV_TEST_MAIN(TestDialogSizes)
#include "tst_dialogsizes.moc"
