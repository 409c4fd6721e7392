#include "zyvtest.h"

#include "uicore/linkstyle.h"
#include "uicore/settingsmanager.h"
#include "uicore/settingsnotifier.h"

#include <QFile>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

using ui::core::Colour;
using ui::core::LinkStyle;
using ui::core::SettingsManager;

namespace {

// A style as lists of earlier versions held it: one colour only.
QJsonObject singleColourStyle(const QString& name, const Colour<int>& colour, bool darkOnly = false)
{
    LinkStyle style(name, colour, Colour<int>(), LinkStyle::kSolidLine, LinkStyle::kNormalWidth);
    QJsonObject json = style.toJson();
    json.remove(QStringLiteral("darkColour"));
    json.remove(QStringLiteral("darkColourSpace"));
    if (darkOnly) {
        json.insert(QStringLiteral("darkColour"), json.value(QStringLiteral("colour")));
        json.remove(QStringLiteral("colour"));
    }
    return json;
}

QString arrayText(const QJsonArray& array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

class TestSettingsUpgrade : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> folder_;
    SettingsManager* manager_ = SettingsManager::instance();

    // The editor runs the upgrades while its store is still the one named after its executable; reading
    // the results afterwards is done as the editor does once it has named its store.
    void runAsEarlyStartup() { manager_->setApplicationName(QStringLiteral("zyvtrellan")); }
    void readAsEditor() { manager_->setApplicationName(SettingsManager::kTrellanApplicationName); }

private slots:
    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        manager_->setSettingsDirectory(folder_->path());
        readAsEditor();
    }

    void cleanup()
    {
        manager_->setSettingsDirectory(QString());
        manager_->setApplicationName(QString());
    }

    void linkStylesGetBothColours()
    {
        const LinkStyle builtInDefault = SettingsManager::builtInLinkStyles().first();
        const Colour<int> mine(10, 120, 200);
        const QJsonArray stored{
            // Built-in name, built-in colour: takes the built-in dark colour.
            singleColourStyle(QStringLiteral("<Default>"), builtInDefault.colour()),
            // Built-in name, colour changed by the user: the user's colour for both.
            singleColourStyle(QStringLiteral("Thick"), mine),
            // A style of the user's own.
            singleColourStyle(QStringLiteral("Mine"), mine),
            // Only a dark colour, of a built-in style.
            singleColourStyle(QStringLiteral("Rejected"), SettingsManager::builtInLinkStyles().last().darkColour(),
                              true),
        };
        manager_->setValue(SettingsManager::kLinkStylesKey, arrayText(stored));

        runAsEarlyStartup();
        QSignalSpy changes(manager_->notifier(), &ui::core::SettingsNotifier::settingChanged);
        manager_->updateLinkStyleColours();
        QCOMPARE(changes.count(), 1);
        // The running program's own store got nothing.
        QVERIFY(!manager_->contains(SettingsManager::kLinkStylesKey));
        readAsEditor();

        const QList<LinkStyle> styles = SettingsManager::getLinkStyles();
        QCOMPARE(styles.size(), 4);
        for (const LinkStyle& style : styles)
            QVERIFY2(style.isValid(), qPrintable(style.name()));
        QCOMPARE(styles[0], builtInDefault);
        QCOMPARE(styles[1].colour(), mine);
        QCOMPARE(styles[1].darkColour(), mine);
        QCOMPARE(styles[1].width(), LinkStyle::kNormalWidth);
        QCOMPARE(styles[2].darkColour(), mine);
        QCOMPARE(styles[3].colour(), SettingsManager::builtInLinkStyles().last().colour());
    }

    void linkStylesLeftAloneWhenNothingToDo_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no list") << false << QString();
        QTest::newRow("not JSON") << true << QStringLiteral("{broken");
        QTest::newRow("complete styles") << true
                                         << SettingsManager::toJsonLinkStyles(SettingsManager::builtInLinkStyles());
        QTest::newRow("no colour at all") << true << QStringLiteral(R"([{"name":"Empty","lineType":"SolidLine"}])");
    }

    void linkStylesLeftAloneWhenNothingToDo()
    {
        QFETCH(bool, present);
        QFETCH(QString, stored);
        if (present)
            manager_->setValue(SettingsManager::kLinkStylesKey, stored);
        runAsEarlyStartup();
        QSignalSpy changes(manager_->notifier(), &ui::core::SettingsNotifier::settingChanged);
        manager_->updateLinkStyleColours();
        QCOMPARE(changes.count(), 0);
        readAsEditor();
        QCOMPARE(manager_->contains(SettingsManager::kLinkStylesKey), present);
        if (present)
            QCOMPARE(SettingsManager::getSettingString(SettingsManager::kLinkStylesKey, QString()), stored);
    }

    void annotationSettingsMoveToTheCurrentKeys()
    {
        // As an earlier version wrote them, by hand-edited INI text (the colour unquoted).
        {
            QFile file(manager_->settingsFilePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[General]\nAnnotation%20Color=255, 248, 200\nAnnotation%20Matches%20Bookmark%20Color=true\n"
                       "Annotation%20Matches%20Link%20Color=true\n"
                       "[Annotations]\nMatch%20Link%20Colour=false\n");
        }
        manager_->sync();
        QVERIFY(manager_->contains(QStringLiteral("Annotation Color")));
        QVERIFY(!SettingsManager::getDefaultAnnotationColor(QStringLiteral("Default")).isValid());

        runAsEarlyStartup();
        manager_->setValue(QStringLiteral("Annotation Matches Link Color"), true);
        manager_->migrateAnnotationSettings();
        // Only the editor's store is upgraded.
        QVERIFY(manager_->contains(QStringLiteral("Annotation Matches Link Color")));
        readAsEditor();

        QCOMPARE(SettingsManager::getDefaultAnnotationColor(QStringLiteral("Default")), Colour<int>(255, 248, 200));
        QVERIFY(!SettingsManager::getDefaultAnnotationColor(QStringLiteral("DarkMode")).isValid());
        QVERIFY(SettingsManager::getAnnotationMatchBookmarkColor());
        // The current key already held a value: it wins.
        QVERIFY(!SettingsManager::getAnnotationMatchLinkColor());
        for (const char* old :
             {"Annotation Color", "Annotation Matches Bookmark Color", "Annotation Matches Link Color"})
            QVERIFY2(!manager_->contains(QString::fromLatin1(old)), old);

        // Running again changes nothing.
        QSignalSpy changes(manager_->notifier(), &ui::core::SettingsNotifier::settingChanged);
        runAsEarlyStartup();
        manager_->migrateAnnotationSettings();
        readAsEditor();
        QCOMPARE(changes.count(), 0);
        QCOMPARE(SettingsManager::getDefaultAnnotationColor(QStringLiteral("Default")), Colour<int>(255, 248, 200));
    }

    void annotationDefaultsWithoutSettings()
    {
        manager_->migrateAnnotationSettings();
        QVERIFY(!SettingsManager::getAnnotationMatchBookmarkColor());
        QVERIFY(!SettingsManager::getAnnotationMatchLinkColor());
        QVERIFY(!SettingsManager::getDefaultAnnotationColor(QStringLiteral("Default")).isValid());
        manager_->setValue(SettingsManager::kDefaultAnnotationColorGroup + QStringLiteral("/Default"),
                           QStringLiteral("banana"));
        QVERIFY(!SettingsManager::getDefaultAnnotationColor(QStringLiteral("Default")).isValid());
        QVERIFY(!SettingsManager::getDefaultAnnotationColor(QString()).isValid());
    }

    void logDebugInformationSwitch()
    {
        QVERIFY(!SettingsManager::getLogDebugInformation());
        manager_->setValue(SettingsManager::kLogDebugInformationKey, true);
        QVERIFY(SettingsManager::getLogDebugInformation());
        manager_->setValue(SettingsManager::kLogDebugInformationKey, QStringLiteral("no"));
        QVERIFY(!SettingsManager::getLogDebugInformation());
    }
};

ZYV_TEST_MAIN(TestSettingsUpgrade)
#include "tst_settingsupgrade.moc"
