/*
 * Checks small text, colour and item helpers against tables of inputs, and runs the controller's
 * Send To with a shell script in the place of the mail program. Much of what the helpers read is
 * state of the whole process: the installed translator, the temporary folder, the search path and
 * the theme. The first two are set up once before the tests. The last two are changed inside a
 * test under a scope guard, which puts them back even when a failing check leaves the function
 * early.
 */
#include "zyvtest.h"

#include "documentfixture.h"

#include "canvas/tlguitheme.h"
#include "document/sharedworkspacehelpers.h"
#include "resources/qzyvresourcemanager.h"
#include "resources/qzyvthemesettings.h"
#include "server/qzyvservermanager.h"
#include "toolkit/tempfiles.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/workspaceloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtCore5Compat/QTextCodec>

using namespace docfixture;

namespace {

// Translates a few texts of no context, as installed translations would.
class HelperTranslator : public QTranslator
{
public:
    // Answers for texts without a context and returns a null string for everything else, which Qt
    // takes as "no translation" and replaces with the source text.
    QString translate(const char* context, const char* text, const char*, int) const override
    {
        if (context && *context)
            return QString();
        const QString source = QString::fromUtf8(text);
        if (source == QLatin1String("metres"))
            return QStringLiteral("Meter");
        // A text that itself contains the separator, to show that a value is looked up whole and
        // not split again.
        if (source == QLatin1String("a: b"))
            return QStringLiteral("A-B");
        return QString();
    }
    // A QTranslator that has loaded no file reports itself empty. This one answers from code, so
    // it has to say that it has translations.
    bool isEmpty() const override { return false; }
};

// The folders that Send To makes for its copies, listed so that a test can compare them before and
// after a call.
QStringList helperMailtoFolders()
{
    return QDir(vxk::zyvTempDir()).entryList({QStringLiteral("tl-mailto-*")}, QDir::Dirs);
}

} // namespace

// The shared helpers: tooltip values localised, line breaks found, 8-bit texts, a data-virtualization
// item refreshed only where there is one to refresh, and Send To handing a saved copy to the mail
// program (a stand-in on the search path that records how it was called).
class TestSharedWorkspaceHelpers : public QObject
{
    Q_OBJECT

    HelperTranslator translator_;
    QTemporaryDir bin_;

private Q_SLOTS:
    void initTestCase()
    {
        loadCatalogue();
        QVERIFY(vxk::setZyvTempDir(QDir::homePath() + QStringLiteral("/temporary")));
        // Qt keeps the pointer and does not take ownership; the translator is a member so that it
        // stays alive while the tests run.
        QCoreApplication::installTranslator(&translator_);
    }
    void init() { resetInteractions(); }

    void tooltipLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shown");
        // A line is split at the first colon followed by a blank, and the trimmed rest is looked
        // up: "Unit:   metres  " gives "metres" and so "Unit: Meter". Without the separator, or
        // without a translation, the line comes back unchanged down to its trailing blanks.
        QTest::newRow("no separator") << "metres" << "metres";
        QTest::newRow("no blank after the colon") << "Unit:metres" << "Unit:metres";
        QTest::newRow("value localised") << "Unit: metres" << "Unit: Meter";
        QTest::newRow("value trimmed first") << "Unit:   metres  " << "Unit: Meter";
        QTest::newRow("two separators: the rest is one text") << "Unit: a: b" << "Unit: A-B";
        QTest::newRow("no translation: the line as it was") << "Unit: inches  " << "Unit: inches  ";
        QTest::newRow("empty name kept") << ": metres" << ": Meter";
    }
    void tooltipLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, shown);
        QCOMPARE(TLlocalizedParameterTooltipLine(line), shown);
    }

    void lineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("index");
        // The kinds of break are ranked, not taken by position: a line feed first, then a carriage
        // return, then a form feed. In "a\fb\rc" the answer is therefore 3, although the form feed
        // stands at 1.
        QTest::newRow("a line feed wins over an earlier carriage return") << "a\r\nb" << 0 << 2;
        QTest::newRow("a carriage return alone") << "a\rb" << 0 << 1;
        QTest::newRow("a form feed alone") << "a\fb" << 0 << 1;
        QTest::newRow("carriage return before a form feed") << "a\fb\rc" << 0 << 3;
        QTest::newRow("none") << "abc" << 0 << -1;
        QTest::newRow("from after the first") << "a\nb\nc" << 2 << 3;
        // The text has four characters, so -1 starts at index 3, which is the last line feed
        // itself.
        QTest::newRow("negative start counts from the end") << "a\nb\n" << -1 << 3;
    }
    void lineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, index);
        QCOMPARE(FirstLineBreakIndex(text, start), index);
    }

    void eightBitTexts()
    {
        // The accented letter takes two bytes in UTF-8 and one in ISO-8859-1, so the codec passed
        // in must be the one used.
        QCOMPARE(qrw(QStringLiteral("Café"), QTextCodec::codecForName("UTF-8")), QByteArray("Caf\xc3\xa9"));
        QCOMPARE(qrw(QStringLiteral("Café"), QTextCodec::codecForName("ISO-8859-1")), QByteArray("Caf\xe9"));
        QCOMPARE(qrw(QString(), QTextCodec::codecForLocale()), QByteArray());
    }

    void dataVirtualizationItems_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("record");
        QTest::addColumn<bool>("saved");
        // Each row lacks one condition for a refresh and meets those the other rows test, except
        // the server, which is absent throughout. The last row fails for that reason alone.
        QTest::newRow("not a data-virtualization workspace") << int(TLSuperDoc::Workspace) << true << true;
        QTest::newRow("without its record") << int(TLSuperDoc::DataVirtualization) << false << true;
        QTest::newRow("paths that do not resolve") << int(TLSuperDoc::DataVirtualization) << true << false;
        QTest::newRow("no server connected") << int(TLSuperDoc::DataVirtualization) << true << true;
    }
    void dataVirtualizationItems()
    {
        QFETCH(int, type);
        QFETCH(bool, record);
        QFETCH(bool, saved);
        // The rows rely on this; with a connected server the last one would no longer test a
        // refusal.
        QCOMPARE(QZYVServerManager::instance()->connectedState(), QZYVServerManager::Disconnected);
        Controlled c;
        c.doc->setDocumentType(type);
        if (record)
            c.doc->mainDocument()->setDataVirtualizationMetadata(ZYVCorvixMetadata::DataVirtualization{
                QStringLiteral("https://server.example"), QStringLiteral("repo"), QStringLiteral("roads")});
        c.doc->setPathName(saved ? QDir::homePath() + QStringLiteral("/dv.zqw")
                                 : QStringLiteral("/no/such/folder/dv.zqw"),
                           false);
        QVERIFY(!downloadDVItem(*c.doc->mainDocument(), false, nullptr));
        QVERIFY(!downloadDVItem(*c.doc->mainDocument(), true, nullptr));
    }

    void sendTo_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::newRow("a saved workspace") << true;
        QTest::newRow("a workspace never saved") << false;
    }
    void sendTo()
    {
        QFETCH(bool, saved);
        const QString record = bin_.filePath(QStringLiteral("mail-arguments"));
        // The record of the row before would satisfy the wait below before the new call has
        // written anything.
        QFile::remove(record);
        const QString mail = bin_.filePath(QStringLiteral("xdg-email"));
        // The script writes to a ".part" file and then renames it, so the record is complete as
        // soon as it exists. Arguments are separated by NUL, which keeps the blank in "My
        // roads.zqw" from splitting a path.
        QVERIFY(zyvtest::writeAll(mail, "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + record.toUtf8() + ".part'\nmv '"
                                            + record.toUtf8() + ".part' '" + record.toUtf8() + "'\n"));
        QVERIFY(QFile::setPermissions(mail, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin_.path().toUtf8() + ":" + path);
        const auto restore = qScopeGuard([&] { qputenv("PATH", path); });

        Controlled c;
        buildSample(*c.doc);
        const QString own = QDir::homePath() + QStringLiteral("/My roads.zqw");
        if (saved)
            c.doc->setPathName(own, false);
        QVERIFY(c.controller->fileSendTo());
        // The mail program runs as a process of its own, so its record may appear after
        // fileSendTo() has returned.
        QTRY_VERIFY(QFileInfo::exists(record));
        QStringList arguments = QString::fromUtf8(zyvtest::readAll(record)).split(QChar(0));
        // The last argument also ends in NUL, which leaves an empty piece after the split.
        arguments.removeAll(QString());
        QCOMPARE(arguments.size(), 4);
        QCOMPARE(arguments.at(0), QStringLiteral("--subject"));
        QCOMPARE(arguments.at(1), saved ? own : kDefaultWorkspaceName);
        QCOMPARE(arguments.at(2), QStringLiteral("--attach"));
        const QFileInfo copy(arguments.at(3));
        QVERIFY(copy.isAbsolute());
        QCOMPARE(copy.fileName(), saved ? QStringLiteral("My roads.zqw") : kDefaultWorkspaceName);
        QVERIFY(copy.absolutePath().startsWith(QDir(vxk::zyvTempDir()).absolutePath() + QStringLiteral("/tl-mailto-")));
        // The copy may hold data from the workspace and lies in a temporary folder, so neither
        // group nor others may read it.
        QCOMPARE(copy.permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
        // The copy is the workspace; the workspace itself is not touched.
        TLSuperDoc reread;
        QVERIFY(WorkspaceLoader(&reread, copy.absoluteFilePath()).loadFile(false, false, -1));
        QCOMPARE(reread.mainDocument()->transformerNodes().size(), 2);
        // The path was set without writing the file. Its absence shows that Send To saved its copy
        // without saving the document in its own place.
        QVERIFY(!QFileInfo::exists(own));
        QCOMPARE(c.doc->pathName(), saved ? own : QString());
        QVERIFY(QZYVInteraction::records().isEmpty());
    }

    void sendToWithoutAMailProgram()
    {
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QDir::homePath().toUtf8()); // no mail program there
        const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
        const QStringList before = helperMailtoFolders();
        Controlled c;
        buildSample(*c.doc);
        QZYVInteraction::pushAnswer(QStringLiteral("could not be sent"), QStringLiteral("Ok"));
        QVERIFY(!c.controller->fileSendTo());
        QCOMPARE(recordsWith(QStringLiteral("The workspace could not be sent: no mail program was found.")).size(), 1);
        QCOMPARE(QZYVInteraction::last().kind, QStringLiteral("error"));
        // A send that fails must not leave its temporary folder behind.
        QCOMPARE(helperMailtoFolders(), before);
    }

    // Colours around the two thresholds, over the bundled canvas colour (250, 251, 252): a background
    // within 14 of the canvas is darkened (or lightened above it); a text within 57 of the background's
    // brightness turns black (red above 99) or off-white.
    void textReadableOverTheCanvas_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QColor>("textAfter");
        QTest::addColumn<QColor>("backgroundAfter");
        const QColor offWhite(244, 243, 237);
        // The canvas has 250, so 237 is 13 below it and is darkened; the text at 180 is 57 from
        // 237 and is replaced, by black since its red is above 99. One step outside both limits,
        // 235 and 177 lie 15 and 58 away and stay as they are.
        QTest::newRow("background 13 below the canvas, text 57 from it")
            << QColor(180, 0, 0) << QColor(237, 237, 237) << true << QColor(Qt::black) << QColor(237, 237, 237).darker(110);
        QTest::newRow("background 15 below the canvas, text 58 from it")
            << QColor(177, 0, 0) << QColor(235, 235, 235) << false << QColor(177, 0, 0) << QColor(235, 235, 235);
        QTest::newRow("background above the canvas is lightened")
            << QColor(20, 20, 20) << QColor(255, 255, 255) << false << QColor(20, 20, 20) << QColor(255, 255, 255).lighter(110);
        QTest::newRow("dark text on a dark background")
            << QColor(60, 60, 60) << QColor(30, 30, 30) << true << offWhite << QColor(30, 30, 30);
        QTest::newRow("red 99 turns off-white")
            << QColor(99, 0, 0) << QColor(100, 100, 100) << true << offWhite << QColor(100, 100, 100);
        QTest::newRow("red 100 turns black")
            << QColor(100, 0, 0) << QColor(100, 100, 100) << true << QColor(Qt::black) << QColor(100, 100, 100);
        // A transparent background is the canvas itself.
        QTest::newRow("transparent background")
            << QColor(240, 0, 0) << QColor(0, 0, 0, 0) << true << QColor(Qt::black) << QColor(0, 0, 0, 0).lighter(110);
    }
    void textReadableOverTheCanvas()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QFETCH(bool, replaced);
        QFETCH(QColor, textAfter);
        QFETCH(QColor, backgroundAfter);
        // The expected colours in the table are worked out from this canvas colour, so a different
        // theme should fail here and not in the rows.
        QCOMPARE(TLGUITheme::instance()->canvasColor(), QColor(250, 251, 252));
        // The result speaks of the text alone: in the row with a white background the background
        // changes and the call still returns false. Both colours are changed in place.
        QCOMPARE(TLAdjustTextAndBackgroundForCanvas(text, background), replaced);
        QCOMPARE(text, textAfter);
        QCOMPARE(background, backgroundAfter);
    }

    // A theme switch changes the canvas colour the rule compares with.
    void themeSwitchReadsTheCanvasColourAgain()
    {
        // 240 lies 10 below the canvas of 250, within the limit of 14, and so is darkened under
        // the bundled theme.
        QColor text(0, 0, 0);
        QColor background(240, 240, 240);
        TLAdjustTextAndBackgroundForCanvas(text, background);
        QCOMPARE(background, QColor(240, 240, 240).darker(110));

        const QString file = QZYVResourceManager::dropInFolder() + QStringLiteral("/theme/Default.ini");
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        // Set up before the file is written, so the theme is restored on any way out. The file has
        // to go first, or the reload would read the dark canvas again.
        const auto restore = qScopeGuard([&] {
            QFile::remove(file);
            QZYVThemeSettings::instance()->reloadThemeSettings();
        });
        QFile dark(file);
        QVERIFY(dark.open(QIODevice::WriteOnly));
        dark.write("[Colors]\ncanvasColor=30,30,30\n");
        // Closed before the reload, which reads the file from disk and could otherwise find it
        // still empty.
        dark.close();
        QZYVThemeSettings::instance()->reloadThemeSettings();
        QCOMPARE(TLGUITheme::instance()->canvasColor(), QColor(30, 30, 30));
        // Set afresh because the call above changed it. Against a canvas of 30 the same 240 is far
        // away and stays, while 35 is 5 above it and is lightened.
        background = QColor(240, 240, 240);
        TLAdjustTextAndBackgroundForCanvas(text, background);
        QCOMPARE(background, QColor(240, 240, 240));
        background = QColor(35, 35, 35);
        TLAdjustTextAndBackgroundForCanvas(text, background);
        QCOMPARE(background, QColor(35, 35, 35).lighter(110));
    }
};

ZYV_TEST_MAIN(TestSharedWorkspaceHelpers)
#include "tst_sharedworkspacehelpers.moc"
