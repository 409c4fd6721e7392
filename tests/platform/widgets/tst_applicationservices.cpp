/*
 * Checks the helpers a program uses around its main window: application name and settings store,
 * monitor details, splash screen, progress dialog, object names and link resolution. Each test
 * stands for one helper and compares its answers with what Qt itself reports or with files made in
 * a temporary folder. The application name is process-wide state, and the settings store follows
 * it.
 */
#include "zyvtest.h"

#include "uicore/settingsmanager.h"
#include "widgets/qzyvapplication.h"
#include "widgets/qzyvmacutils.h"
#include "widgets/qzyvmonitors.h"
#include "widgets/qzyvobjectname.h"
#include "widgets/qzyvprogressdialog.h"
#include "widgets/qzyvsplashscreen.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIODevice>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSize>
#include <QTemporaryDir>
#include <QWidget>

class TestApplicationServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void applicationNameSelectsTheSettingsStore()
    {
        const QString before = QCoreApplication::applicationName();
        // With false only the display name changes. The settings key follows the display name all
        // the same, although applicationName() keeps its old value.
        setApplicationName(QStringLiteral("ZYV Modrake"), false);
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("ZYV Modrake"));
        QCOMPARE(QCoreApplication::applicationName(), before);
        QCOMPARE(getSettingsKeyForApplication(), QStringLiteral("ZYV Modrake"));

        // With true the application name changes too, and the settings file takes its name from
        // it, ending in "ZYV Trellan.ini".
        setApplicationName(QStringLiteral("ZYV Trellan"), true);
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("ZYV Trellan"));
        QCOMPARE(getSettingsKeyForApplication(), QStringLiteral("ZYV Trellan"));
        ui::core::SettingsManager::instance()->setValue(QStringLiteral("Settings/Probe"), 1);
        QVERIFY(ui::core::SettingsManager::instance()->settingsFilePath().endsWith(QStringLiteral("ZYV Trellan.ini")));
        // Test mode alone does not make the test suite's environment.
        QVERIFY(!isTestsuiteEnv());
    }

    void monitors()
    {
        QCOMPARE(getNumMonitors(), int(QGuiApplication::screens().size()));
        QVERIFY(getNumMonitors() >= 1);
        const QString specs = getMonitorSpecs();
        // The text holds one entry per monitor, joined by "; ", so two monitors give one separator
        // and two parts.
        QCOMPARE(specs.split(QStringLiteral("; ")).size(), getNumMonitors());
        const QSize size = QGuiApplication::primaryScreen()->size();
        // The primary screen comes first, written as width x height and then @; a 1920 by 1080
        // screen starts with "1920x1080@".
        QVERIFY(specs.startsWith(QStringLiteral("%1x%2@").arg(size.width()).arg(size.height())));
        QCOMPARE(getDevicePixelRatio(), QGuiApplication::primaryScreen()->devicePixelRatio());
    }

    void splashScreen()
    {
        // A bare program name, without folder or extension, is looked up among the built-in
        // images.
        QZYVSplashScreen splash(QStringLiteral("zyvtrellan"), QGuiApplication::primaryScreen());
        QVERIFY(!splash.pixmap().isNull());
        // The program's own built-in image, not the plain card.
        QCOMPARE(splash.imageFile(), QStringLiteral(":/images/splash/zyvtrellan.svg"));
        QCOMPARE(splash.pixmap().size(), QSize(480, 300));
        QVERIFY(!splash.isAnimated()); // test mode
        // Without animation the call completes before it returns and leaves the window fully
        // opaque, so no event loop is needed before the checks.
        splash.animate();
        QVERIFY(!splash.isAnimating()); // finished at once
        QCOMPARE(splash.windowOpacity(), 1.0);
        splash.updateMessage(QStringLiteral("Loading Transformers..."));
        QCOMPARE(splash.message(), QStringLiteral("Loading Transformers..."));
        QCOMPARE(splash.accessibleDescription(), QStringLiteral("SplashScreen"));

        // An image file given by path is used; names never reach outside the image folders.
        QTemporaryDir folder;
        const QString image = folder.filePath(QStringLiteral("splash.png"));
        // The size differs from the 480 by 300 of the built-in image, so the pixmap size below
        // shows which image was used.
        QPixmap pixmap(40, 20);
        pixmap.fill(Qt::red);
        QVERIFY(pixmap.save(image));
        QZYVSplashScreen fromFile(image);
        QCOMPARE(fromFile.imageFile(), image);
        QCOMPARE(fromFile.pixmap().size(), QSize(40, 20));
        // Backslashes are ordinary file name characters on Linux, yet a name climbing up with them
        // must find nothing as well.
        QCOMPARE(QZYVSplashScreen::findSplashImage(QStringLiteral("..\\..\\secret")), QString());
        // An unknown name leaves imageFile() empty but still gives a pixmap, so a splash screen
        // can be shown for a program that has no image.
        QZYVSplashScreen missing(QStringLiteral("no-such-program"));
        QCOMPARE(missing.imageFile(), QString());
        QVERIFY(!missing.pixmap().isNull());
    }

    void progressDialog()
    {
        // A range from 0 to 0 is Qt's way of asking for a busy indicator; the range 0 to 10 below
        // counts steps instead.
        QZYVProgressDialog busy(QStringLiteral("ZYV Trellan"), QStringLiteral("Installing..."), 0, 0);
        busy.setCancelButton(nullptr);
        QVERIFY(busy.isBusyIndicator());
        QCOMPARE(busy.windowTitle(), QStringLiteral("ZYV Trellan"));
        QCOMPARE(busy.labelText(), QStringLiteral("Installing..."));
        // QProgressDialog waits four seconds by default before it appears; 0 removes that delay.
        QCOMPARE(busy.minimumDuration(), 0);
        QZYVProgressDialog counting(QStringLiteral("Compare"), QStringLiteral("Comparing..."), 0, 10);
        QVERIFY(!counting.isBusyIndicator());
    }

    void objectNamesAreMirrored()
    {
        QWidget window;
        QZYVSetObjectName(&window, QStringLiteral("MainWindow"));
        QCOMPARE(window.objectName(), QStringLiteral("MainWindow"));
        QCOMPARE(window.accessibleDescription(), QStringLiteral("MainWindow"));

        auto* search = new QLineEdit(&window);
        search->setObjectName(QStringLiteral("QuickSearch"));
        auto* described = new QLabel(QStringLiteral("Navigator"), &window);
        described->setObjectName(QStringLiteral("NavigatorLabel"));
        described->setAccessibleDescription(QStringLiteral("kept"));
        // Copies the object names of the window's children into their accessible descriptions, but
        // only where the description is empty, so "kept" stays.
        QZYVMirrorObjectNames(&window);
        QCOMPARE(search->accessibleDescription(), QStringLiteral("QuickSearch"));
        QCOMPARE(described->accessibleDescription(), QStringLiteral("kept"));
        // The accessible name stays what Qt derives from the visible text.
        QCOMPARE(described->accessibleName(), QString());

        // A plain QObject has no accessible description, so only its name is set and the call must
        // not assume a widget.
        QObject plain;
        QZYVSetObjectName(&plain, QStringLiteral("NotAWidget"));
        QCOMPARE(plain.objectName(), QStringLiteral("NotAWidget"));
    }

    void desktopAliases()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("workspace.zqw"));
        // The target has to exist, because canonicalFilePath() returns an empty string for a
        // missing file.
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString link = folder.filePath(QStringLiteral("alias.zqw"));
        QVERIFY(QFile::link(target, link));
        // Compared with the canonical path, since the temporary folder may itself be reached
        // through a link.
        QCOMPARE(QZYVMacUtils::dereferenceFilename(link), QFileInfo(target).canonicalFilePath());
        // A path that is not a link comes back exactly as given, and so does one that does not
        // exist.
        QCOMPARE(QZYVMacUtils::dereferenceFilename(target), target);
        QCOMPARE(QZYVMacUtils::dereferenceFilename(QStringLiteral("/no/such/file")), QStringLiteral("/no/such/file"));
        QZYVMacUtils::initializeWindowOptions(); // nothing to do on Linux, callable at any time
    }
};

ZYV_TEST_MAIN(TestApplicationServices)
#include "tst_applicationservices.moc"
