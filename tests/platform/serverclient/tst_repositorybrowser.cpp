#include "server/manager.h"
#include "serverclient/qzyvbasicrepobrowserwidget.h"
#include "serverclient/qzyvrepositorybrowserwidget.h"
#include "zyvcorvixserver.h"
#include "zyvtest.h"

#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QTreeView>

using corvix_rest_api::RepositoryItem;

namespace {

RepositoryItem item(const QString& name, const QString& kind)
{
    RepositoryItem i;
    i.name = name;
    i.kind = kind;
    return i;
}

} // namespace

class TestRepositoryBrowser : public QObject
{
    Q_OBJECT

private slots:
    // Items show in natural order, of one kind when asked; each repository is asked once, until the
    // repositories are given again.
    void showsTheItemsOfTheCurrentRepository()
    {
        QStringList asked;
        QZYVRepositoryBrowserWidget browser;
        browser.setItemSource([&](const QString& repository, QString* error) -> std::optional<QList<RepositoryItem>> {
            asked.append(repository);
            if (repository == QLatin1String("Broken")) {
                *error = QStringLiteral("Could not list the items of the repository \"Broken\": refused.");
                return std::nullopt;
            }
            if (repository == QLatin1String("Empty"))
                return QList<RepositoryItem>();
            return QList<RepositoryItem>{item(QStringLiteral("road10.zqw"), QStringLiteral("workspace")),
                                         item(QStringLiteral("Road2.zqw"), QStringLiteral("workspace")),
                                         item(QStringLiteral("parks.zqwt"), QStringLiteral("template"))};
        });
        QCOMPARE(asked, QStringList());
        browser.setRepositories(QStringList{QStringLiteral("Samples"), QStringLiteral("Empty"), QStringLiteral("Broken")});
        QCOMPARE(browser.currentRepository(), QStringLiteral("Samples"));
        QCOMPARE(browser.items(), (QStringList{QStringLiteral("parks.zqwt"), QStringLiteral("Road2.zqw"), QStringLiteral("road10.zqw")}));
        QCOMPARE(browser.currentItem(), QString());

        browser.setItemKind(QStringLiteral("workspace"));
        QCOMPARE(browser.items(), (QStringList{QStringLiteral("Road2.zqw"), QStringLiteral("road10.zqw")}));
        QSignalSpy chosen(&browser, &QZYVRepositoryBrowserWidget::currentItemChanged);
        browser.setCurrentItem(QStringLiteral("road10.zqw"));
        QCOMPARE(browser.currentItem(), QStringLiteral("road10.zqw"));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(1).toString(), QStringLiteral("road10.zqw"));
        QCOMPARE(browser.currentItemRecord()->kind, QStringLiteral("workspace"));
        browser.clearCurrentItem();
        QCOMPARE(browser.currentItem(), QString());
        QVERIFY(!browser.currentItemRecord());

        browser.setCurrentRepository(QStringLiteral("Empty"));
        QCOMPARE(browser.items(), QStringList());
        browser.setCurrentRepository(QStringLiteral("Broken"));
        QCOMPARE(browser.items(), QStringList());
        QCOMPARE(browser.error(), QStringLiteral("Could not list the items of the repository \"Broken\": refused."));
        QCOMPARE(browser.findChild<QLabel*>(QStringLiteral("RepositoryBrowserMessage"))->text(), browser.error());
        browser.setCurrentRepository(QStringLiteral("Samples"));
        QCOMPARE(browser.error(), QString());
        QCOMPARE(asked, (QStringList{QStringLiteral("Samples"), QStringLiteral("Empty"), QStringLiteral("Broken")}));
        browser.setRepositories(QStringList{QStringLiteral("Samples")});
        QCOMPARE(asked.size(), 4);
    }

    // By default the items come from the connected server; without a connection the browser says so.
    void listsTheConnectedServer()
    {
        QZYVBasicRepoBrowserWidget browser;
        browser.setRepositories(QStringList{QStringLiteral("Samples")});
        QCOMPARE(browser.error(), QStringLiteral("There is no connection to a ZYV Corvix server."));

        QJsonArray items;
        for (const char* name : {"b.zqw", "a.zqw"})
            items.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)},
                                     {QStringLiteral("kind"), QStringLiteral("workspace")},
                                     {QStringLiteral("updated"), QStringLiteral("2026-12-28T10:00:00.000Z")}});
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(QJsonObject{{QStringLiteral("repositories"),
                                           QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Samples")},
                                                                  {QStringLiteral("items"), items}}}}}),
                 qPrintable(server.error()));
        corvix_rest_api::Manager::instance()->setConnection({server.url().toString(), QStringLiteral("admin"), 0},
                                                            server.token());
        browser.setRepositories(QStringList{QStringLiteral("Samples")});
        QCOMPARE(browser.error(), QString());
        QCOMPARE(browser.items(), (QStringList{QStringLiteral("a.zqw"), QStringLiteral("b.zqw")}));
        QCOMPARE(browser.currentItem(), QString());
        corvix_rest_api::Manager::instance()->setConnectionInfo({});
    }
};

ZYV_TEST_MAIN(TestRepositoryBrowser)
#include "tst_repositorybrowser.moc"
