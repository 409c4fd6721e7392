/*
 * Runs one TLApp through all the tests and compares the actions that gallery items hand out with
 * the expected menus. initTestCase() puts a definition into the user's transformer folder before
 * the gallery loads. A menu test then fetches a configuration by name, creates an item, takes its
 * actions and checks their order, types and effects. What a trigger did is read from two shared
 * records, the interactions and the opened URLs, which init() empties beforehand. The tests delete
 * the actions themselves, and the embedded test also undoes its changes to the shared document.
 */
#include "zyvtest.h"

#include "actions/editdocumentpropertiesaction.h"
#include "actions/edittransformeraction.h"
#include "actions/openworkspacefolderaction.h"
#include "app/tlapp.h"
#include "catalogue/resourcedirectories.h"
#include "catalogue/transformercfg.h"
#include "gallery/qzyvtgutilities.h"
#include "gallery/qzyvtviduviformeritem.h"
#include "gallery/deletedefinitiontransformeraction.h"
#include "gallery/qzyvtgsubdocumentitem.h"
#include "gallery/transformergalleryhelpaction.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvopenurl.h"
#include "wsmodel/subdoctransformercfg.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace {

// The menu as the dock shows it: entry texts without accelerators, separators as "-".
QStringList menuTexts(const QList<QAction*>& actions)
{
    // text() returns a copy, so stripping the '&' leaves the action itself unchanged: "&Edit..."
    // is listed as "Edit...".
    QStringList texts;
    for (const QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text().remove(QLatin1Char('&')));
    return texts;
}

// Gives the first action, in menu order, that is a T or derives from it, and null if there is
// none, so the tests check the pointer before they use it.
template <typename T>
T* firstOf(const QList<QAction*>& actions)
{
    for (QAction* action : actions)
        if (auto* found = qobject_cast<T*>(action))
            return found;
    return nullptr;
}

} // namespace

// The context menus of gallery transformer items, with the editor started in-process: which entries a
// linked and a built-in definition offer, in which order, and what edit and open-folder do.
class TestGalleryItemMenu : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TLApp> app_;
    QString definitionFile_;

private slots:
    void initTestCase()
    {
        const QString user = ZYV_userResourceDirectory(ResourceType::Transformer);
        QVERIFY(QDir().mkpath(user));
        definitionFile_ = user + QStringLiteral("/RoadCleaner.zqx");
        // QFile::copy() does not overwrite, so a file left from an earlier run would make the copy
        // fail. The result of remove() is ignored because there may be nothing to remove.
        QFile::remove(definitionFile_);
        QVERIFY(QFile::copy(zyvtest::sourceDir()
                                + QStringLiteral("/tests/platform/catalogue/fixtures/user/RoadCleaner.zqx"),
                            definitionFile_));
        app_ = std::make_unique<TLApp>();
        app_->commandLineInfo().parseCommandLine(QStringList{QStringLiteral("zyvtrellan")});
        QVERIFY(app_->initialize());
        QZYVTgUtilities::instance()->loadTransformers();
        QVERIFY(QZYVTgUtilities::instance()->transformerConfiguration(QStringLiteral("RoadCleaner")));
    }

    void cleanupTestCase() { app_.reset(); }

    // Qt Test calls this before every test function and every data row, so a check such as
    // "exactly one opened URL" counts what the current row did and nothing older.
    void init()
    {
        QZYVInteraction::clear();
        QZYVClearOpenedUrls();
    }

    void linkedDefinitionOffersEditDeleteAndItsFolder()
    {
        const TransformerCfg* cfg = QZYVTgUtilities::instance()->transformerConfiguration(QStringLiteral("RoadCleaner"));
        QVERIFY(cfg);
        QCOMPARE(cfg->transformerType(), int(TransformerCfg::LinkedTransformer));
        std::unique_ptr<QZYVTgItem> item(QZYVTvIduviformerItem::create(cfg, QStringLiteral("RoadCleaner"), {}));
        QVERIFY(item);
        // The item is held as its base type; the downcast reaches the actions() overload that
        // takes the configuration. It is unchecked and relies on create() having built this item
        // type.
        const QList<QAction*> actions = static_cast<QZYVTvIduviformerItem*>(item.get())->actions(cfg);
        const QStringList texts = menuTexts(actions);
        // The fourth text is compared with itself, so this fixes the place of the other four; how
        // it begins is checked next. With a shorter menu, value(3) gives an empty string and the
        // comparison fails.
        QCOMPARE(texts.mid(0, 5),
                 (QStringList{"Insert", "-", "Edit Linked Transformer...", texts.value(3), "Open Containing Folder"}));
        QVERIFY2(texts.value(3).startsWith(QLatin1String("Delete")), qPrintable(texts.join('|')));
        // Then the deprecated versions and help, after separators.
        QCOMPARE(texts.value(5), QStringLiteral("-"));
        QVERIFY(qobject_cast<TransformerGalleryHelpAction*>(actions.last()));

        auto* edit = firstOf<EditTransformerAction>(actions);
        QVERIFY(edit && edit->isVisible() && edit->isEnabled());
        auto* folder = firstOf<OpenWorkspaceFolderAction>(actions);
        QVERIFY(folder && folder->isEnabled());
        QCOMPARE(QDir(folder->folder()).canonicalPath(), QFileInfo(definitionFile_).dir().canonicalPath());
        folder->trigger();
        QCOMPARE(QZYVOpenedUrls().size(), 1);
        QCOMPARE(QDir(QZYVOpenedUrls().first().toLocalFile()).canonicalPath(),
                 QFileInfo(definitionFile_).dir().canonicalPath());
        qDeleteAll(actions);
    }

    void builtInDefinitionCannotBeEdited()
    {
        const TransformerCfg* cfg = QZYVTgUtilities::instance()->transformerConfiguration(QStringLiteral("Creator"));
        QVERIFY(cfg);
        std::unique_ptr<QZYVTgItem> item(QZYVTvIduviformerItem::create(cfg, QStringLiteral("Creator"), {}));
        QVERIFY(item);
        const QList<QAction*> actions = static_cast<QZYVTvIduviformerItem*>(item.get())->actions(cfg);
        auto* edit = firstOf<EditTransformerAction>(actions);
        QVERIFY(edit);
        QVERIFY(!edit->isVisible());
        QCOMPARE(edit->text(), QStringLiteral("&Edit..."));
        // trigger() can still be called on a hidden action, so its effect is checked too: no
        // document is added and no interaction is recorded. Having no active document counts as
        // zero documents.
        const int documents = app_->activeDocument() ? int(app_->activeDocument()->documents().size()) : 0;
        edit->trigger();
        QCOMPARE(app_->activeDocument() ? int(app_->activeDocument()->documents().size()) : 0, documents);
        QVERIFY(QZYVInteraction::records().isEmpty());
        // Works in both directions: the Delete entry has to be there if the configuration is
        // deletable and absent if it is not.
        QVERIFY(menuTexts(actions).join('|').contains(QLatin1String("Delete")) == cfg->isDeletable());
        qDeleteAll(actions);
    }

    void folderOfAMissingPathIsDisabled_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << QString();
        QTest::newRow("folder gone") << QStringLiteral("/no/such/folder/at/all/x.zqx");
    }

    void folderOfAMissingPathIsDisabled()
    {
        QFETCH(QString, path);
        OpenWorkspaceFolderAction action(path, nullptr);
        QVERIFY(!action.isEnabled());
        // init() has emptied the list for this row, so finding it empty afterwards shows that
        // triggering the disabled action opened nothing.
        action.trigger();
        QVERIFY(QZYVOpenedUrls().isEmpty());
    }

    // An embedded definition's menu: insert, edit, its properties right after edit, delete, and the
    // workspace's folder once the workspace has a file; nothing after that.
    void embeddedDefinitionOffersItsProperties_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::newRow("unsaved workspace") << false;
        QTest::newRow("saved workspace") << true;
    }

    void embeddedDefinitionOffersItsProperties()
    {
        QFETCH(bool, saved);
        TLSuperDoc* superDoc = app_->activeDocument();
        QVERIFY(superDoc);
        TLSubDoc* sub = superDoc->createSubDocument(saved ? QStringLiteral("SavedCleaner") : QStringLiteral("Cleaner"));
        // The category is split at the comma and loses the blank after it, giving "Data Quality"
        // and "Roads"; the description is split at the line break, giving two lines.
        sub->setParameterValue(QStringLiteral("CATEGORY"), QStringLiteral("Data Quality, Roads"));
        sub->setParameterValue(QStringLiteral("DESCRIPTION"), QStringLiteral("Cleans roads.\nKeeps lanes."));
        QTemporaryDir folder;
        if (saved)
            QVERIFY(superDoc->saveContent(folder.filePath(QStringLiteral("roads.zqw"))));

        // This configuration is owned by the caller, hence the unique_ptr, whereas the pointers
        // from transformerConfiguration() are used without being deleted.
        std::unique_ptr<TransformerCfg> cfg(QZYVTgUtilities::instance()->subDocumentConfiguration(sub->title()));
        QVERIFY(cfg);
        auto* embedded = dynamic_cast<SubDocTransformerCfg*>(cfg.get());
        QVERIFY(embedded);
        QCOMPARE(embedded->subDocument(), sub);
        QCOMPARE(cfg->getName(), sub->title());
        QCOMPARE(cfg->transformerType(), int(TransformerCfg::EmbeddedTransformer));
        QCOMPARE(cfg->getCategories(), (QStringList{"Data Quality", "Roads"}));
        QCOMPARE(cfg->getDescription(), (QStringList{"Cleans roads.", "Keeps lanes."}));
        QVERIFY(cfg->isDeletable());
        // Never a file removal: the definition lives in the workspace's file.
        QVERIFY(!cfg->removeDefinition());
        if (saved)
            QVERIFY(QFileInfo::exists(superDoc->pathName()));

        std::unique_ptr<QZYVTgItem> item(QZYVTgSubDocumentItem::create(sub, {}));
        QVERIFY(item);
        const QList<QAction*> actions = item->actions();
        QStringList expected{"Insert", "-", "Edit Embedded Transformer...", "Properties...", "Delete Definition..."};
        if (saved)
            expected << QStringLiteral("Open Containing Folder");
        QCOMPARE(menuTexts(actions), expected);
        QVERIFY(qobject_cast<EditDocumentPropertiesAction*>(actions.value(3)));
        QVERIFY(actions.value(3)->isEnabled());
        auto* edit = firstOf<EditTransformerAction>(actions);
        QVERIFY(edit && edit->isVisible() && edit->isEnabled());
        if (saved) {
            auto* open = firstOf<OpenWorkspaceFolderAction>(actions);
            QVERIFY(open);
            QCOMPARE(QDir(open->folder()).canonicalPath(), QDir(folder.path()).canonicalPath());
        }
        qDeleteAll(actions);
        // The item was created from the sub-document, so it goes first. Then the sub-document is
        // removed and the path cleared, which gives the next row an unsaved document again and
        // lets go of a file whose temporary folder ends with this function.
        item.reset();
        superDoc->removeSubDocument(sub);
        superDoc->setPathName(QString());
        QVERIFY(!QZYVTgUtilities::instance()->subDocumentConfiguration(QStringLiteral("Cleaner")));
    }

    void propertiesOfNoDocumentIsDisabled()
    {
        EditDocumentPropertiesAction action(nullptr, nullptr);
        QVERIFY(!action.isEnabled());
        action.trigger();
        QVERIFY(QZYVInteraction::records().isEmpty());
    }
};

ZYV_TEST_MAIN(TestGalleryItemMenu)
#include "tst_galleryitemmenu.moc"
