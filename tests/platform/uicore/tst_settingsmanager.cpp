/*
 * Checks SettingsManager, the process-wide singleton that keeps each application's settings in an
 * ini file, and SettingsNotifier, which signals changes. The running program's file follows from a
 * settings directory, an explicit file and an application name; init sets all three for a new
 * temporary folder and cleanup clears them, so no test reads another's values. Tests write through
 * the manager or straight into the file, then read back through the manager, a separate QSettings
 * object or the raw bytes. Environment variables and test mode outlast a test function, so tests
 * that change them also put them back.
 */
#include "zyvtest.h"

#include "uicore/linkstyle.h"
#include "uicore/settingsmanager.h"
#include "uicore/settingsnotifier.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <thread>
#include <vector>

using ui::core::SettingsManager;
using ui::core::SettingsNotifier;

namespace {

// Replaces a store from outside the manager, as an editor or another program would. QFile creates
// a file but not its folder, so the folder is made first.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// A file that cannot be opened gives empty content, so a store that was never written fails the
// caller's check for its text.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSettingsManager : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> folder_;
    SettingsManager* manager_ = SettingsManager::instance();

    // Asks the manager on each call, so the path follows the directory, file and name in force at
    // that moment.
    QString appFile() const { return manager_->settingsFilePath(); }

private Q_SLOTS:
    // Every test gets stores of its own.
    void init()
    {
        // The previous test's folder is removed by this assignment, together with the stores in
        // it.
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        manager_->setSettingsDirectory(folder_->path());
        // An explicit file takes precedence over directory and name. One that is still set would
        // make the other two settings here have no effect.
        manager_->setSettingsFile(QString());
        manager_->setApplicationName(QStringLiteral("ZYV Test"));
    }

    void cleanup()
    {
        manager_->setSettingsDirectory(QString());
        manager_->setSettingsFile(QString());
        manager_->setApplicationName(QString());
    }

    void storesLiveUnderTheUserConfigFolder()
    {
        // Drops the folder set by init, so the default place applies. The test only asks for paths
        // and writes nothing there.
        manager_->setSettingsDirectory(QString());
        const QString expectedFolder = QDir::homePath() + QStringLiteral("/.config/zyv");
        QCOMPARE(manager_->settingsDirectory(), expectedFolder);
        QCOMPARE(manager_->settingsFilePath(), expectedFolder + QStringLiteral("/ZYV Test.ini"));
        QCOMPARE(manager_->settingsFilePathForApplication(SettingsManager::kTrellanApplicationName),
                 expectedFolder + QStringLiteral("/ZYV Trellan.ini"));
    }

    // The store path is kept between reads: every change of what it is made from must still move it.
    void storeFollowsEveryChangeOfItsPlace()
    {
        manager_->setValue(QStringLiteral("Where"), QStringLiteral("first folder"));
        QCOMPARE(manager_->value(QStringLiteral("Where")).toString(), QStringLiteral("first folder"));

        QTemporaryDir second;
        manager_->setSettingsDirectory(second.path());
        // The key exists in the first folder alone. An invalid value shows that the read went to
        // the new place and not to a store still open from before.
        QVERIFY(!manager_->value(QStringLiteral("Where")).isValid());
        QCOMPARE(QFileInfo(manager_->settingsFilePath()).absolutePath(), QFileInfo(second.path()).absoluteFilePath());

        manager_->setApplicationName(QStringLiteral("ZYV Other"));
        QVERIFY(manager_->settingsFilePath().endsWith(QStringLiteral("/ZYV Other.ini")));
        manager_->setApplicationName(QStringLiteral("ZYV Test"));

        manager_->setSettingsDirectory(folder_->path());
        // The first value is still there, so moving away neither cleared nor overwrote the first
        // store.
        QCOMPARE(manager_->value(QStringLiteral("Where")).toString(), QStringLiteral("first folder"));

        const QString file = second.filePath(QStringLiteral("chosen.ini"));
        // The chosen file decides the path although a directory and a name are set too.
        manager_->setSettingsFile(file);
        QCOMPARE(manager_->settingsFilePath(), QFileInfo(file).absoluteFilePath());
        // Has to be cleared first, or the chosen file would hide the effect of the environment
        // variable below.
        manager_->setSettingsFile(QString());

        // Without a folder of its own the store follows the user's configuration folder.
        const QByteArray savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        manager_->setSettingsDirectory(QString());
        // The variable changes without any call on the manager. A path kept from earlier is right
        // only if the manager notices the new value when it is asked for the path.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(second.path()));
        const QString underSecond = manager_->settingsFilePath();
        // Put back before the comparisons, because a failing QCOMPARE leaves the function at once
        // and later tests would then run with the changed variable.
        qputenv("XDG_CONFIG_HOME", savedConfigHome);
        QCOMPARE(QFileInfo(underSecond).absolutePath(), QFileInfo(second.path() + QStringLiteral("/zyv")).absoluteFilePath());
        // With the variable restored the path has to move back, so the change is noticed in both
        // directions.
        QVERIFY(manager_->settingsFilePath() != underSecond);
    }

    void applicationNamesCannotLeaveTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain") << "ZYV Modrake"
                               << "ZYV Modrake.ini";
        // The leading dot and both slashes become underscores, while dots further on stay:
        // ../../evil turns into _._.._evil. Without a slash the remaining dots cannot lead to a
        // parent folder.
        QTest::newRow("parent folder") << "../../evil"
                                       << "_._.._evil.ini";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "_etc_passwd.ini";
        QTest::newRow("hidden") << ".hidden"
                                << "_hidden.ini";
        // With no name the file is called ZYV.ini, the same file name that the suite-wide store
        // has.
        QTest::newRow("empty") << ""
                               << "ZYV.ini";
    }
    void applicationNamesCannotLeaveTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        const QString path = manager_->settingsFilePathForApplication(name);
        QCOMPARE(QFileInfo(path).fileName(), fileName);
        // The file has to lie directly in the settings folder, neither above it nor in a subfolder
        // named by the input.
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(folder_->path()).absoluteFilePath());
    }

    void valuesRoundTrip_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text") << "Inspection Trigger" << QVariant(QStringLiteral("Selection"));
        // A bare comma in an ini file separates list items, so this text has to be quoted and
        // escaped in the file to come back as one piece.
        QTest::newRow("text with commas and quotes") << "Title" << QVariant(QStringLiteral("a, \"b\", c"));
        QTest::newRow("non-latin text") << "Name" << QVariant(QStringLiteral("Straße Ωμέγα 日本"));
        QTest::newRow("int") << "Object Connection Style" << QVariant(2);
        QTest::newRow("negative int") << "Offset" << QVariant(-17);
        QTest::newRow("bool") << "Show Tool Button Text" << QVariant(true);
        QTest::newRow("double") << "Zoom" << QVariant(1.25);
        QTest::newRow("list") << "Recent File List/File" << QVariant(QStringList{"/a b.zqw", "/c,d.zqw"});
        // The ini format writes a list of one item like plain text, so it can come back as a text
        // and needs the conversion in the test.
        QTest::newRow("one-item list") << "Recent File List/File" << QVariant(QStringList{"/only.zqw"});
        // The length is passed because the first byte is zero and would otherwise end the array at
        // once.
        QTest::newRow("bytes") << "Window States/HistorySplitterState" << QVariant(QByteArray("\0\x01\xff", 3));
        QTest::newRow("colour") << "Grid Colour" << QVariant(QColor(10, 20, 30, 40));
        // In an ini file the first part of the key becomes the section and the other parts stay in
        // the key, so a deep group has to be put together again on reading.
        QTest::newRow("deep group") << "Window States/Quick Add/SplitterSizes" << QVariant(QStringLiteral("120,180"));
    }
    void valuesRoundTrip()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        manager_->setValue(key, value);
        QVERIFY(manager_->contains(key));

        // A separate settings object on the same file reads the same content.
        std::unique_ptr<QSettings> other(SettingsManager::getApplicationSettings(manager_->applicationName()));
        QVariant read = other->value(key);
        // An ini file holds text, so the number 2 may be read as the text 2. Converting to the
        // type that was written makes the comparison one of content.
        QVERIFY(read.convert(value.metaType()));
        QCOMPARE(read, value);
        QVERIFY(QFileInfo::exists(appFile()));
    }

    void writesReachTheFileAtOnce()
    {
        manager_->setValue(QStringLiteral("Settings/Max MRU"), 8);
        // No sync stands between the write and this read of the raw bytes, so setValue itself has
        // to bring the change to disk.
        const QByteArray content = readFile(appFile());
        QVERIFY2(content.contains("[Settings]"), content.constData());
        // Ini keys cannot hold a blank as it is; QSettings writes it as %20.
        QVERIFY2(content.contains("Max%20MRU=8"), content.constData());
    }

    void changesFromOtherProcessesArePickedUp()
    {
        manager_->setValue(QStringLiteral("Settings/Max MRU"), 4);
        // Another program rewrites the file behind this one's back.
        writeFile(appFile(), "[Settings]\nMax%20MRU=12\nExtra=1\n");
        // QSettings keeps what it has read in memory. The sync makes it take in the changed file,
        // after which 12 replaces the 4 written above.
        manager_->sync();
        QCOMPARE(SettingsManager::getSettingInt(QStringLiteral("Settings/Max MRU"), 0), 12);
        // This key was never set through the manager, so finding it shows that the file was really
        // read again.
        QVERIFY(manager_->contains(QStringLiteral("Settings/Extra")));
    }

    void groupsAndRemoval()
    {
        manager_->setValue(QStringLiteral("Xform Recently Used/Tester"), 3);
        manager_->setValue(QStringLiteral("Xform Recently Used/Creator"), 1);
        manager_->setValue(QStringLiteral("Top"), QStringLiteral("x"));
        // Without an argument, childGroups and childKeys look at the top level: one group and the
        // key Top, but not the keys inside the group.
        QCOMPARE(manager_->childGroups(), QStringList{"Xform Recently Used"});
        QCOMPARE(manager_->childKeys(), QStringList{"Top"});
        QStringList keys = manager_->childKeys(QStringLiteral("Xform Recently Used"));
        // Sorted first, so that the check does not depend on the order in which the store lists
        // its keys.
        keys.sort();
        QCOMPARE(keys, (QStringList{"Creator", "Tester"}));

        // Given the name of a group, remove takes out all keys below it and leaves the rest, here
        // Top, alone.
        manager_->remove(QStringLiteral("Xform Recently Used"));
        QVERIFY(manager_->childGroups().isEmpty());
        QVERIFY(!manager_->contains(QStringLiteral("Xform Recently Used/Tester")));
        QVERIFY(manager_->contains(QStringLiteral("Top")));
        manager_->unsetValue(QStringLiteral("Top"), ui::core::kStatValNumber, QVariant());
        QVERIFY(!manager_->contains(QStringLiteral("Top")));
        QCOMPARE(manager_->value(1, QStringLiteral("Top"), QStringLiteral("fallback")).toString(),
                 QStringLiteral("fallback"));
    }

    void explicitFileIsUsedForTheRunningProgram()
    {
        // The folder custom does not exist yet, so the first write has to create it as well as the
        // file.
        const QString path = folder_->filePath(QStringLiteral("custom/own.ini"));
        manager_->setSettingsFile(path);
        QCOMPARE(manager_->settingsFilePath(), path);
        manager_->setValue(QStringLiteral("Key"), QStringLiteral("v"));
        QVERIFY(readFile(path).contains("Key=v"));
        // Asking for the running program by name has to lead to the chosen file and not to ZYV
        // Test.ini in the settings folder.
        std::unique_ptr<QSettings> same(SettingsManager::getApplicationSettings(QStringLiteral("ZYV Test")));
        QCOMPARE(same->fileName(), path);
        // Other applications keep their own files.
        std::unique_ptr<QSettings> trellan(SettingsManager::getTrellanSettings());
        QVERIFY(trellan->fileName() != path);
    }

    void programSettingsObjectsShareTheStore()
    {
        // Makes this application the running program, so that the manager and getTrellanSettings()
        // work on the same file.
        manager_->setApplicationName(SettingsManager::kTrellanApplicationName);
        {
            // The inner block destroys this object, and with that its changes are written before
            // the manager reads them.
            std::unique_ptr<QSettings> settings(SettingsManager::getTrellanSettings());
            settings->beginGroup(QStringLiteral("Quick Add"));
            settings->setValue(QStringLiteral("buf"), QStringLiteral("Bufferer"));
            settings->endGroup();
        }
        QCOMPARE(manager_->value(QStringLiteral("Quick Add/buf")).toString(), QStringLiteral("Bufferer"));
        std::unique_ptr<QSettings> suite(SettingsManager::getZYVSettings());
        QCOMPARE(QFileInfo(suite->fileName()).fileName(), QStringLiteral("ZYV.ini"));
        // The suite-wide store is another file, so a key written for one program must not show up
        // in it.
        QVERIFY(!suite->contains(QStringLiteral("Quick Add/buf")));
    }

    // Hand-edited or damaged values give the caller's default, never a made-up value.
    void typedGettersFallBackToTheDefault_data()
    {
        // Each row holds one raw ini line, the getter to call, the default passed to it and the
        // expected answer. An empty line stands for a missing key.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("defaultValue");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("bool missing") << QByteArray() << "bool" << QVariant(true) << QVariant(true);
        QTest::newRow("bool garbage") << QByteArray("K=banana") << "bool" << QVariant(true) << QVariant(true);
        // QVariant::toBool takes text for true unless it is empty, 0 or false. With a default of
        // false, this row catches a getter that relies on that; the row with a default of true
        // would let it pass.
        QTest::newRow("bool garbage, default false")
            << QByteArray("K=banana") << "bool" << QVariant(false) << QVariant(false);
        QTest::newRow("bool number 5") << QByteArray("K=5") << "bool" << QVariant(true) << QVariant(true);
        QTest::newRow("bool empty") << QByteArray("K=") << "bool" << QVariant(true) << QVariant(true);
        QTest::newRow("bool false") << QByteArray("K=false") << "bool" << QVariant(true) << QVariant(false);
        // The same conversion would also read NO as true, so the getter has to know this word
        // itself and ignore its case.
        QTest::newRow("bool NO") << QByteArray("K=NO") << "bool" << QVariant(true) << QVariant(false);
        QTest::newRow("bool 1") << QByteArray("K=1") << "bool" << QVariant(false) << QVariant(true);
        QTest::newRow("bool damaged variant")
            << QByteArray("K=@Variant(\\0\\0garbage)") << "bool" << QVariant(true) << QVariant(true);
        QTest::newRow("int ok") << QByteArray("K=42") << "int" << QVariant(7) << QVariant(42);
        QTest::newRow("int negative") << QByteArray("K=-3") << "int" << QVariant(7) << QVariant(-3);
        // The whole text has to be a number. Reading the 12 and dropping the rest would give a
        // value nobody stored.
        QTest::newRow("int trailing garbage") << QByteArray("K=12abc") << "int" << QVariant(7) << QVariant(7);
        QTest::newRow("int fraction") << QByteArray("K=3.5") << "int" << QVariant(7) << QVariant(7);
        // 99999999999 is above 2147483647, the largest int, so the default is given instead of a
        // cut-off number.
        QTest::newRow("int overflow") << QByteArray("K=99999999999") << "int" << QVariant(7) << QVariant(7);
        QTest::newRow("int bool text") << QByteArray("K=true") << "int" << QVariant(7) << QVariant(7);
        // The comma makes QSettings read a list, which cannot be taken for one number.
        QTest::newRow("int list") << QByteArray("K=1, 2") << "int" << QVariant(7) << QVariant(7);
        QTest::newRow("double ok") << QByteArray("K=1e3") << "double" << QVariant(0.5) << QVariant(1000.0);
        QTest::newRow("double garbage") << QByteArray("K=abc") << "double" << QVariant(0.5) << QVariant(0.5);
        // Qt's text conversion accepts nan and inf as doubles, so they have to be refused
        // separately. Neither would be of use to a caller that calculates with the setting.
        QTest::newRow("double nan") << QByteArray("K=nan") << "double" << QVariant(0.5) << QVariant(0.5);
        QTest::newRow("double inf") << QByteArray("K=inf") << "double" << QVariant(0.5) << QVariant(0.5);
        QTest::newRow("string ok") << QByteArray("K=hello") << "string" << QVariant("d") << QVariant("hello");
        QTest::newRow("string missing") << QByteArray() << "string" << QVariant("d") << QVariant("d");
        // The bare comma makes QSettings split the line into two items, yet the caller has to get
        // the one text a, b back.
        QTest::newRow("string hand-written commas")
            << QByteArray("K=a, b") << "string" << QVariant("d") << QVariant("a, b");
        // QSettings uses @Variant to mark serialised data. This data cannot be read, so the answer
        // is the default and not the raw text.
        QTest::newRow("string damaged variant")
            << QByteArray("K=@Variant(garbage)") << "string" << QVariant("d") << QVariant("d");
        QTest::newRow("list ok") << QByteArray("K=a, b, c") << "list" << QVariant(QStringList{"d"})
                                 << QVariant(QStringList{"a", "b", "c"});
        // Without a comma QSettings reads plain text, which has to become a list of one item.
        QTest::newRow("list one item") << QByteArray("K=a") << "list" << QVariant(QStringList{"d"})
                                       << QVariant(QStringList{"a"});
        // A key that is present but empty is a stored empty list, so the default does not apply.
        // For a bool the same line gives the default, since empty text is neither true nor false.
        QTest::newRow("list empty") << QByteArray("K=") << "list" << QVariant(QStringList{"d"})
                                    << QVariant(QStringList());
        QTest::newRow("list missing") << QByteArray() << "list" << QVariant(QStringList{"d"})
                                      << QVariant(QStringList{"d"});
    }
    void typedGettersFallBackToTheDefault()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, kind);
        QFETCH(QVariant, defaultValue);
        QFETCH(QVariant, expected);
        // Keys without a group stand in the General section, so the line is found under the plain
        // name K. Other gives the section some content in the rows that have no line.
        writeFile(appFile(), "[General]\nOther=1\n" + line + "\n");
        // The warning comes while the damaged value is read, so it has to be announced before the
        // getter is called.
        if (line.contains("@Variant"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("invalid type")));

        const QString key = QStringLiteral("K");
        QVariant actual;
        if (kind == QLatin1String("bool"))
            actual = SettingsManager::getSettingBool(key, defaultValue.toBool());
        else if (kind == QLatin1String("int"))
            actual = SettingsManager::getSettingInt(key, defaultValue.toInt());
        else if (kind == QLatin1String("double"))
            actual = SettingsManager::getSettingDouble(key, defaultValue.toDouble());
        else if (kind == QLatin1String("string"))
            actual = SettingsManager::getSettingString(key, defaultValue.toString());
        else
            actual = SettingsManager::getSettingStringList(key, defaultValue.toStringList());
        QCOMPARE(actual, expected);
    }

    void typedGettersReadWhatWasWritten()
    {
        manager_->setValue(QStringLiteral("Flag"), true);
        manager_->setValue(QStringLiteral("Count"), 12);
        manager_->setValue(QStringLiteral("Ratio"), 0.75);
        manager_->setValue(QStringLiteral("Names"), QStringList{"x y", "z"});
        QCOMPARE(SettingsManager::getSettingBool(QStringLiteral("Flag"), false), true);
        QCOMPARE(SettingsManager::getSettingInt(QStringLiteral("Count"), 0), 12);
        QCOMPARE(SettingsManager::getSettingDouble(QStringLiteral("Ratio"), 0.0), 0.75);
        QCOMPARE(SettingsManager::getSettingStringList(QStringLiteral("Names"), {}), (QStringList{"x y", "z"}));
        // Written in this process or read back from the file, the answer is the same.
        manager_->setValue(QStringLiteral("Count"), QStringLiteral("oops"));
        // The text replaced the number 12 in the same running process. The answer must be the
        // default -1, neither the earlier 12 nor a 0 from a failed conversion.
        QCOMPARE(SettingsManager::getSettingInt(QStringLiteral("Count"), -1), -1);
    }

    void damagedFileReadsAsEmpty()
    {
        // A fixed formula gives the same bytes on each run, starting with 11 and 48. As 37 is odd,
        // every byte value turns up, 4096 / 256 = 16 times each, among them zero bytes, line ends
        // and brackets.
        QByteArray junk;
        for (int i = 0; i < 4096; ++i)
            junk.append(char((i * 37 + 11) % 256));
        writeFile(appFile(), junk);
        // The two defaults, 4 and true, have to come through, so content that makes no sense
        // counts as a missing key.
        QCOMPARE(SettingsManager::getSettingInt(QStringLiteral("Settings/Max MRU"), 4), 4);
        QCOMPARE(SettingsManager::getSettingBool(QStringLiteral("Show Tool Button Text"), true), true);
    }

    void notifierFiresOncePerChange()
    {
        QSignalSpy spy(SettingsNotifier::instance(), &SettingsNotifier::settingChanged);
        QCOMPARE(manager_->notifier(), SettingsNotifier::instance());
        const QString key = QStringLiteral("Object Connection Style");

        // There was no value before, so the first write counts as a change.
        manager_->setValue(1, key, 1);
        QCOMPARE(spy.count(), 1);
        // The signal carries the key. takeFirst also removes the entry, so the next count starts
        // from zero.
        QCOMPARE(spy.takeFirst().at(0).toString(), key);

        manager_->setValue(1, key, 1); // same value
        manager_->setValue(1, key, QStringLiteral("1")); // same content, as the file holds it
        QCOMPARE(spy.count(), 0);

        manager_->setValue(1, key, 2);
        QCOMPARE(spy.count(), 1);
        spy.clear();

        // Lists are compared by content: the second write holds an equal list in another object,
        // so the two writes give one signal.
        manager_->setValue(QStringLiteral("List"), QStringList{"a"});
        manager_->setValue(QStringLiteral("List"), QStringList{"a"});
        QCOMPARE(spy.count(), 1);
        spy.clear();

        manager_->remove(key);
        QCOMPARE(spy.count(), 1);
        manager_->remove(key); // nothing left to remove
        manager_->unsetValue(QStringLiteral("Never Set"), 1, QVariant());
        manager_->setValue(QString(), 5); // no key, no write
        // Still the one signal from the first remove. The three calls in between changed nothing
        // in the store and must stay silent.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.takeFirst().at(0).toString(), key);
    }

    void notifierIgnoresRewritesOfValuesWrittenElsewhere()
    {
        // Writes the value through a settings object of its own, which sends no signal through the
        // notifier.
        std::unique_ptr<QSettings> other(SettingsManager::getApplicationSettings(manager_->applicationName()));
        other->setValue(QStringLiteral("Inspection Trigger"), QStringLiteral("User"));
        other->sync();
        QSignalSpy spy(SettingsNotifier::instance(), &SettingsNotifier::settingChanged);
        // The store already holds this value, although the manager did not write it. Whether
        // something changed is judged by the store's content, not by what this manager wrote last.
        manager_->setValue(QStringLiteral("Inspection Trigger"), QStringLiteral("User"));
        QCOMPARE(spy.count(), 0);
        manager_->setValue(QStringLiteral("Inspection Trigger"), QStringLiteral("Selection"));
        QCOMPARE(spy.count(), 1);
    }

    void concurrentWritersLoseNothing()
    {
        // 4 threads with 50 keys each make 200 writes to one store. The keys run from T0/K0 to
        // T3/K49 without overlap, so no write may replace another.
        constexpr int kThreads = 4;
        constexpr int kKeysPerThread = 50;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // t is captured by value, since the loop counts on while the thread is running.
            threads.emplace_back([t] {
                for (int i = 0; i < kKeysPerThread; ++i)
                    SettingsManager::instance()->setValue(QStringLiteral("T%1/K%2").arg(t).arg(i), i);
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        for (int t = 0; t < kThreads; ++t) {
            for (int i = 0; i < kKeysPerThread; ++i)
                QCOMPARE(SettingsManager::getSettingInt(QStringLiteral("T%1/K%2").arg(t).arg(i), -1), i);
        }
    }

    void linkStylesLiveInTheSettings()
    {
        using ui::core::LinkStyle;
        const QList<LinkStyle> builtIn = SettingsManager::builtInLinkStyles();
        QCOMPARE(builtIn.size(), 4);
        // The new store has no link styles yet, and a missing key gives the built-in list.
        QCOMPARE(SettingsManager::getLinkStyles(), builtIn);
        QCOMPARE(SettingsManager::getDefaultLinkStyle().name(), QStringLiteral("<Default>"));
        for (const LinkStyle& style : builtIn)
            QVERIFY2(style.isValid(), qPrintable(style.name()));

        // The comma and the quotes in this name have to survive two layers: the JSON text and the
        // ini file around it.
        LinkStyle mine(QStringLiteral("Mine, \"quoted\""), ui::core::Colour<int>(1, 2, 3), 9, 3);
        // The default style is found by its name. It stands second in the stored list, so taking
        // the first entry would fail the check below.
        LinkStyle myDefault(QStringLiteral("<Default>"), ui::core::Colour<int>(9, 9, 9), 4, 1);
        manager_->setValue(0, SettingsManager::kLinkStylesKey, SettingsManager::toJsonLinkStyles({mine, myDefault}));
        QCOMPARE(SettingsManager::getLinkStyles(), (QList<LinkStyle>{mine, myDefault}));
        QCOMPARE(SettingsManager::getDefaultLinkStyle(), myDefault);

        LinkStyle found;
        QVERIFY(SettingsManager::matchingLinkStyle(SettingsManager::getLinkStyles(), mine.name(), found));
        QCOMPARE(found, mine);
        // Starts with a known value to show that a search without a match returns false and leaves
        // the output argument as it was.
        LinkStyle untouched = mine;
        QVERIFY(!SettingsManager::matchingLinkStyle(builtIn, QStringLiteral("Nope"), untouched));
        QCOMPARE(untouched, mine);

        // A list without "<Default>" still has a default style.
        manager_->setValue(SettingsManager::kLinkStylesKey, SettingsManager::toJsonLinkStyles({mine}));
        // The stored list has one style under another name, so the default comes from the first
        // built-in entry instead.
        QCOMPARE(SettingsManager::getDefaultLinkStyle(), builtIn.first());
        // An empty list is the user's choice and stays empty.
        manager_->setValue(SettingsManager::kLinkStylesKey, SettingsManager::toJsonLinkStyles({}));
        // Unlike a missing key, a stored empty list must not bring the built-in styles back.
        QVERIFY(SettingsManager::getLinkStyles().isEmpty());
    }

    void damagedLinkStylesGiveTheBuiltInList_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("count");
        // A count of 4 means the whole built-in list was used in place of the stored text.
        QTest::newRow("not json") << "Thick;Thin" << 4;
        QTest::newRow("object") << "{\"name\": \"x\"}" << 4;
        // The text breaks off after a complete name. Nothing of it is used, so the result is again
        // the built-in list and not one partly read style.
        QTest::newRow("truncated") << "[{\"name\": \"x\"" << 4;
        // Here the array itself is valid, so it is used: the number and the text are skipped and
        // the object remains, even though it has only a name.
        QTest::newRow("non-object entries skipped") << "[1, \"two\", {\"name\": \"x\"}]" << 1;
    }
    void damagedLinkStylesGiveTheBuiltInList()
    {
        QFETCH(QString, json);
        QFETCH(int, count);
        manager_->setValue(SettingsManager::kLinkStylesKey, json);
        QCOMPARE(SettingsManager::getLinkStyles().size(), qsizetype(count));
    }

    void testModeComesFromTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<bool>("expected");
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("empty") << QByteArray("") << false;
        QTest::newRow("garbage") << QByteArray("maybe") << false;
    }
    void testModeComesFromTheEnvironment()
    {
        QFETCH(QByteArray, variable);
        QFETCH(bool, expected);
        const QByteArray saved = qgetenv("ZYV_TEST_MODE");
        qputenv("ZYV_TEST_MODE", variable);
        // The static function looks at the variable on each call, so the value set just above
        // counts. The flag of the existing manager is not touched by this.
        QCOMPARE(SettingsManager::testModeFromEnvironment(), expected);
        qputenv("ZYV_TEST_MODE", saved);
    }

    void testModeFlag()
    {
        // The test runner starts every test with ZYV_TEST_MODE=1, read when the manager was created.
        QVERIFY(manager_->testMode());
        // The test-suite flag follows ZYV_TESTSUITE_ENV=1 only, never the test-mode flag.
        const QByteArray before = qgetenv("ZYV_TESTSUITE_ENV");
        qunsetenv("ZYV_TESTSUITE_ENV");
        QVERIFY(!SettingsManager::isTestsuiteEnv());
        qputenv("ZYV_TESTSUITE_ENV", "yes");
        // yes would pass as true in many settings, but this flag accepts 1 alone.
        QVERIFY(!SettingsManager::isTestsuiteEnv());
        qputenv("ZYV_TESTSUITE_ENV", "1");
        QVERIFY(SettingsManager::isTestsuiteEnv());
        manager_->setTestMode(false);
        // The variable is still 1, so switching test mode off must leave this flag as it is.
        QVERIFY(SettingsManager::isTestsuiteEnv());
        // Test mode belongs to the singleton, so it is switched on again for the tests that
        // follow.
        manager_->setTestMode(true);
        // A null array means that the variable was not set at all. It is then removed again, as
        // setting it to empty text would be a different state.
        if (before.isNull())
            qunsetenv("ZYV_TESTSUITE_ENV");
        else
            qputenv("ZYV_TESTSUITE_ENV", before);
    }

    void developerModeParameters()
    {
        const QString name = QStringLiteral("IgnoreMinorBuildBackupWarning");
        // The parameter is stored nowhere yet, so the caller's default comes back.
        QCOMPARE(SettingsManager::getInternalVornixDeveloperModeParam(name, QStringLiteral("false")),
                 QStringLiteral("false"));

        writeFile(manager_->settingsFilePathForApplication(SettingsManager::kSuiteStoreName),
                  "[DeveloperMode]\nIgnoreMinorBuildBackupWarning=true\nAIChatGraphVizDumpFolder=/tmp/a,b\n");
        manager_->sync(); // written behind the manager's back, as a developer editing the file would
        QCOMPARE(SettingsManager::getInternalVornixDeveloperModeParam(name, QStringLiteral("false")),
                 QStringLiteral("true"));
        // The value contains a bare comma, which QSettings splits on reading, and still has to
        // come back as one path.
        QCOMPARE(manager_->getInternalVornixDeveloperModeParam(QStringLiteral("AIChatGraphVizDumpFolder")),
                 QStringLiteral("/tmp/a,b"));
        // They live in the suite-wide store, not in the program's own.
        QVERIFY(!manager_->contains(QStringLiteral("DeveloperMode/IgnoreMinorBuildBackupWarning")));

        // A value set in the program hides the one in the file without replacing it: the answer is
        // false now, and true again from the file once the value is cleared.
        SettingsManager::setInternalVornixDeveloperModeParam(name, QStringLiteral("false"));
        QCOMPARE(SettingsManager::getInternalVornixDeveloperModeParam(name, QString()), QStringLiteral("false"));
        SettingsManager::clearInternalVornixDeveloperModeParam(name);
        QCOMPARE(SettingsManager::getInternalVornixDeveloperModeParam(name, QString()), QStringLiteral("true"));
    }

    void argumentsCarryDeveloperParameters_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The option carries name and value in one argument: the part up to the next equals sign
        // is the name, the rest is the value.
        QTest::newRow("two dashes") << QStringList{"--zyv-developer-param=ShowLoginScreen=false"} << "ShowLoginScreen"
                                    << "false";
        QTest::newRow("one dash, upper case")
            << QStringList{"-ZYV-DEVELOPER-PARAM=OutputJsonMode=aicontext"} << "OutputJsonMode"
            << "aicontext";
        // Only the first equals sign after the option divides, so Expr gets a=b and not just a.
        QTest::newRow("value with =") << QStringList{"--zyv-developer-param=Expr=a=b"} << "Expr"
                                      << "a=b";
        // An empty value still counts as given and keeps the default out.
        QTest::newRow("empty value") << QStringList{"--zyv-developer-param=Empty="} << "Empty"
                                     << "";
        QTest::newRow("later wins") << QStringList{"--zyv-developer-param=X=1", "--zyv-developer-param=X=2"} << "X"
                                    << "2";
        // Name and value have to be part of the same argument. The Y=1 that follows is an argument
        // of its own and sets nothing.
        QTest::newRow("value in next argument is not taken") << QStringList{"--zyv-developer-param", "Y=1"} << "Y"
                                                             << "default";
        // The second equals sign comes at once, so the name is empty and the argument is dropped.
        QTest::newRow("no name") << QStringList{"--zyv-developer-param==1"} << ""
                                 << "default";
        QTest::newRow("program path is not an option") << QStringList{} << "Z"
                                                       << "default";
    }
    void argumentsCarryDeveloperParameters()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // The first argument is the program path by convention. It is written like an option here,
        // so that the last row shows whether it is wrongly read as one.
        QList<QByteArray> bytes{QByteArray("--zyv-developer-param=Z=program")};
        for (const QString& argument : arguments)
            bytes << argument.toLocal8Bit();
        // Holds pointers into the byte arrays, so the list is complete before the first pointer is
        // taken and must not change until the call below is over.
        std::vector<const char*> argv;
        for (const QByteArray& b : bytes)
            argv.push_back(b.constData());
        SettingsManager::initFromAppArguments(int(argv.size()), argv.data());

        // The manager keeps all arguments, the program path and the options it has used among
        // them.
        QCOMPARE(manager_->appArguments().size(), qsizetype(argv.size()));
        QCOMPARE(manager_->appArguments().constLast(), QString::fromLocal8Bit(bytes.constLast()));
        QCOMPARE(SettingsManager::getInternalVornixDeveloperModeParam(name, QStringLiteral("default")), expected);
        // The parameters stay in the process after a row has ended. Clearing every name the rows
        // use keeps a value from one row from answering for the next.
        for (const char* n : {"ShowLoginScreen", "OutputJsonMode", "Expr", "Empty", "X", "Y", "Z", ""})
            SettingsManager::clearInternalVornixDeveloperModeParam(QString::fromLatin1(n));
    }
};

ZYV_TEST_MAIN(TestSettingsManager)
#include "tst_settingsmanager.moc"
