/*
 * Builds a small workspace through AssistantFixture, asks a TLResourceRequestCallback for its
 * JSON, GraphViz and summary exports, and checks what comes back. The workspace tests each make
 * their own fixture, add nodes through the document and drain the event loop before the first
 * export. The context switch, selection and stored set change between requests on one callback, so
 * answers have to follow the current state. The two table-driven tests call static functions and
 * need no window.
 */
#include "assistantfixture.h"
#include "zyvtest.h"
#include "zyvtesttransformer.h"

#include "assistant/tlresourcerequestcallback.h"
#include "connections/connectionstorageapi.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlparameterdef.h"

#include <QTest>
#include <QTextDocument>

// What the assistant may see of the workspace: nothing while the workspace's assistant context is off,
// the context set or the selection where it is asked for, and never a password or a connection's secret.
class TestResourceRequestCallback : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Switched off, even the requests that name no objects answer nothing.
    void gatedByTheContextSetting()
    {
        AssistantFixture f;
        QVERIFY(f.ok);
        zyvtest::catalogueTransformer(f.doc(), QStringLiteral("Tester"), QStringLiteral("A"));
        zyvtest::drainEvents();
        TLResourceRequestCallback callback(f.window());
        // These answers must be non-empty first; otherwise the empty ones after the switch would
        // also pass for exports that never return anything.
        QVERIFY(!callback.workspaceAsJsonByResourceType(QStringLiteral("workspace://root")).isEmpty());
        QVERIFY(!callback.workspaceAsGraphViz(false).isEmpty());
        QVERIFY(!callback.workspaceAsSummary(false).summary.toQString().isEmpty());
        // The callback made before the switch is reused, so a setting remembered from its
        // construction would fail the checks below.
        f.setContextEnabled(false);
        QVERIFY(callback.workspaceAsJsonByResourceType(QStringLiteral("workspace://root")).isEmpty());
        QVERIFY(callback.workspaceAsJson(WorkspaceSaveMode(3)).isEmpty());
        QVERIFY(callback.workspaceAsGraphViz(false).isEmpty());
        QVERIFY(callback.workspaceAsSummary(false).summary.toQString().isEmpty());
    }

    void saveModes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("mode");
        QTest::newRow("root") << "workspace://root" << 3;
        QTest::newRow("active tab") << "workspace://active_tab" << 4;
        QTest::newRow("selected") << "workspace://active_tab/selected" << 5;
        QTest::newRow("sub-documents") << "workspace://root/subdocs" << 6;
        QTest::newRow("letter case differs") << "WORKSPACE://ROOT" << 3;
        // An unrecognised type gives the same mode as the root, 3, and not an error value.
        QTest::newRow("unknown") << "workspace://elsewhere" << 3;
    }

    void saveModes()
    {
        QFETCH(QString, type);
        QFETCH(int, mode);
        QCOMPARE(int(TLResourceRequestCallback::saveModeFor(type)), mode);
    }

    // The context's own objects: an empty stored set gives nothing, not the whole canvas; with no stored
    // set, the selection stands in for it.
    void contextObjects()
    {
        AssistantFixture f;
        QVERIFY(f.ok);
        TLTransformerNode* a = zyvtest::catalogueTransformer(f.doc(), QStringLiteral("Tester"), QStringLiteral("Alpha"));
        TLTransformerNode* b = zyvtest::catalogueTransformer(f.doc(), QStringLiteral("Logger"), QStringLiteral("Beta"));
        zyvtest::drainEvents();
        TLResourceRequestCallback callback(f.window());
        const QString selected = QStringLiteral("workspace://active_tab/selected");
        // Two nodes exist, but none is selected and no set is stored, so the answer is empty
        // rather than the whole tab.
        QVERIFY(callback.workspaceAsJsonByResourceType(selected).isEmpty());
        QVERIFY(f.api->selectObjects(f.id(), {a->id()}));
        const QString json = callback.workspaceAsJsonByResourceType(selected);
        QVERIFY(json.contains(QStringLiteral("Alpha")));
        QVERIFY(!json.contains(QStringLiteral("Beta")));

        TLSuperDocView* view = f.window()->superView();
        // Alpha was selected above and is not deselected here, so the empty answers show that a
        // stored set, even an empty one, takes precedence over the selection.
        view->setAIContextObjects(f.canvas(), {});
        QVERIFY(callback.workspaceAsGraphViz(true).isEmpty());
        QVERIFY(callback.workspaceAsSummary(true).nodes.empty());
        view->setAIContextObjects(f.canvas(), {b->id()});
        QVERIFY(callback.workspaceAsGraphViz(true).contains(QStringLiteral("Beta")));
        QVERIFY(!callback.workspaceAsGraphViz(true).contains(QStringLiteral("Alpha")));
    }

    // A password parameter and a named connection's secret stay out of every export.
    void secretsStayOut()
    {
        AssistantFixture f;
        QVERIFY(f.ok);
        TLParameterDef password;
        password.name = QStringLiteral("DB_PASSWORD");
        password.guiType = QStringLiteral("PASSWORD");
        f.doc()->globalParameterManager()->addParameter(password, QStringLiteral("hunter2-secret"));
        ui::param::model::NamedConnection connection;
        connection.name = QStringLiteral("Mail Server");
        connection.type = QStringLiteral("SMTP");
        connection.secrets.insert(QStringLiteral("PASSWORD"), QStringLiteral("smtp-secret-777"));
        QString error;
        QVERIFY2(ui::param::model::ConnectionStorageAPI().saveNamedConnection(connection, &error), qPrintable(error));
        TLTransformerNode* mail = zyvtest::catalogueTransformer(f.doc(), QStringLiteral("Emailer"), QStringLiteral("Notify"));
        // The node refers to the connection by name only; the password sits in the secrets of the
        // connection saved above.
        mail->setParameterValue(QStringLiteral("CONNECTION"), QStringLiteral("Mail Server"));
        zyvtest::drainEvents();
        // Selected so that the request for the selected objects covers the node that uses the
        // connection.
        QVERIFY(f.api->selectObjects(f.id(), {mail->id()}));
        TLResourceRequestCallback callback(f.window());
        QStringList answers;
        for (const QString& type : {QStringLiteral("workspace://root"), QStringLiteral("workspace://active_tab"),
                                    QStringLiteral("workspace://active_tab/selected"), QStringLiteral("workspace://root/subdocs")})
            answers << callback.workspaceAsJsonByResourceType(type);
        answers << callback.workspaceAsGraphViz(false) << callback.workspaceAsSummary(false).summary.toQString();
        QVERIFY(answers.first().contains(QStringLiteral("Notify")));
        for (const QString& answer : std::as_const(answers)) {
            QVERIFY2(!answer.contains(QStringLiteral("hunter2-secret")), qPrintable(answer.left(2000)));
            QVERIFY2(!answer.contains(QStringLiteral("smtp-secret-777")), qPrintable(answer.left(2000)));
        }
    }

    void convertsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("bold with an escaped ampersand") << "<b>Roads &amp; parks</b>";
        QTest::newRow("plain name") << "MajorRoads";
        QTest::newRow("comparison and quotes") << "lanes > 2 \"wide\" 'x'";
        QTest::newRow("raw ampersand") << "Roads & parks";
        QTest::newRow("blanks folded") << "  two  blanks ";
        QTest::newRow("line break") << "first\nsecond";
        QTest::newRow("tab") << "a\tb";
        // QTextDocument::toPlainText turns U+00A0 into an ordinary space, so this text must not
        // come back unchanged.
        QTest::newRow("no-break space") << QString::fromUtf8("a\u00a0b");
        QTest::newRow("non-Latin") << QString::fromUtf8("Stra\u00dfe \u5730\u56f3");
        QTest::newRow("empty") << QString();
    }

    // HTML to plain text, escaped again (bold markup goes, an escaped ampersand stays escaped), the same
    // whether the text takes the short road of plain texts or the whole way.
    void convertsText()
    {
        QFETCH(QString, text);
        QTextDocument document;
        document.setHtml(text);
        // The expected text is what QTextDocument itself makes of the input, so each row checks
        // convertText against Qt's own HTML parsing. In the comparison row, > becomes &gt; and the
        // double quotes become &quot;, while the single quotes stay.
        QCOMPARE(TLResourceRequestCallback::convertText(text), document.toPlainText().toHtmlEscaped());
        // The bold row is also held to a fixed result: parsing drops the tags and gives Roads &
        // parks, then escaping restores the &amp;.
        if (text.startsWith(QLatin1String("<b>")))
            QCOMPARE(TLResourceRequestCallback::convertText(text), QStringLiteral("Roads &amp; parks"));
    }
};

ZYV_TEST_MAIN(TestResourceRequestCallback)
#include "tst_resourcerequestcallback.moc"
