/*
 * Checks the table of built-in macros that is reached through one shared instance. One test looks
 * at the table as a whole: its two name sets, the descriptions and the GUI lines made from them.
 * The other two are table-driven, so Qt Test calls the slot ending in _data first and then runs
 * the slot of the same name once for each row. Their rows fix which suffixed names are found and
 * which user-typed names are turned back in a text.
 */
#include "zyvtest.h"

#include "uicore/builtinmacros.h"

#include <QTest>

using ui::core::BuiltInMacros;

class TestBuiltInMacros : public QObject
{
    Q_OBJECT

private slots:
    // The two sets are apart: 14 standard names, 24 server names, every name described.
    void tableShape()
    {
        const BuiltInMacros& macros = BuiltInMacros::instance();
        QCOMPARE(macros.standardMacros().size(), 14);
        QCOMPARE(macros.serverMacros().size(), 24);
        QVERIFY(!macros.standardMacros().intersects(macros.serverMacros()));
        for (const QString& name : macros.standardMacros() + macros.serverMacros())
            QVERIFY2(!macros.description(name).isEmpty(), qPrintable(name));
        // Lists are compared here, so the order counts too: ZYV_MF_DIR comes before ZYV_HOME.
        QCOMPARE(macros.userTypedNames(), (QList<QString>{QStringLiteral("ZYV_MF_DIR"), QStringLiteral("ZYV_HOME")}));
        // A GUI line is followed directly by the macro's description, and reads as that macro's line.
        QCOMPARE(macros.guiLine(QStringLiteral("ZYV_SHAREDRESOURCE_LOG")),
                 QStringLiteral("GUI OPTIONAL DIRNAME_SRC ZYV_SHAREDRESOURCE_LOG ZYV Corvix Logs Directory"));
        QCOMPARE(macros.guiLine(QStringLiteral("ZYV_TOPIC_MESSAGE")),
                 QStringLiteral("GUI OPTIONAL FILEMUSTEXIST ZYV_TOPIC_MESSAGE All_Files(*)|* ZYV Corvix Topic Message"));
        // An empty string says that a name has no GUI line, even though the loop above wants a
        // description for it.
        QVERIFY(macros.guiLine(QStringLiteral("ZYV_JOB_ID")).isEmpty());
        QVERIFY(macros.guiLine(QStringLiteral("ZYV_HOME")).isEmpty());
    }

    void lookupMacro_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("server macro") << true << "ZYV_ENGINE" << true;
        // Read from the end, _ENCODED comes off first and _USERTYPED second, which leaves
        // ZYV_ENGINE. With the two swapped, as in the next row, the name must not be found.
        QTest::newRow("user-typed then encoded") << true << "ZYV_ENGINE_USERTYPED_ENCODED" << true;
        QTest::newRow("encoded then user-typed: suffixes go in one order only")
            << true << "ZYV_ENGINE_ENCODED_USERTYPED" << false;
        QTest::newRow("encoded") << true << "ZYV_TOPIC_ENCODED" << true;
        QTest::newRow("a suffix goes once") << true << "ZYV_ENGINE_ENCODED_ENCODED" << false;
        QTest::newRow("standard macro is not a server macro") << true << "ZYV_HOME" << false;
        QTest::newRow("case differs") << true << "zyv_engine" << false;
        QTest::newRow("standard set") << false << "ZYV_MF_DIR_USERTYPED" << true;
        QTest::newRow("server macro is not standard") << false << "ZYV_ENGINE" << false;
        QTest::newRow("user parameter") << false << "SourceDataset" << false;
    }
    void lookupMacro()
    {
        QFETCH(bool, server);
        QFETCH(QString, name);
        QFETCH(bool, found);
        const BuiltInMacros& macros = BuiltInMacros::instance();
        QCOMPARE(macros.lookupMacro(server ? macros.serverMacros() : macros.standardMacros(), name), found);
        // isServerMacro takes no set, so it can be held against the result only in server rows. In
        // the row that looks for ZYV_ENGINE among the standard names, found is false while
        // isServerMacro would say true.
        if (server)
            QCOMPARE(macros.isServerMacro(name), found);
    }

    void undoUserTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("folder at the start") << "$(ZYV_MF_DIR_USERTYPED)out.log" << "$(ZYV_MF_DIR)out.log";
        // ZYV_WORKSPACE_DIR is not among the userTypedNames, so its suffix stays although it has
        // the right form.
        QTest::newRow("not a user-typed name") << "$(ZYV_WORKSPACE_DIR_USERTYPED)out.log"
                                               << "$(ZYV_WORKSPACE_DIR_USERTYPED)out.log";
        QTest::newRow("both names, every occurrence")
            << "$(ZYV_HOME_USERTYPED)a;$(ZYV_MF_DIR_USERTYPED)b;$(ZYV_MF_DIR_USERTYPED)c"
            << "$(ZYV_HOME)a;$(ZYV_MF_DIR)b;$(ZYV_MF_DIR)c";
        QTest::newRow("case-sensitive") << "$(zyv_mf_dir_USERTYPED)x" << "$(zyv_mf_dir_USERTYPED)x";
        QTest::newRow("without the closing bracket") << "$(ZYV_MF_DIR_USERTYPED" << "$(ZYV_MF_DIR_USERTYPED";
        QTest::newRow("plain text") << "C:/logs/run.log" << "C:/logs/run.log";
    }
    void undoUserTyped()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The text is edited in place. QFETCH made a local copy, so the row itself stays as it
        // was.
        BuiltInMacros::instance().undoUserTyped(text);
        QCOMPARE(text, expected);
    }
};

ZYV_TEST_MAIN(TestBuiltInMacros)
#include "tst_builtinmacros.moc"
