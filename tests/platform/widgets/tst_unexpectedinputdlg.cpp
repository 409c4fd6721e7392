/*
 * Drives the unexpected-input dialog and checks its table and the one setting it stores. rows()
 * reads the table's model without showing the dialog, while doNotShowAgain() runs exec() with an
 * answer queued in QZYVInteraction, whose handler sets the check box before the dialog ends. The
 * queue and the settings are shared by the whole program, so init() clears the queue and removes
 * the key before every row.
 */
#include "zyvtest.h"

#include "uicore/settingsmanager.h"
#include "widgets/qzyvcheckbox.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvtableview.h"
#include "widgets/qzyvunexpectedinputdlg.h"

#include <QAbstractItemModel>
#include <QHeaderView>

// "Unexpected Input": counts shown as given in natural order of the names, and OK storing whether the
// dialog shows again; closing it otherwise stores nothing.
class TestUnexpectedInputDlg : public QObject
{
    Q_OBJECT

    static QVariant stored()
    {
        // Returns the raw QVariant, so that a key not written since init() removed it shows as
        // invalid; toBool() alone could not tell that from a stored false.
        return ui::core::SettingsManager::instance()->value(QZYVUnexpectedInputDlg::kSettingShowUnexpectedInputDlg);
    }

private slots:
    void init()
    {
        QZYVInteraction::clear();
        ui::core::SettingsManager::instance()->remove(QZYVUnexpectedInputDlg::kSettingShowUnexpectedInputDlg);
    }

    void rows()
    {
        // A plain case-sensitive sort would give Road2, parks, road10. The expected order needs
        // case ignored and the 2 compared with the 10 as numbers. The counts are text, so the
        // comma in "1,024" and the zeros in "007" stay.
        QZYVUnexpectedInputDlg dialog({{QStringLiteral("road10"), QStringLiteral("1,024")},
                                       {QStringLiteral("Road2"), QStringLiteral("007")},
                                       {QStringLiteral("parks"), QStringLiteral("3")}});
        QCOMPARE(dialog.rows(), (QList<QPair<QString, QString>>{{"parks", "3"}, {"Road2", "007"}, {"road10", "1,024"}}));
        const QAbstractItemModel* model = dialog.table()->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Feature Type"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Feature Count"));
        QVERIFY(dialog.table()->verticalHeader()->isHidden());
        QCOMPARE(dialog.table()->selectionMode(), QAbstractItemView::NoSelection);

        QZYVUnexpectedInputDlg empty({});
        // Without counts the table has no rows but keeps its two columns.
        QCOMPARE(empty.table()->model()->rowCount(), 0);
        QCOMPARE(empty.table()->model()->columnCount(), 2);
    }

    void doNotShowAgain_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QVariant>("setting"); // invalid: untouched
        // The setting is the opposite of the box: clear stores true and ticked stores false.
        QTest::newRow("OK, box clear") << false << "Ok" << QVariant(true);
        QTest::newRow("OK, box ticked") << true << "Ok" << QVariant(false);
        QTest::newRow("closed, box ticked") << true << "reject" << QVariant();
    }
    void doNotShowAgain()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, answer);
        QFETCH(QVariant, setting);
        QZYVUnexpectedInputDlg dialog({{QStringLiteral("a"), QStringLiteral("1")}});
        QZYVScriptedAnswer reply;
        reply.match = QStringLiteral("Unexpected Input");
        reply.answer = answer;
        reply.handler = [ticked](QDialog& d) {
            // static_cast makes no run-time check; it holds because the answer is matched to the
            // title of the one dialog this test opens.
            static_cast<QZYVUnexpectedInputDlg&>(d).doNotShowBox()->setChecked(ticked);
            return QString();
        };
        // Has to be queued before exec(), which does not return until the dialog has ended.
        QZYVInteraction::pushAnswer(reply);
        QCOMPARE(dialog.exec(), answer == QLatin1String("Ok") ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (!setting.isValid())
            QVERIFY(!stored().isValid());
        else
            QCOMPARE(stored().toBool(), setting.toBool());
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    }
};

ZYV_TEST_MAIN(TestUnexpectedInputDlg)
#include "tst_unexpectedinputdlg.moc"
