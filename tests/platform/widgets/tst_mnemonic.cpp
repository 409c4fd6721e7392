/*
 * Checks the letter found behind an ampersand in a menu text, and the choice of a letter that no
 * other action in a list uses. Both tests are driven by tables: a row gives the input and the
 * expected letter or text, and the slot of the same name without "_data" runs once per row.
 */
#include "zyvtest.h"

#include "widgets/qzyvmnemonic.h"

#include <QAction>

#include <memory>
#include <vector>

class TestMnemonic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mnemonicOfText_data();
    void mnemonicOfText();
    void uniqueMnemonic_data();
    void uniqueMnemonic();
};

void TestMnemonic::mnemonicOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("letter");

    QTest::newRow("first letter") << QStringLiteral("&Navigator") << QStringLiteral("n");
    QTest::newRow("inner letter") << QStringLiteral("Sa&ve") << QStringLiteral("v");
    QTest::newRow("none") << QStringLiteral("Navigator") << QString();
    // A doubled ampersand stands for a visible one and is skipped as a pair, so the space after it
    // is not a mnemonic; in "A && &B" the search goes on to the b.
    QTest::newRow("literal ampersand only") << QStringLiteral("Save && Close") << QString();
    QTest::newRow("after a literal ampersand") << QStringLiteral("A && &B") << QStringLiteral("b");
    QTest::newRow("trailing ampersand") << QStringLiteral("Odd&") << QString();
}

void TestMnemonic::mnemonicOfText()
{
    QFETCH(QString, text);
    QFETCH(QString, letter);
    const QChar found = qzyv::mnemonicOf(text);
    // A null QChar turned into a QString would be one character long and differ from the empty
    // text of the "none" rows, so it is mapped by hand.
    QCOMPARE(found.isNull() ? QString() : QString(found), letter);
}

void TestMnemonic::uniqueMnemonic_data()
{
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("free first letter") << QStringList{QStringLiteral("&Reset windows")} << QStringLiteral("Navigator")
                                       << QStringLiteral("&Navigator");
    QTest::newRow("taken first letter moves on")
        << QStringList{QStringLiteral("&Navigator")} << QStringLiteral("Node list") << QStringLiteral("N&ode list");
    QTest::newRow("own free mnemonic kept") << QStringList{QStringLiteral("&Navigator")}
                                            << QStringLiteral("Trans&former") << QStringLiteral("Trans&former");
    // The old ampersand is dropped, then the letters are tried in order: n and o are taken, d is
    // free, giving "No&de list".
    QTest::newRow("own taken mnemonic replaced")
        << QStringList{QStringLiteral("&Navigator"), QStringLiteral("&Overview")} << QStringLiteral("&Node list")
        << QStringLiteral("No&de list");
    QTest::newRow("case does not matter") << QStringList{QStringLiteral("&translation log")}
                                          << QStringLiteral("Tools") << QStringLiteral("T&ools");
    // The only letter is taken, so no mnemonic is set, and the doubled ampersand must come through
    // unchanged.
    QTest::newRow("literal ampersand kept, not a mnemonic")
        << QStringList{QStringLiteral("&Save")} << QStringLiteral("S && S") << QStringLiteral("S && S");
    QTest::newRow("every letter taken: none")
        << QStringList{QStringLiteral("&a"), QStringLiteral("&b")} << QStringLiteral("ab") << QStringLiteral("ab");
}

void TestMnemonic::uniqueMnemonic()
{
    QFETCH(QStringList, others);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    // Owns the actions while list holds plain pointers to them, so it has to live as long as the
    // list is in use.
    std::vector<std::unique_ptr<QAction>> owned;
    QList<QAction*> list;
    for (const QString& other : others) {
        owned.push_back(std::make_unique<QAction>(other));
        list.append(owned.back().get());
    }
    // Menus contain separators, which have no text; one in the list must not disturb the search.
    QAction separator;
    separator.setSeparator(true);
    list.append(&separator);
    QAction action(text);
    list.append(&action); // the action itself among the others does not block its own letter
    qzyv::assignUniqueMnemonic(&action, list);
    QCOMPARE(action.text(), expected);
}

ZYV_TEST_MAIN(TestMnemonic)
#include "tst_mnemonic.moc"
