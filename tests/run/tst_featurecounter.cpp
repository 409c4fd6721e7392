#include "zyvtest.h"

#include "run/tlfeaturecounter.h"

#include <QDataStream>
#include <QFileInfo>
#include <QLocalSocket>
#include <QtEndian>

namespace {

QByteArray countReport(const QHash<QByteArray, quint64>& counts)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out << counts;
    QByteArray message(4, '\0');
    qToBigEndian<quint32>(quint32(body.size()), message.data());
    return message + body;
}

} // namespace

class TestFeatureCounter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Reports arrive over the counter's own channel and add up per link and port; a message that is no
    // count report changes nothing.
    void reportsAddUp()
    {
        TLFeatureCounter counter;
        QCOMPARE(counter.fullServerName(), QString());
        QVERIFY(counter.start());
        const QString name = counter.fullServerName();
        QVERIFY(!name.isEmpty());
        QLocalSocket socket;
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(5000));
        // The junk comes first: once both reports are counted it has been read and passed over.
        QByteArray junk(4, '\0');
        qToBigEndian<quint32>(3, junk.data());
        socket.write(junk + "abc");
        socket.write(countReport({{"LINK -1 7", 3}, {"PORT -1 2.4", 3}, {"UnexpectedInput CSV::lakes", 2}}));
        socket.write(countReport({{"LINK -1 7", 4}}));
        QVERIFY(socket.waitForBytesWritten(5000));
        QTRY_COMPARE_WITH_TIMEOUT(counter.reportCount(), 2, 10000);
        QCOMPARE(counter.linkCount(QStringLiteral("-1 7")), qint64(7));
        QCOMPARE(counter.portCount(QStringLiteral("-1 2.4")), qint64(3));
        QCOMPARE(counter.unexpectedInput().value(QStringLiteral("CSV::lakes")), qint64(2));
        QCOMPARE(counter.totalLinkFeatures(), qint64(7));
        counter.clearAll();
        QVERIFY(counter.isEmpty());
        QCOMPARE(counter.reportCount(), 0);
        QVERIFY(counter.updateDocument());
        counter.setUpdateDocument(false);
        QVERIFY(!counter.updateDocument());
    }
};

ZYV_TEST_MAIN(TestFeatureCounter)
#include "tst_featurecounter.moc"
