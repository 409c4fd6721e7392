#include "zyvtest.h"

#include "canvas/tlcanvas.h"
#include "document/documentcontroller.h"
#include "navigator/qzyvbookmarknavigator.h"
#include "navigator/tlsuperdocview.h"
#include "uicore/settingsmanager.h"
#include "uicore/timedconnect.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvlabel.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

// A workspace on a document tab view showing its main canvas, and the bookmark bar over that view.
struct BarFixture
{
    BarFixture()
    {
        doc = std::make_unique<TLSuperDoc>(&controller);
        view = std::make_unique<TLSuperDocView>(false, doc.get(), nullptr);
        view->resize(800, 600);
        view->show();
        view->setActiveDocument(doc->mainDocument());
        zyvtest::drainEvents();
        bar = std::make_unique<QZYVBookmarkNavigator>(view.get(), nullptr);
    }
    ~BarFixture()
    {
        bar.reset();
        view.reset();
        doc.reset();
    }
    TLMainDoc* main() const { return doc->mainDocument(); }
    // A bookmark of its own area, placed apart from the others.
    TLBookmarkNode* bookmark(const QString& name, int setting = 0)
    {
        const double x = 1000.0 * double(main()->bookmarkNodes().size());
        TLBookmarkNode* b = main()->addBookmark(name, QRectF(x, 0, 300, 200));
        b->setNavigatorSetting(setting);
        return b;
    }
    void show()
    {
        bar->show();
        zyvtest::drainEvents();
    }
    QStringList entries() const
    {
        QStringList texts;
        for (int i = 0; i < bar->combo()->count(); ++i)
            texts << bar->combo()->itemText(i);
        return texts;
    }
    QList<TLObjectID> selected() const
    {
        QList<TLObjectID> ids;
        for (const TLObjProps* info : view->currentCanvas()->selectedObjects())
            ids << info->objectID();
        return ids;
    }

    DocumentController controller;
    std::unique_ptr<TLSuperDoc> doc;
    std::unique_ptr<TLSuperDocView> view;
    std::unique_ptr<QZYVBookmarkNavigator> bar;
};

} // namespace

// The bookmark bar: which bookmarks it lists and in what order, its previous and next steps and
// their buttons, typing into it, and what it does without bookmarks or while hidden.
class TestBookmarkNavigator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listing_data()
    {
        QTest::addColumn<QStringList>("names");
        // Per bookmark: its navigator setting, and the index of a bookmark that holds it (-1: none).
        QTest::addColumn<QList<int>>("settings");
        QTest::addColumn<QList<int>>("holders");
        QTest::addColumn<bool>("documentOrder");
        QTest::addColumn<QStringList>("expected");
        const QList<int> plain{0, 0, 0};
        const QList<int> loose{-1, -1, -1};
        QTest::newRow("natural order of names")
            << QStringList{"Area 10", "Area 2", "Area 3"} << plain << loose << false
            << QStringList{"Show Workspace", "1: Area 2", "2: Area 3", "3: Area 10"};
        QTest::newRow("document order") << QStringList{"Area 10", "Area 2", "Area 3"} << plain << loose << true
                                        << QStringList{"Show Workspace", "1: Area 10", "2: Area 2", "3: Area 3"};
        QTest::newRow("inside another: left out") << QStringList{"Outer", "Inner", "Other"} << plain
                                                  << QList<int>{-1, 0, -1} << false
                                                  << QStringList{"Show Workspace", "1: Other", "2: Outer"};
        QTest::newRow("inside another but Include")
            << QStringList{"Outer", "Inner", "Other"} << QList<int>{0, 1, 0} << QList<int>{-1, 0, -1} << false
            << QStringList{"Show Workspace", "1: Inner", "2: Other", "3: Outer"};
        // The holder comes after the bookmark it holds: listed first, then taken out.
        QTest::newRow("held by a later bookmark") << QStringList{"Inner", "Outer"} << QList<int>{0, 0}
                                                  << QList<int>{1, -1} << true
                                                  << QStringList{"Show Workspace", "1: Outer"};
        QTest::newRow("Exclude: never listed")
            << QStringList{"Roads", "Rivers", "Rails"} << QList<int>{0, 2, 0} << loose << false
            << QStringList{"Show Workspace", "1: Rails", "2: Roads"};
    }
    void listing()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, settings);
        QFETCH(QList<int>, holders);
        QFETCH(bool, documentOrder);
        QFETCH(QStringList, expected);
        BarFixture f;
        f.doc->setBookmarkDocumentOrder(documentOrder);
        QList<TLBookmarkNode*> made;
        for (int i = 0; i < names.size(); ++i)
            made << f.bookmark(names.at(i), settings.at(i));
        for (int i = 0; i < names.size(); ++i)
            if (holders.at(i) >= 0) {
                TLBookmarkNode* holder = made.at(holders.at(i));
                holder->setSticky(true);
                holder->addToContents({made.at(i)->id()});
            }
        f.show();
        QCOMPARE(f.entries(), expected);
        QCOMPARE(f.bar->combo()->itemData(0).toULongLong(), TLObject::INVALID_ID);
    }

    // Two bookmarks of one name are both listed, the older (smaller id) first.
    void equalNamesById()
    {
        BarFixture f;
        TLBookmarkNode* first = f.bookmark(QStringLiteral("Roads"));
        TLBookmarkNode* second = f.bookmark(QStringLiteral("Roads"));
        second->setName(QStringLiteral("Roads")); // the document made it unique
        f.show();
        QCOMPARE(f.entries(), (QStringList{"Show Workspace", "1: Roads", "2: Roads"}));
        QCOMPARE(f.bar->combo()->itemData(1).toULongLong(), first->id());
        QCOMPARE(f.bar->combo()->itemData(2).toULongLong(), second->id());
    }

    // Stepping: "All" with previous off at first; next goes to each bookmark in turn (zoomed to and
    // selected) until the last, where next is off; previous from the first shows the workspace.
    void stepsThroughTheBookmarks()
    {
        BarFixture f;
        TLBookmarkNode* a = f.bookmark(QStringLiteral("A"));
        TLBookmarkNode* b = f.bookmark(QStringLiteral("B"));
        f.show();
        QVERIFY(f.bar->isEnabled());
        QCOMPARE(f.bar->combo()->lineEdit()->text(), QStringLiteral("All"));
        QVERIFY(!f.bar->previousButton()->isEnabled());
        QVERIFY(f.bar->nextButton()->isEnabled());

        f.bar->nextButton()->click();
        QCOMPARE(f.bar->currentBookmark(), a->id());
        QCOMPARE(f.selected(), QList<TLObjectID>{a->id()});
        QVERIFY(f.bar->previousButton()->isEnabled());
        QVERIFY(f.bar->nextButton()->isEnabled());
        f.bar->onNext();
        QCOMPARE(f.bar->currentBookmark(), b->id());
        QCOMPARE(f.selected(), QList<TLObjectID>{b->id()});
        QCOMPARE(f.bar->combo()->currentText(), QStringLiteral("2: B"));
        QVERIFY(!f.bar->nextButton()->isEnabled());
        // Next on the last keeps it.
        f.bar->onNext();
        QCOMPARE(f.bar->currentBookmark(), b->id());

        f.bar->onPrev();
        f.bar->previousButton()->click();
        QCOMPARE(f.bar->currentBookmark(), TLObject::INVALID_ID);
        QCOMPARE(f.bar->combo()->lineEdit()->text(), QStringLiteral("All"));
        QVERIFY(!f.bar->previousButton()->isEnabled());

        // The current bookmark survives a refresh while it is listed; when it goes, "All".
        f.bar->onGotoBookmark(a->id());
        f.bar->refresh();
        QCOMPARE(f.bar->combo()->currentText(), QStringLiteral("1: A"));
        QCOMPARE(f.bar->currentBookmark(), a->id());
        a->setNavigatorSetting(2);
        f.bar->refresh();
        QCOMPARE(f.bar->currentBookmark(), TLObject::INVALID_ID);
        QCOMPARE(f.bar->combo()->lineEdit()->text(), QStringLiteral("All"));
        // An id the bar does not list is ignored.
        f.bar->onGotoBookmark(a->id());
        QCOMPARE(f.bar->currentBookmark(), TLObject::INVALID_ID);
        f.bar->onGotoBookmark(987654321);
        QCOMPARE(f.bar->currentBookmark(), TLObject::INVALID_ID);
    }

    // Typing jumps once, 250 ms after the last key: "2" goes to the second bookmark.
    void typingWaitsForThePause()
    {
        ui::core::TimedConnectClock clock;
        ui::core::TimedConnectClock::install(&clock);
        BarFixture f;
        f.bookmark(QStringLiteral("A"));
        TLBookmarkNode* b = f.bookmark(QStringLiteral("B"));
        f.show();
        QLineEdit* edit = f.bar->combo()->lineEdit();
        edit->setText(QStringLiteral("1"));
        clock.advance(200);
        edit->setText(QStringLiteral("2"));
        clock.advance(249);
        QCOMPARE(f.bar->currentBookmark(), TLObject::INVALID_ID);
        clock.advance(1);
        QCOMPARE(f.bar->currentBookmark(), b->id());
        QCOMPARE(f.selected(), QList<TLObjectID>{b->id()});
        ui::core::TimedConnectClock::install(nullptr);
    }

    // Without bookmarks the bar is off and empty; hidden, it does not refresh; shown, it does.
    void emptyOrHidden()
    {
        BarFixture f;
        f.show();
        QVERIFY(!f.bar->isEnabled());
        QCOMPARE(f.bar->combo()->count(), 0);
        f.bar->hide();
        f.bookmark(QStringLiteral("A"));
        f.bar->refresh();
        QCOMPARE(f.bar->combo()->count(), 0);
        f.show();
        QVERIFY(f.bar->isEnabled());
        QCOMPARE(f.entries(), (QStringList{"Show Workspace", "1: A"}));
    }

    // The caption shows while "Show Tool Button Text" is on.
    void captionFollowsTheSetting()
    {
        ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
        settings->setValue(QStringLiteral("Show Tool Button Text"), false);
        BarFixture f;
        f.show();
        QVERIFY(!f.bar->caption()->isVisible());
        settings->setValue(QStringLiteral("Show Tool Button Text"), true);
        QVERIFY(f.bar->caption()->isVisible());
        QCOMPARE(f.bar->caption()->text(), QStringLiteral("Bookmark Navigator"));
        settings->remove(QStringLiteral("Show Tool Button Text"));
    }
};

ZYV_TEST_MAIN(TestBookmarkNavigator)
#include "tst_bookmarknavigator.moc"
