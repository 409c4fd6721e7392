#include "zyvtest.h"

#include "app/tlparametermimetypes.h"
#include "document/clipboardmgr.h"
#include "operations/pasteoperation.h"
#include "params/userparametermime.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

namespace {

// A document with two transformers, an annotation, a bookmark around the first transformer, and a
// password user parameter that the second transformer's value uses.
struct ClipboardDoc
{
    ClipboardDoc()
    {
        TLMainDoc* main = sd.mainDocument();
        GlobalParameterMgr* mgr = main->globalParameterManager();
        TLParameterDef def;
        def.name = QStringLiteral("SECRET");
        def.guiType = QStringLiteral("PASSWORD");
        mgr->addGlobalParameter(mgr, def.name, QString(), -1, def, 0, nullptr, QStringLiteral("hunter2"));
        first = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("First"), QPointF(0, 0));
        second = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Second"), QPointF(300, 0));
        second->setParameterValue(QStringLiteral("PASS"), QStringLiteral("hunter2"));
        TLParameterDef pass;
        pass.name = QStringLiteral("PASS");
        pass.guiType = QStringLiteral("PASSWORD");
        second->setParameterDefinition(pass);
        note = main->addAnnotation(QStringLiteral("<b>Read</b> me"));
        bookmark = main->addBookmark(QStringLiteral("Box"), QRectF(-10, 10, 100, 100));
        bookmark->addToContents({first->id()});
    }
    TLSuperDoc sd;
    TLTransformerNode* first = nullptr;
    TLTransformerNode* second = nullptr;
    TLAnnotationNode* note = nullptr;
    TLBookmarkNode* bookmark = nullptr;
};

QMimeData* clipboardMime(const QStringList& formats, const QByteArray& xml)
{
    auto* mime = new QMimeData;
    for (const QString& f : formats) {
        if (f == ui::param::model::userparametermime::kTLPublishedParameterMimeData) {
            ui::param::model::userparametermime::ParameterMimeData record;
            record.name = QStringLiteral("FROM_CLIPBOARD");
            record.value = QStringLiteral("v");
            ui::param::model::userparametermime::toMimeData({record}, mime);
        } else if (f == QLatin1String("text/plain")) {
            mime->setText(QString::fromUtf8(xml));
        } else {
            mime->setData(f, f.contains(QLatin1String("Header")) || f.contains(QLatin1String("header")) ? QByteArray() : xml);
        }
    }
    return mime;
}

} // namespace

class TestClipboardMgr : public QObject
{
    Q_OBJECT

private slots:
    void init() { QZYVInteraction::clearRecords(); }
    void copySet_data();
    void copySet();
    void plainText_data();
    void plainText();
    void clipboardKinds_data();
    void clipboardKinds();
    void copyPasteLeavesTheClipboardAlone();
    void parameterCopyAndPaste();
};

void TestClipboardMgr::copySet_data()
{
    QTest::addColumn<bool>("collapsed");
    QTest::addColumn<int>("expected");
    QTest::newRow("collapsed bookmark copies its members") << true << 2;
    QTest::newRow("expanded bookmark copies only itself") << false << 1;
}

void TestClipboardMgr::copySet()
{
    QFETCH(bool, collapsed);
    QFETCH(int, expected);
    ClipboardDoc d;
    d.bookmark->setCollapsed(collapsed);
    const QSet<TLObject*> set =
        ClipboardMgr::expandedCopySet(d.sd.mainDocument(), {d.bookmark->id(), 999999999ull, d.bookmark->id()});
    QCOMPARE(int(set.size()), expected);
    QVERIFY(set.contains(d.bookmark));
    QCOMPARE(set.contains(d.first), collapsed);
}

void TestClipboardMgr::plainText_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("contains");
    QTest::addColumn<QString>("lacks");
    QTest::newRow("one annotation: its plain text") << "note" << "Read me" << "<b>";
    QTest::newRow("annotation and another object: the legacy form") << "note+first" << "TRANSFORMER AttributeManager First" << "<b>";
    QTest::newRow("password values are masked") << "second" << "PASSWORD_MASK" << "hunter2";
}

void TestClipboardMgr::plainText()
{
    QFETCH(QString, what);
    QFETCH(QString, contains);
    QFETCH(QString, lacks);
    ClipboardDoc d;
    QList<unsigned long long> ids;
    if (what.contains(QLatin1String("note")))
        ids.append(d.note->id());
    if (what.contains(QLatin1String("first")))
        ids.append(d.first->id());
    if (what == QLatin1String("second"))
        ids.append(d.second->id());
    std::unique_ptr<QMimeData> mime(ClipboardMgr::getMimeData(d.sd.mainDocument(), ids, {}, false));
    QVERIFY(mime->hasFormat(kWorkspaceMimeData));
    QVERIFY(mime->hasFormat(kTLHeaderMimeData));
    const QString text = mime->text();
    if (contains == QLatin1String("PASSWORD_MASK"))
        QVERIFY2(text.contains(QStringLiteral("PARAMETER PASS ********")), qPrintable(text));
    else
        QVERIFY2(text.contains(contains), qPrintable(text));
    QVERIFY2(!text.contains(lacks), qPrintable(text));
    // The workspace clip keeps the value, as the file does.
    if (what == QLatin1String("second"))
        QVERIFY(mime->data(kWorkspaceMimeData).contains("hunter2"));
}

// What each clipboard content makes of hasData, dataType and paste.
void TestClipboardMgr::clipboardKinds_data()
{
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QString>("body"); // "clip": a real clip; otherwise the bytes given
    QTest::addColumn<bool>("hasData");
    QTest::addColumn<int>("dataType");
    QTest::addColumn<QString>("undoText"); // empty: no undo entry
    QTest::addColumn<bool>("error");
    const QString params = ui::param::model::userparametermime::kTLPublishedParameterMimeData;
    const QString paste = QStringLiteral("Paste Objects from Clipboard");
    QTest::newRow("workspace clip") << QStringList{kWorkspaceMimeData, kTLHeaderMimeData} << "clip" << true << 1
                                    << paste << false;
    QTest::newRow("older formats only") << QStringList{kClipboardTrellanXmlString, kClipboardTrellanHeaderString}
                                        << "clip" << true << 1 << paste << false;
    QTest::newRow("parameters only") << QStringList{params} << "" << true << 4
                                     << "Paste User Parameters from clipboard" << false;
    QTest::newRow("workspace wins over parameters") << QStringList{params, kWorkspaceMimeData} << "clip" << true << 1
                                                    << paste << false;
    QTest::newRow("plain text only: nothing") << QStringList{"text/plain"} << "hello" << false << 0 << "" << false;
    QTest::newRow("truncated clip: error, nothing changed")
        << QStringList{kWorkspaceMimeData} << "truncated" << true << 1 << "" << true;
    QTest::newRow("JSON in the XML format: error") << QStringList{kWorkspaceMimeData} << "[{\"element\": 1}]" << true
                                                   << 1 << "" << true;
    QTest::newRow("huge id: error") << QStringList{kWorkspaceMimeData} << "hugeid" << true << 1 << "" << true;
    QTest::newRow("empty workspace data: nothing") << QStringList{kWorkspaceMimeData} << "" << true << 1 << "" << false;
}

void TestClipboardMgr::clipboardKinds()
{
    QFETCH(QStringList, formats);
    QFETCH(QString, body);
    QFETCH(bool, hasData);
    QFETCH(int, dataType);
    QFETCH(QString, undoText);
    QFETCH(bool, error);
    ClipboardDoc source;
    QByteArray clip;
    {
        std::unique_ptr<QMimeData> mime(
            ClipboardMgr::getMimeData(source.sd.mainDocument(), {source.first->id()}, {}, false));
        clip = mime->data(kWorkspaceMimeData);
    }
    QByteArray bytes = body.toUtf8();
    if (body == QLatin1String("clip"))
        bytes = clip;
    else if (body == QLatin1String("truncated"))
        bytes = clip.left(clip.size() * 2 / 3);
    else if (body == QLatin1String("hugeid"))
        bytes = QByteArray(clip).replace("id=\"", "id=\"99999999999999999999");
    QGuiApplication::clipboard()->setMimeData(clipboardMime(formats, bytes));
    QCOMPARE(ClipboardMgr::hasData(), hasData);
    QCOMPARE(ClipboardMgr::dataType(), dataType);

    if (error)
        QZYVInteraction::pushAnswer(QStringLiteral("Unable to paste"), QStringLiteral("Ok"));
    TLSuperDoc target;
    TLMainDoc* main = target.mainDocument();
    const int objectsBefore = int(main->topLevelObjects().size());
    ClipboardMgr::paste(main, QPointF(5, 5));
    if (undoText.isEmpty()) {
        QCOMPARE(target.operationStack().count(), 0);
        QCOMPARE(int(main->topLevelObjects().size()), objectsBefore);
    } else {
        QCOMPARE(target.operationStack().count(), 1);
        QCOMPARE(target.operationStack().undoText(), undoText);
    }
    const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
    QCOMPARE(!records.isEmpty(), error);
    if (error) {
        QCOMPARE(records.last().kind, QStringLiteral("error"));
        QCOMPARE(records.last().text, QStringLiteral("Unable to paste"));
        QVERIFY(!records.last().informative.isEmpty());
    }
}

// copyPaste builds an unexecuted paste of the source's objects and never touches the clipboard.
void TestClipboardMgr::copyPasteLeavesTheClipboardAlone()
{
    ClipboardDoc source;
    QGuiApplication::clipboard()->setText(QStringLiteral("mine"));
    TLSuperDoc target;
    std::unique_ptr<TLSuperDocOperation> op(ClipboardMgr::copyPaste(target.mainDocument(), source.sd.mainDocument(),
                                                                    {source.first->id()}, {}, QPointF(0, 0), true));
    QVERIFY(dynamic_cast<PasteOperation*>(op.get()));
    QVERIFY(op->description().isEmpty());
    QVERIFY(target.mainDocument()->topLevelObjects().isEmpty());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("mine"));
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasFormat(kWorkspaceMimeData));
    // Done by its owner, it pastes with the persistent ids kept.
    op->doOperation();
    QCOMPARE(target.mainDocument()->transformerNodes().size(), 1);
    QCOMPARE(target.mainDocument()->transformerNodes().first()->persistentID().toString(),
             source.first->persistentID().toString());
}

// User parameters go through the clipboard and back into a chosen group; a clipboard without records
// pastes nothing.
void TestClipboardMgr::parameterCopyAndPaste()
{
    ClipboardDoc source;
    ClipboardMgr::copyUserParameters(source.sd.mainDocument(), {QStringLiteral("SECRET")});
    QCOMPARE(ClipboardMgr::dataType(), 4);
    TLSuperDoc target;
    GlobalParameterMgr* mgr = target.mainDocument()->globalParameterManager();
    ClipboardMgr::pasteParameter(target.mainDocument(), QStringLiteral("Group"));
    QCOMPARE(target.operationStack().count(), 1);
    QVERIFY(mgr->hasParameter(QStringLiteral("SECRET")));
    QCOMPARE(mgr->getParameterGroupLocation(QStringLiteral("SECRET")), QStringLiteral("Group"));
    target.operationStack().undoLast();
    QVERIFY(!mgr->hasParameter(QStringLiteral("SECRET")));

    ClipboardMgr::copyPlainText(QStringLiteral("text"));
    ClipboardMgr::pasteParameter(target.mainDocument(), QString());
    QCOMPARE(target.operationStack().count(), 1);
    QCOMPARE(target.operationStack().index(), 0);
}

ZYV_TEST_MAIN(TestClipboardMgr)
#include "tst_clipboardmgr.moc"
