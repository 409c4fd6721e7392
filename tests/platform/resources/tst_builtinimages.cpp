// The built-in images that the code names are shipped: every icon constant, and every ":/images/…" path
// written anywhere in the sources, resolves to an image of its own (not the fallback) that draws.
#include "zyvtest.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "resources/zyvresourcesinit.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>

namespace {

// The built-in image paths written as literals in the text: ":/images/<name>.svg" or ".png". Paths built
// at run time (with "%1" or "<name>" in them) are not literals of one image and are left out.
QStringList imageLiteralsIn(const QString& text)
{
    static const QRegularExpression literal(QStringLiteral(R"re("(:/images/[A-Za-z0-9_.\-/]+\.(?:svg|png))")re"));
    QStringList paths;
    for (auto it = literal.globalMatch(text); it.hasNext();)
        paths.append(it.next().captured(1));
    return paths;
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Whether the image has at least one pixel that is not fully transparent.
bool hasInk(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                return true;
        }
    }
    return false;
}

// The source files of the tree, without the build trees and the tests (tests name missing images on purpose).
QStringList sourceFiles()
{
    const QDir root(zyvtest::sourceDir());
    QStringList files;
    const QStringList tops = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& top : tops) {
        if (top.startsWith(QLatin1String("build")) || top == QLatin1String("tests"))
            continue;
        QDirIterator it(root.filePath(top), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
    }
    return files;
}

// Every image literal of the sources, each with the first file that names it.
QHash<QString, QString> imageLiteralsOfTheSources()
{
    QHash<QString, QString> found;
    for (const QString& file : sourceFiles()) {
        for (const QString& path : imageLiteralsIn(readAll(file))) {
            if (!found.contains(path))
                found.insert(path, file);
        }
    }
    return found;
}

} // namespace

class TestBuiltInImages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        zyvInitResources();
        QZYVResourceManager::setDropInFolder(QString());
    }

    void literalsAreFound_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("string literal") << R"(QStringLiteral(":/images/generic_pan.svg"))"
                                        << QStringList{":/images/generic_pan.svg"};
        QTest::newRow("constant") << R"(static constexpr char kA[] = ":/images/a.svg"; char kB[] = ":/images/b.png";)"
                                  << QStringList{":/images/a.svg", ":/images/b.png"};
        QTest::newRow("sub-folder") << R"(":/images/splash/zyvtrellan.png")"
                                    << QStringList{":/images/splash/zyvtrellan.png"};
        QTest::newRow("built at run time") << R"(":/images/view_%0.%1" ":/images/splash_%1.svg")" << QStringList{};
        QTest::newRow("named in a comment") << R"(// (":/images/<file>") or ":/images/..." paths)" << QStringList{};
        QTest::newRow("folder only") << R"(":/images" ":/images/")" << QStringList{};
        QTest::newRow("not an image") << R"(":/theme/Default.ini" ":/images/notes.txt")" << QStringList{};
    }

    void literalsAreFound()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, paths);
        QCOMPARE(imageLiteralsIn(text), paths);
    }

    // Every path of the icon constants is shipped and draws at the sizes the tool bars and menus use.
    void everyIconConstantIsShipped()
    {
        const QString header = readAll(zyvtest::sourceDir() + QStringLiteral("/platform/resources/qzyvresicon.h"));
        const QStringList paths = imageLiteralsIn(header);
        QVERIFY(paths.contains(QString::fromLatin1(qzyvres::Icon::kGenericHome)));
        QVERIFY(paths.contains(QString::fromLatin1(qzyvres::Icon::kZyvPackage)));
        QStringList missing;
        for (const QString& path : paths) {
            if (QZYVResourceManager::resolveResource(path) != path) {
                missing.append(path);
                continue;
            }
            QVERIFY2(QSvgRenderer(path).isValid(), qPrintable(path));
            for (int side : {24, 48}) {
                const QPixmap pixmap = QZYVResourceManager::getPixmapFromSVG(path, QSize(side, side), QIcon::Normal,
                                                                             QIcon::Off, 1.0);
                QCOMPARE(pixmap.size(), QSize(side, side));
                QVERIFY2(hasInk(pixmap.toImage()), qPrintable(path));
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not shipped: ") + missing.join(QStringLiteral(", "))));
    }

    // Every ":/images/…" path written in the sources is served by a shipped image (a ".png" path may be
    // served by the ".svg" of the same name, as the resource manager does).
    void everyImagePathOfTheSourcesIsShipped()
    {
        const QHash<QString, QString> literals = imageLiteralsOfTheSources();
        QVERIFY(literals.contains(QString::fromLatin1(qzyvres::Icon::kGenericHome)));
        QStringList missing;
        for (auto it = literals.constBegin(); it != literals.constEnd(); ++it) {
            const QString served = QZYVResourceManager::resolveResource(it.key());
            if (served.isEmpty() || !served.startsWith(QLatin1String(":/images/")))
                missing.append(it.key() + QStringLiteral(" (") + QDir(zyvtest::sourceDir()).relativeFilePath(it.value())
                               + QLatin1Char(')'));
        }
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not shipped: ") + missing.join(QStringLiteral(", "))));
    }
};

ZYV_TEST_MAIN(TestBuiltInImages)
#include "tst_builtinimages.moc"
