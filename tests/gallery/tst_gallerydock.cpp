/*
 * Exercises the gallery's model directly and its widget through signals, edits and key presses,
 * against one editor instance started in initTestCase. The help database and the RoadCleaner
 * definition are put in place before the editor starts, since search, help and deletion draw on
 * them. Recent lists live in the settings and so outlast a gallery object, which is why the tests
 * on them clear their group first or look at the newest entry alone. Rows are found by display
 * text, or by the folder order that topFolders pins down.
 */
#include "zyvtest.h"

#include "app/tlapp.h"
#include "catalogue/resourcedirectories.h"
#include "gallery/qzyvtgfolderitem.h"
#include "gallery/qzyvtginformationitem.h"
#include "gallery/qzyvtgiteminfo.h"
#include "gallery/qzyvtgitemmodel.h"
#include "gallery/qzyvtgnotifier.h"
#include "gallery/qzyvtgrootitem.h"
#include "gallery/qzyvtgutilities.h"
#include "gallery/qzyvtransformergallery.h"
#include "gallery/qzyvtviduviformeritem.h"
#include "uicore/databasebuilder.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvhelpengine.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvhelpassistant.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

// The index of the row with that display text under parent (not recursive).
QModelIndex galleryRow(const QAbstractItemModel& model, const QModelIndex& parent, const QString& text)
{
    // An invalid parent stands for the top level in Qt models, so a caller that passes on a failed
    // lookup searches the top folders instead.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // The whole text must match. Folders show a count after their title and need a prefix
        // search, as in allFolder.
        if (index.data().toString() == text)
            return index;
    }
    return QModelIndex();
}

// The title carries a changing count, as in "All (12)", so the fixed part up to the parenthesis is
// compared. Answers an invalid index when there is no such row.
QModelIndex allFolder(const QAbstractItemModel& model)
{
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 0).data().toString().startsWith(QLatin1String("All (")))
            return model.index(row, 0);
    return QModelIndex();
}

} // namespace

// The transformer gallery: its tree and model, the drag payload, the search folder, the recent lists,
// help and deletion from the keyboard, with the editor started in-process.
class TestGalleryDock : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TLApp> app_;
    // A member rather than a local, because the help database in it must stay on disk while the
    // tests search.
    QTemporaryDir help_;

private slots:
    void initTestCase()
    {
        // The help search reads the transformer summaries of the help database.
        QFile source(zyvtest::sourceDir() + QStringLiteral("/data/help/zyv_help_system.sql"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // build() answers a value that tests false on success, hence the negation.
        QVERIFY(!ui::core::DatabaseBuilder::build(QString::fromUtf8(source.readAll()),
                                                  help_.filePath(QStringLiteral("zyv_help_system.db"))));
        QZYVHelpEngine::instance().setHelpDirectory(help_.path());
        // Puts RoadCleaner where loadTransformers() below finds it; deleteKeyOnLinkedDefinition
        // looks for its row under "All".
        const QString user = ZYV_userResourceDirectory(ResourceType::Transformer);
        QVERIFY(QDir().mkpath(user));
        QVERIFY(QFile::copy(zyvtest::sourceDir()
                                + QStringLiteral("/tests/platform/catalogue/fixtures/user/RoadCleaner.zqx"),
                            user + QStringLiteral("/RoadCleaner.zqx")));
        app_ = std::make_unique<TLApp>();
        app_->commandLineInfo().parseCommandLine(QStringList{QStringLiteral("zyvtrellan")});
        QVERIFY(app_->initialize());
        QVERIFY(app_->isDocumentReady());
        QZYVTgUtilities::instance()->loadTransformers();
    }

    void cleanupTestCase() { app_.reset(); }

    // deleteKeyOnLinkedDefinition expects exactly one recorded question, so nothing may be left
    // from earlier tests.
    void init() { QZYVInteraction::clear(); }

    // Without a Pellox cache: no Pellox folder; the top folders in their order.
    void topFolders()
    {
        QZYVTgItemModel model;
        QStringList names;
        // folderTitle() gives the bare title, where the display text adds a count, so the
        // comparison does not depend on how many transformers are loaded. Later tests rely on this
        // order when they take row 0 as "All" and row 1 as "Categorized".
        for (int row = 0; row < model.rowCount(); ++row)
            names << static_cast<QZYVTgFolderItem*>(model.item(model.index(row, 0)))->folderTitle();
        QCOMPARE(names, (QStringList{"All", "Categorized", "Embedded Transformers", "Recent", "Search Results"}));
        QVERIFY(!model.rootItem()->pelloxFolder());
    }

    void dragPayloadBytes()
    {
        QZYVTgItemModel model;
        const QModelIndex all = allFolder(model);
        QVERIFY(all.isValid());
        const QModelIndex creator = galleryRow(model, all, QStringLiteral("Creator"));
        QVERIFY(creator.isValid());
        // The caller owns the object mimeData() creates, so it is held in a unique_ptr.
        std::unique_ptr<QMimeData> mime(model.mimeData({creator}));
        QVERIFY(mime);
        QByteArray expected;
        {
            QDataStream out(&expected, QIODevice::WriteOnly);
            // The layout is the number of items, then type and name for each. For one "Creator"
            // that makes 26 bytes: 4 for the count, 4 for the type, 4 for the string's length and
            // 14 for its seven UTF-16 characters. Changing a width or the order breaks reading as
            // well.
            out << qint32(1) << qint32(QZYVTgItem::NativeTransformer) << QStringLiteral("Creator");
        }
        QCOMPARE(mime->data(QStringLiteral("Transformer Gallery Drag and Drop Item")), expected);
        QCOMPARE(model.mimeTypes(), QStringList{"Transformer Gallery Drag and Drop Item"});
        QVERIFY(model.flags(creator).testFlag(Qt::ItemIsDragEnabled));
        // A folder alone carries nothing.
        QVERIFY(!model.mimeData({all}));
        // The payload reads back.
        QZYVTgItemMimeData back;
        QDataStream in(mime->data(QStringLiteral("Transformer Gallery Drag and Drop Item")));
        in >> back;
        // Reading with the item type's own operator must give the same type and name, so writer
        // and reader are held to one format.
        QCOMPARE(back.items, (QList<QZYVTgItemInfo>{{QZYVTgItem::NativeTransformer, QStringLiteral("Creator")}}));
    }

    void searchWithoutResults()
    {
        QZYVTgItemModel model;
        // Results arrive through the event loop. wait() needs a new emission each time, so every
        // search with a query is followed by its own wait.
        QSignalSpy updated(&model, &QZYVTgItemModel::searchUpdated);
        model.search(QStringLiteral("zzqqxx"));
        QVERIFY(updated.wait());
        const QModelIndex folder = model.searchIndex();
        QCOMPARE(folder.data().toString(), QStringLiteral("Search Results (0)"));
        // The count in the title is 0 while the folder has one row: the message is a row of its
        // own and is not counted as a result.
        QCOMPARE(model.rowCount(folder), 1);
        QCOMPARE(model.index(0, 0, folder).data().toString(), QStringLiteral("No results found"));
        // Without flags the message can be neither selected nor dragged like a transformer.
        QCOMPARE(model.flags(model.index(0, 0, folder)), Qt::NoItemFlags);
        // The help search finds Creator by name, the camel-case initials find AttributeManager.
        model.search(QStringLiteral("creator"));
        QVERIFY(updated.wait());
        QVERIFY(galleryRow(model, model.searchIndex(), QStringLiteral("Creator")).isValid());
        model.search(QStringLiteral("AM"));
        QVERIFY(updated.wait());
        QVERIFY(galleryRow(model, model.searchIndex(), QStringLiteral("AttributeManager")).isValid());
        // An empty query empties the folder.
        model.search(QString());
        // No wait here: the folder must be empty as soon as search() returns, without even the "No
        // results found" row.
        QCOMPARE(model.rowCount(model.searchIndex()), 0);
    }

    // The limit lies between ten and eleven: a text of eleven paragraphs keeps them all and still
    // gets the ending that marks a cut.
    void tooltipShortening_data()
    {
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<bool>("cut");
        QTest::newRow("ten paragraphs") << 10 << false;
        QTest::newRow("eleven paragraphs: cut after the eleventh") << 11 << true;
        QTest::newRow("twenty paragraphs") << 20 << true;
    }

    void tooltipShortening()
    {
        QFETCH(int, paragraphs);
        QFETCH(bool, cut);
        QString html;
        for (int i = 0; i < paragraphs; ++i)
            html += QStringLiteral("<p>line %1</p>").arg(i);
        const QString shortened = QZYVTgItemModel::shortenTooltip(html);
        QCOMPARE(shortened.endsWith(QLatin1String("<br><b>...")), cut);
        // At most eleven paragraphs remain: 10 stay 10, 11 stay 11 and 20 become 11.
        QCOMPARE(shortened.count(QLatin1String("</p>")), qMin(paragraphs, 11));
    }

    void recentQueries()
    {
        std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getTrellanSettings(nullptr));
        // Queries left by other tests would upset the size and order checked below.
        settings->remove(QStringLiteral("Xform Search List"));
        settings->sync();
        // Eleven queries for a list that holds ten: "query 10" ends up first and "query 0", the
        // oldest, drops out.
        for (int i = 0; i < 11; ++i)
            QZYVTransformerGallery::updateRecentQueries(QStringLiteral("query %1").arg(i));
        const QList<QString> queries = QZYVTransformerGallery::recentQueries();
        QCOMPARE(queries.size(), 10);
        QCOMPARE(queries.first(), QStringLiteral("query 10"));
        QVERIFY(!queries.contains(QStringLiteral("query 0")));
        // Repeating a query that is already listed moves it to the front instead of adding a
        // second entry.
        QZYVTransformerGallery::updateRecentQueries(QStringLiteral("query 5"));
        QCOMPARE(QZYVTransformerGallery::recentQueries().first(), QStringLiteral("query 5"));
        QCOMPARE(QZYVTransformerGallery::recentQueries().count(QStringLiteral("query 5")), 1);
    }

    // Positions with gaps read back without holes; the next update rewrites the group from 0.
    void recentListWithGaps()
    {
        {
            // The inner block ends the life of this settings object, with its changes synced,
            // before the list is read.
            std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getTrellanSettings(nullptr));
            settings->remove(QStringLiteral("Xform Recently Used"));
            settings->setValue(QStringLiteral("Xform Recently Used/recent0"), QStringLiteral("Creator"));
            settings->setValue(QStringLiteral("Xform Recently Used/recent5"), QStringLiteral("Sorter"));
            settings->sync();
        }
        QCOMPARE(QZYVTransformerGallery::recentTransformers(), (QList<QString>{"Creator", "Sorter"}));
        // Created before the signal is sent, since an emission reaches just the connections that
        // exist at that moment.
        QZYVTransformerGallery gallery;
        Q_EMIT QZYVTgNotifier::instance()->transformerUsed(QStringLiteral("Counter"));
        QCOMPARE(QZYVTransformerGallery::recentTransformers(), (QList<QString>{"Counter", "Creator", "Sorter"}));
        std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getTrellanSettings(nullptr));
        // Sorter moves from position 5 to 2, behind Counter at 0 and Creator at 1. The old key
        // must be gone, or the next reading would list Sorter twice.
        QCOMPARE(settings->value(QStringLiteral("Xform Recently Used/recent2")).toString(), QStringLiteral("Sorter"));
        QVERIFY(!settings->contains(QStringLiteral("Xform Recently Used/recent5")));
        // The Recent folder shows the new order.
        const QAbstractItemModel& model = *gallery.tree()->model();
        QModelIndex recent;
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.index(row, 0).data().toString().startsWith(QLatin1String("Recent")))
                recent = model.index(row, 0);
        // If no Recent folder was found, the index is still invalid and this reads the first top
        // folder, so the comparison fails.
        QCOMPARE(model.index(0, 0, recent).data().toString(), QStringLiteral("Counter"));
    }

    void searchBoxRecordsQueries()
    {
        QZYVTransformerGallery gallery;
        // Setting the text alone must record the query and request the search, with no Return key
        // and no wait.
        gallery.searchBox()->setEditText(QStringLiteral("sorter"));
        QCOMPARE(QZYVTransformerGallery::recentQueries().first(), QStringLiteral("sorter"));
        QVERIFY(gallery.isSearchRequested());
        gallery.searchBox()->setEditText(QString());
        // An emptied box adds no entry, so the former query stays first.
        QCOMPARE(QZYVTransformerGallery::recentQueries().first(), QStringLiteral("sorter"));
    }

    void helpKeyOnFolderAsksForCategory()
    {
        QCOMPARE(QZYVTransformerGallery::categoryOfFolderText(QStringLiteral("Data/Quality: Checks (3)")),
                 QStringLiteral("Data/Quality: Checks"));
        // The count is cut off first, then slash, colon and space each turn into an underscore.
        // The colon and the space after it give the two underscores in "Quality__Checks".
        QZYVTgUtilities::instance()->showCategoryHelp(
            QZYVTransformerGallery::categoryOfFolderText(QStringLiteral("Data/Quality: Checks (3)")));
        QCOMPARE(QZYVHelpAssistant::instance()->shownKeywords().last(), QStringLiteral("zqxtopic_Data_Quality__Checks"));
        // Through the tree: F1 on the Categorized folder.
        QZYVTransformerGallery gallery;
        QTreeView* tree = gallery.tree();
        // Row 1 is "Categorized" in the order topFolders checks. It must be the current row before
        // the key press, as the help shown is that of the current item.
        const QModelIndex categorized = tree->model()->index(1, 0);
        tree->setCurrentIndex(categorized);
        QTest::keyClick(tree, Qt::Key_F1);
        QCOMPARE(QZYVHelpAssistant::instance()->shownKeywords().last(), QStringLiteral("zqxtopic_Categorized"));
    }

    void deleteKeyOnLinkedDefinition()
    {
        QZYVTransformerGallery gallery;
        QTreeView* tree = gallery.tree();
        const QModelIndex all = allFolder(*tree->model());
        const QModelIndex road = galleryRow(*tree->model(), all, QStringLiteral("RoadCleaner"));
        QVERIFY(road.isValid());
        tree->setCurrentIndex(road);
        // With the definition in use, deleting it makes a step on the stack; an unused one makes
        // none, as tst_deletedefinition.cpp checks. The step count is read after this line so that
        // adding the node is not counted.
        app_->activeDocument()->mainDocument()->addTransformer(QStringLiteral("RoadCleaner"), QStringLiteral("A"));
        const int steps = app_->activeDocument()->operationStack().count();
        // Queued before the key press, because the question is asked while the key is being
        // handled.
        QZYVInteraction::pushAnswer(QStringLiteral("RoadCleaner"), QStringLiteral("Yes"));
        QTest::keyClick(tree, Qt::Key_Delete);
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QCOMPARE(app_->activeDocument()->operationStack().count(), steps + 1);
        // The key must lead to the same step as a direct call of deleteDefinition. Nothing undoes
        // it here, so a test that needs RoadCleaner has to run before this one.
        QCOMPARE(app_->activeDocument()->operationStack().undoText(),
                 QStringLiteral("Delete Definition for Transformer 'RoadCleaner'"));
    }

    void expansionSurvivesReload()
    {
        QZYVTransformerGallery gallery;
        gallery.show();
        QTreeView* tree = gallery.tree();
        const QModelIndex categorized = tree->model()->index(1, 0);
        tree->expand(categorized);
        const QModelIndex first = tree->model()->index(0, 0, categorized);
        tree->expand(first);
        // Kept as text because the index may not survive the reload; the row is found again by
        // this text.
        const QString firstText = first.data().toString();
        Q_EMIT QZYVTgNotifier::instance()->transformersReloaded();
        // Fetched anew after the reload for the same reason, instead of using the earlier index
        // again.
        const QModelIndex again = tree->model()->index(1, 0);
        QVERIFY(tree->isExpanded(again));
        QVERIFY(tree->isExpanded(galleryRow(*tree->model(), again, firstText)));
        // "All" was not expanded before, so it must stay closed; otherwise a reload that expands
        // everything would pass too.
        QVERIFY(!tree->isExpanded(tree->model()->index(0, 0)));
    }
};

ZYV_TEST_MAIN(TestGalleryDock)
#include "tst_gallerydock.moc"
