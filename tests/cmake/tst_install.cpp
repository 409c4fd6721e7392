#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

// `cmake --install` of the built tree into a prefix whose name holds a space: the programs, their data, the
// desktop entries (valid, starting the installed programs, with the file types each opens), the suite's file
// types in the desktop's MIME database, the icons; and the installed editor, moved with its tree, runs the
// installed sample with the data and engine it finds beside itself.
class TestInstall : public QObject
{
    Q_OBJECT

    QTemporaryDir root_;
    QString prefix_;

    struct Result
    {
        int exitCode = -1;
        QString output;
    };

    static Result runTool(const QString& program, const QStringList& arguments,
                          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        Result result;
        if (process.waitForStarted(10000) && process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit)
            result.exitCode = process.exitCode();
        result.output = QString::fromUtf8(process.readAll());
        return result;
    }

    static QString tool(const char* name)
    {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (found.isEmpty())
            qWarning("%s is not installed: tools/install-deps.sh installs it", name);
        return found;
    }

    // The value of a key of a desktop entry's main group, as the entry format writes it (escapes kept).
    static QString entryValue(const QString& path, const QString& key)
    {
        const QStringList lines = QString::fromUtf8(zyvtest::readAll(path)).split(QLatin1Char('\n'));
        for (const QString& line : lines)
            if (line.startsWith(key + QLatin1Char('=')))
                return line.mid(key.size() + 1);
        return QString();
    }

    // The program an Exec value starts: its first word, with the escapes of a string value and of a quoted
    // argument undone.
    static QString execProgram(const QString& exec)
    {
        QString value;
        for (qsizetype i = 0; i < exec.size(); ++i) {
            if (exec.at(i) == QLatin1Char('\\') && i + 1 < exec.size()) {
                const QChar next = exec.at(++i);
                value += next == QLatin1Char('s') ? QChar(QLatin1Char(' ')) : next;
            } else {
                value += exec.at(i);
            }
        }
        QString program;
        if (!value.startsWith(QLatin1Char('"')))
            return value.section(QLatin1Char(' '), 0, 0).replace(QStringLiteral("%%"), QStringLiteral("%"));
        for (qsizetype i = 1; i < value.size(); ++i) {
            const QChar c = value.at(i);
            if (c == QLatin1Char('"'))
                break;
            if (c == QLatin1Char('\\') && i + 1 < value.size())
                program += value.at(++i);
            else
                program += c;
        }
        return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(root_.isValid());
        prefix_ = root_.filePath(QStringLiteral("zyv suite"));
        const QString cmake = tool("cmake");
        QVERIFY(!cmake.isEmpty());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DESTDIR"));
        const Result installed = runTool(cmake, {QStringLiteral("--install"), zyvtest::binDir() + QStringLiteral("/.."),
                                                 QStringLiteral("--prefix"), prefix_},
                                         environment);
        QVERIFY2(installed.exitCode == 0, qPrintable(installed.output.right(3000)));
        // The desktop's look-ups of this process (the MIME database) search the prefix first.
        qputenv("XDG_DATA_DIRS", (prefix_ + QStringLiteral("/share:/usr/local/share:/usr/share")).toUtf8());
    }

    void installsProgramsAndTheirData()
    {
        const QDir prefix(prefix_);
        for (const char* program : {"zyvtrellan", "zyvmodrake", "zyvhastrel", "zyvlumsight", "zyvauthhandler", "zyv",
                                    "zyvlocalservices", "zyvcorvix", "zyvaccountservice", "zyvassistantservice"})
            QVERIFY2(QFileInfo(prefix.filePath(QStringLiteral("bin/") + QLatin1String(program))).isExecutable(), program);
        // The data as the build made it (the databases and the help pages come from the build), the sample with its
        // datasets; what went to the desktop is not in the data folder.
        for (const char* file : {"catalogue/categories.json", "theme/Default.ini", "ranks/translation_component_ranks.db",
                                 "help/zyv_help_system.db", "help/tl_index.html", "help/generated.txt",
                                 "assistant/rules.json", "examples/sample.zqw", "examples/data/roads.csv",
                                 "examples/data/parks.geojson"})
            QVERIFY2(QFileInfo(prefix.filePath(QStringLiteral("share/zyv/") + QLatin1String(file))).isFile(), file);
        QVERIFY(!QFileInfo::exists(prefix.filePath(QStringLiteral("share/zyv/desktop"))));
        // The desktop's caches of the prefix were brought up to date.
        QVERIFY(QFileInfo(prefix.filePath(QStringLiteral("share/mime/mime.cache"))).isFile());
        QVERIFY(QFileInfo(prefix.filePath(QStringLiteral("share/applications/mimeinfo.cache"))).isFile());
    }

    void desktopEntries_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("arguments"); // what follows the program in Exec
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<bool>("shown");
        const QString workspace = QStringLiteral("application/x-zyv-workspace");
        const QString transformer = QStringLiteral("application/x-zyv-transformer");
        QTest::newRow("editor") << "zyvtrellan" << "%f"
                                << QStringList{workspace, QStringLiteral("application/x-zyv-workspace-template"),
                                               QStringLiteral("application/x-zyv-package"), transformer}
                                << true;
        QTest::newRow("definition editor")
            << "zyvmodrake" << "%f" << QStringList{QStringLiteral("application/x-zyv-transformer+json"), transformer}
            << true;
        QTest::newRow("runner") << "zyvhastrel" << "%F" << QStringList{workspace} << true;
        QTest::newRow("viewer") << "zyvlumsight" << "--single-application %F"
                                << QStringList{QStringLiteral("application/x-zyv-viewspace"),
                                               QStringLiteral("application/x-zyv-feature-store"),
                                               QStringLiteral("text/csv"), QStringLiteral("application/geo+json")}
                                << true;
        QTest::newRow("sign-in handler") << "zyvauthhandler" << "%u"
                                         << QStringList{QStringLiteral("x-scheme-handler/zyv-auth")} << false;
    }

    void desktopEntries()
    {
        QFETCH(QString, program);
        QFETCH(QString, arguments);
        QFETCH(QStringList, types);
        QFETCH(bool, shown);
        const QString entry = prefix_ + QStringLiteral("/share/applications/") + program + QStringLiteral(".desktop");
        QVERIFY(QFileInfo(entry).isFile());

        const QString validator = tool("desktop-file-validate");
        QVERIFY(!validator.isEmpty());
        const Result validated = runTool(validator, {entry});
        QVERIFY2(validated.exitCode == 0 && validated.output.isEmpty(), qPrintable(validated.output));

        // It starts the program of this installation, whatever the PATH holds: the prefix's space is quoted.
        const QString exec = entryValue(entry, QStringLiteral("Exec"));
        QVERIFY2(exec.endsWith(QLatin1Char(' ') + arguments), qPrintable(exec));
        QCOMPARE(execProgram(exec), QDir(prefix_).filePath(QStringLiteral("bin/") + program));
        QCOMPARE(entryValue(entry, QStringLiteral("MimeType")), types.join(QLatin1Char(';')) + QLatin1Char(';'));
        QCOMPARE(entryValue(entry, QStringLiteral("NoDisplay")) == QLatin1String("true"), !shown);
        if (shown) {
            QCOMPARE(entryValue(entry, QStringLiteral("Icon")), program);
            QVERIFY(QFileInfo(prefix_ + QStringLiteral("/share/icons/hicolor/scalable/apps/") + program
                              + QStringLiteral(".svg"))
                        .isFile());
        }
        // The suite's own types are known to the desktop; the desktop knows which programs open each.
        const QByteArray handlers = zyvtest::readAll(prefix_ + QStringLiteral("/share/applications/mimeinfo.cache"));
        for (const QString& type : types) {
            if (type.startsWith(QLatin1String("application/x-zyv-")))
                QVERIFY2(QMimeDatabase().mimeTypeForName(type).isValid(), qPrintable(type));
            const QRegularExpression line(QStringLiteral("(^|\n)%1=[^\n]*\\b%2\\.desktop;")
                                              .arg(QRegularExpression::escape(type), program));
            QVERIFY2(line.match(QString::fromUtf8(handlers)).hasMatch(), qPrintable(type));
        }
    }

    // A type that several programs take opens in the editor when the user has chosen nothing, not in the runner
    // (a double-clicked workspace is opened, not run).
    void defaultPrograms()
    {
        QSettings defaults(prefix_ + QStringLiteral("/share/applications/mimeapps.list"), QSettings::IniFormat);
        defaults.beginGroup(QStringLiteral("Default Applications"));
        for (const char* type : {"application/x-zyv-workspace", "application/x-zyv-workspace-template",
                                 "application/x-zyv-package", "application/x-zyv-transformer"})
            QCOMPARE(defaults.value(QLatin1String(type)).toString(), QStringLiteral("zyvtrellan.desktop"));
        QCOMPARE(defaults.value(QStringLiteral("x-scheme-handler/zyv-auth")).toString(),
                 QStringLiteral("zyvauthhandler.desktop"));
    }

    void fileTypes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("icon");
        const QByteArray zip("PK\x03\x04\x14\0\0\0\0\0", 10);
        QTest::newRow("workspace") << "roads.zqw" << QByteArray("ZQW0001\n<workspace/>\n")
                                   << "application/x-zyv-workspace" << "text/plain" << "zyvtrellan";
        QTest::newRow("workspace by its first line")
            << "roads" << QByteArray("ZQW0001\n#! TITLE=\"Roads\"\n") << "application/x-zyv-workspace" << "text/plain"
            << "zyvtrellan";
        QTest::newRow("template") << "roads.zqwt" << zip << "application/x-zyv-workspace-template" << "application/zip"
                                  << "zyvtrellan";
        QTest::newRow("package") << "tools.zpkg" << zip << "application/x-zyv-package" << "application/zip"
                                 << "zyvtrellan";
        QTest::newRow("transformer") << "Rank.zqx" << QByteArray("TRANSFORMER_NAME Rank\n")
                                     << "application/x-zyv-transformer" << "text/plain" << "zyvmodrake";
        QTest::newRow("transformer in JSON") << "Rank.zqxj" << QByteArray("{\"name\": \"Rank\"}\n")
                                             << "application/x-zyv-transformer+json" << "application/json"
                                             << "zyvmodrake";
        QTest::newRow("viewspace") << "view.qzt" << QByteArray("{\"views\": []}\n") << "application/x-zyv-viewspace"
                                   << "application/json" << "zyvlumsight";
        QTest::newRow("feature store") << "roads.kdq" << QByteArray("{\"featureType\": \"roads\"}\n")
                                       << "application/x-zyv-feature-store" << "text/plain" << "zyvlumsight";
    }

    void fileTypes()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, type);
        QFETCH(QString, parent);
        QFETCH(QString, icon);
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        QVERIFY(zyvtest::writeAll(path, content));
        const QMimeType found = QMimeDatabase().mimeTypeForFile(path);
        QCOMPARE(found.name(), type);
        QVERIFY2(found.inherits(parent), qPrintable(found.parentMimeTypes().join(QLatin1Char(' '))));
        QCOMPARE(found.iconName(), icon);
        QVERIFY2(found.comment().startsWith(QLatin1String("ZYV ")), qPrintable(found.comment()));
    }

    // Moved as a whole, the tree still works: the editor finds its data and its engine beside itself, not in the
    // source tree it was built from, and runs the installed sample (a copy of it: the run writes beside it).
    void movedTreeRunsTheSample()
    {
        const QString moved = root_.filePath(QStringLiteral("moved"));
        QVERIFY(QDir().rename(prefix_, moved));
        QTemporaryDir work;
        QVERIFY(QDir(work.path()).mkpath(QStringLiteral("data")));
        const QString examples = moved + QStringLiteral("/share/zyv/examples/");
        for (const char* file : {"sample.zqw", "data/roads.csv", "data/parks.geojson"})
            QVERIFY(QFile::copy(examples + QLatin1String(file), work.filePath(QLatin1String(file))));

        // The status bar names the data folder until a workspace opens: the editor starts without one and opens the
        // sample from the File menu.
        const QJsonArray script{QJsonObject{{"record", "StatusBar"}},
                                QJsonObject{{"menu", "File > Open..."}},
                                QJsonObject{{"focus", "GraphicsView_Main"}},
                                QJsonObject{{"shortcut", "F5"}},
                                QJsonObject{{"await", "translation"}, {"timeout", 60000}},
                                QJsonObject{{"quit", 0}}};
        const QJsonArray answers{QJsonObject{{"match", "Open"}, {"answer", work.filePath(QStringLiteral("sample.zqw"))}},
                                 QJsonObject{{"match", "Translation"}, {"answer", "Ok"}, {"repeat", true}}};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(moved + QStringLiteral("/bin/zyvtrellan"), {}, script, answers),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());

        const QList<QJsonObject> bar = run.recorded(QStringLiteral("StatusBar"));
        QCOMPARE(bar.size(), 1);
        const QStringList texts = zyvtest::ScriptedRun::texts(bar.first().value(QStringLiteral("texts")));
        const QString home = QStringLiteral(" - ") + QDir::toNativeSeparators(moved + QStringLiteral("/share/zyv/"));
        QVERIFY2(std::any_of(texts.cbegin(), texts.cend(), [&](const QString& text) { return text.endsWith(home); }),
                 qPrintable(texts.join(QLatin1Char('\n'))));

        QStringList logged;
        for (const QJsonObject& line : run.lines(QStringLiteral("log.jsonl")))
            logged.append(line.value(QStringLiteral("text")).toString());
        QVERIFY2(logged.filter(QStringLiteral("Translation was SUCCESSFUL")).size() == 1,
                 qPrintable(logged.join(QLatin1Char('\n')).right(3000)));
        QVERIFY(QFileInfo(work.filePath(QStringLiteral("output/major_roads.csv"))).isFile());
    }
};

ZYV_TEST_MAIN(TestInstall)
#include "tst_install.moc"
