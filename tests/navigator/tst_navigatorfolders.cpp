#include "zyvtest.h"

#include "navigatorfixture.h"

#include "navigator/tlworkspacedocumentannotationitem.h"
#include "navigator/tlworkspacedocumentbreakpointitem.h"
#include "navigator/tlworkspacedocumentrootitem.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tltransformernode.h"

using namespace navfixture;

namespace {

QStringList nfMenuTexts(TLWorkspaceDocumentItem* item)
{
    QStringList texts;
    if (const std::unique_ptr<QMenu> menu = item->contextMenu())
        for (const QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text().remove(QLatin1Char('&')));
    return texts;
}

QImage nfImage(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

QImage nfResource(const char* key, bool disabled)
{
    const QString name = QString::fromLatin1(key);
    return nfImage(disabled ? QZYVResourceManager::getDisabledResourceIcon(name) : QZYVResourceManager::getResourceIcon(name));
}

} // namespace

// The navigator folders of objects that need attention (disabled connections and junctions,
// breakpoints), of a custom transformer's inputs and outputs, and of bookmarks and loops: which rows
// they show, their icons and their menus, also for a read-only document.
class TestNavigatorFolders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { loadCatalogue(); }

    void attentionFolders()
    {
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        TLTransformerNode* a = doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("A"));
        TLTransformerNode* b = doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("B"));
        TLTransformerNode* junction = doc->addTransformer(QStringLiteral("Junction"), QStringLiteral("J"));
        TLFeatLink* link = doc->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
        {
            TLWorkspaceDocumentRootItem root(*doc);
            const QStringList groups = childTexts(&root);
            QVERIFY2(!groups.join('|').contains(QLatin1String("Disabled")), qPrintable(groups.join('|')));
            QVERIFY(!groups.join('|').contains(QLatin1String("Breakpoints")));
        }
        link->setEnabled(false);
        junction->setEnabled(false);
        Breakpoint* breakpoint = link->addBreakpoint();
        breakpoint->setEnabled(false);
        breakpoint->setName(QStringLiteral("Stop at B"));

        TLWorkspaceDocumentRootItem root(*doc);
        const QStringList groups = childTexts(&root);
        // Junctions, then connections, then breakpoints, before the bookmarks.
        const qsizetype junctions = groups.indexOf(QStringLiteral("Disabled Junctions (1)"));
        QVERIFY2(junctions >= 0, qPrintable(groups.join('|')));
        QCOMPARE(groups.value(junctions + 1), QStringLiteral("Disabled Connections (1)"));
        QCOMPARE(groups.value(junctions + 2), QStringLiteral("Breakpoints (1)"));
        QVERIFY(groups.value(junctions + 3).startsWith(TLBookmarkNode::getContext()));

        TLWorkspaceDocumentItem* junctionsItem = root.childItem(int(junctions));
        TLWorkspaceDocumentItem* linksItem = root.childItem(int(junctions) + 1);
        TLWorkspaceDocumentItem* breakpointsItem = root.childItem(int(junctions) + 2);
        QCOMPARE(nfImage(linksItem->decoration()), nfResource(qzyvres::Icon::kLink, true));
        QCOMPARE(nfImage(junctionsItem->decoration()), nfResource(qzyvres::Icon::kLink, true));
        QCOMPARE(nfImage(breakpointsItem->decoration()), nfResource(qzyvres::Icon::kBreakpoint, false));
        QCOMPARE(junctionsItem->childItem(0)->objectID(), junction->id());
        QCOMPARE(nfImage(junctionsItem->childItem(0)->decoration()), nfResource(qzyvres::Icon::kLink, true));
        QCOMPARE(linksItem->childItem(0)->objectID(), link->id());
        QCOMPARE(nfImage(linksItem->childItem(0)->decoration()), nfResource(qzyvres::Icon::kLink, true));

        auto* leaf = dynamic_cast<TLWorkspaceDocumentBreakpointItem*>(breakpointsItem->childItem(0));
        QVERIFY(leaf);
        QCOMPARE(leaf->display(), QStringLiteral("Stop at B"));
        QCOMPARE(leaf->objectID(), breakpoint->id());
        QCOMPARE(leaf->connectionId(), link->id());
        QCOMPARE(nfImage(leaf->decoration()), nfResource(qzyvres::Icon::kBreakpoint, true));

        // The enable entries carry no shortcut of their own.
        for (TLWorkspaceDocumentItem* folder : {linksItem, junctionsItem}) {
            const std::unique_ptr<QMenu> menu = folder->contextMenu();
            QVERIFY(menu);
            QCOMPARE(menu->actions().size(), 1);
            QVERIFY(menu->actions().first()->shortcut().isEmpty());
        }
        QCOMPARE(nfMenuTexts(linksItem), QStringList{"Enable All Connections"});
        QCOMPARE(nfMenuTexts(junctionsItem), QStringList{"Enable All Junctions"});
        QCOMPARE(nfMenuTexts(breakpointsItem),
                 (QStringList{"Remove All Breakpoints", "Enable All Breakpoints", "Disable All Breakpoints"}));

        root.setReadOnly(true);
        for (TLWorkspaceDocumentItem* folder : {linksItem, junctionsItem, breakpointsItem})
            QVERIFY2(!folder->contextMenu(), qPrintable(folder->display()));
    }

    void inputsAndOutputs()
    {
        NavWorkspace ws;
        TLSubDoc* sub = ws.superDoc->createSubDocument(QStringLiteral("Custom"));
        sub->addSubDocIONode(QStringLiteral("In10"), TLSubDocIONode::Input);
        TLSubDocIONode* in2 = sub->addSubDocIONode(QStringLiteral("In2"), TLSubDocIONode::Input);
        TLFeatureType* port = in2->addFeatureType(QStringLiteral("In2"), TLObjProps::OutputPort);
        port->addAttribute(zqw::AttributeDef{QStringLiteral("road_id"), QStringLiteral("zyv_int32"), {}, {}});
        port->addAttribute(zqw::AttributeDef{QStringLiteral("name"), QStringLiteral("zyv_char(20)"), {}, {}});
        in2->setEnabled(false);

        TLWorkspaceDocumentRootItem root(*sub);
        const QStringList groups = childTexts(&root);
        QCOMPARE(groups.value(0), QStringLiteral("Inputs (2)"));
        QVERIFY(!groups.join('|').contains(QLatin1String("Outputs")));
        TLWorkspaceDocumentItem* inputs = root.childItem(0);
        QCOMPARE(nfImage(inputs->decoration()), nfResource(qzyvres::Icon::kCustomTransformerInput, false));
        // Natural order; attributes as children but never as a count.
        QCOMPARE(childTexts(inputs), (QStringList{"In2", "In10"}));
        TLWorkspaceDocumentItem* withAttributes = inputs->childItem(0);
        QCOMPARE(withAttributes->objectID(), in2->id());
        QCOMPARE(childTexts(withAttributes), (QStringList{"road_id", "name"}));
        QCOMPARE(nfImage(withAttributes->decoration()), nfResource(qzyvres::Icon::kCustomTransformerInput, true));
        QCOMPARE(inputs->childItem(1)->childCount(), 0);
        QCOMPARE(inputs->childItem(1)->display(), QStringLiteral("In10"));

        // The Inputs menu always exists (also read-only); its entry decides whether it shows.
        root.setReadOnly(true);
        QVERIFY(inputs->contextMenu());
    }

    void annotationText_data()
    {
        QTest::addColumn<QString>("richText");
        QTest::addColumn<QString>("row");
        QTest::newRow("one line") << "<p>Roads from the county</p>" << "Roads from the county";
        QTest::newRow("two paragraphs") << "<p>Roads</p><p>from the county</p>" << "Roads ... (multiline value)";
        QTest::newRow("line break") << "Roads<br>county" << "Roads ... (multiline value)";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("not HTML") << "a < b & c" << "a < b & c";
        QTest::newRow("unclosed tags") << "<b><i>bold" << "bold";
    }

    void annotationText()
    {
        QFETCH(QString, richText);
        QFETCH(QString, row);
        QCOMPARE(TLWorkspaceDocumentAnnotationItem::annotationText(richText), row);
    }

    void bookmarkAndLoopFolderMenus()
    {
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        doc->addBookmark(QStringLiteral("B"), QRectF(-100, 100, 10, 10));
        doc->addLoop(QStringLiteral("L"), QRectF(-200, 200, 10, 10));
        TLWorkspaceDocumentRootItem root(*doc);
        TLWorkspaceDocumentItem* bookmarks = childStartingWith(&root, TLBookmarkNode::getContext());
        TLWorkspaceDocumentItem* loops = childStartingWith(&root, TLLoopNode::getContext());
        QVERIFY(bookmarks && loops);
        QCOMPARE(nfMenuTexts(bookmarks), (QStringList{"Sort Alphabetical", "-", "Collapse All", "Expand All"}));
        QCOMPARE(nfMenuTexts(loops), (QStringList{"Collapse All", "Expand All"}));
        root.setReadOnly(true);
        QVERIFY(!bookmarks->contextMenu());
        QVERIFY(!loops->contextMenu());
    }
};

ZYV_TEST_MAIN(TestNavigatorFolders)
#include "tst_navigatorfolders.moc"
