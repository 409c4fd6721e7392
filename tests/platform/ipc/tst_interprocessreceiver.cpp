/*
 * Checks InterprocessReceiver from the sender's side, over a real QLocalSocket. The tests write
 * length-prefixed messages to the name the receiver publishes after start, and its callback
 * records them in Received on another thread. Since delivery is asynchronous, the tests poll the
 * locked count before they look at the contents. One test covers reassembly and order, the other
 * the refusal of a message that is too long.
 */
#include "zyvtest.h"

#include "ipc/interprocessreceiver.h"

#include <QFile>
#include <QLocalSocket>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QtEndian>

namespace {

// The prefix is a big-endian 32-bit length that does not count itself: "first" becomes 00 00 00 05
// and five bytes, an empty payload just four zero bytes.
QByteArray framed(const QByteArray& payload)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(payload.size()), out.data());
    return out + payload;
}

} // namespace

// What the callback saw, from the receiver's thread (outside the anonymous namespace: the test class's
// callbacks capture it).
struct Received
{
    // Guards both lists, which grow together: threads[i] is the thread that delivered messages[i].
    QMutex mutex;
    QList<QByteArray> messages;
    QList<QThread*> threads;

    void add(const char* data, qsizetype size)
    {
        QMutexLocker lock(&mutex);
        // Makes a deep copy, so the record does not depend on the callback's buffer after it
        // returns.
        messages.append(QByteArray(data, size));
        threads.append(QThread::currentThread());
    }
    qsizetype count()
    {
        QMutexLocker lock(&mutex);
        return messages.size();
    }
};

class TestInterprocessReceiver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deliversWholeMessagesInOrder()
    {
        Received received;
        // The callback holds a reference to received, which is declared first so that it outlives
        // the receiver.
        zyvutil::InterprocessReceiver receiver([&received](const char* d, qsizetype n) { received.add(d, n); });
        QVERIFY(receiver.fullServerName().isEmpty());
        QVERIFY(receiver.start());
        const QString name = QString::fromUtf8(receiver.fullServerName());
        QVERIFY(!name.isEmpty());
        // Only this user may connect.
        QCOMPARE(QFile::permissions(name) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                             | QFileDevice::WriteOther),
                 QFileDevice::Permissions());

        QLocalSocket socket;
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(5000));
        const QByteArray stream = framed("first") + framed(QByteArray()) + framed(QByteArray(70000, 'x'));
        // Split across writes at awkward places: inside a length and inside a payload.
        qsizetype from = 0;
        // The frames take 9, 4 and 70004 bytes. Offset 2 therefore falls inside the first length,
        // 11 inside the second length (bytes 9 to 12), and 5000 inside the third payload, which
        // starts at 17.
        for (qsizetype at : {qsizetype(2), qsizetype(11), qsizetype(5000), stream.size()}) {
            socket.write(stream.mid(from, at - from));
            socket.flush();
            socket.waitForBytesWritten(1000);
            from = at;
        }
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), qsizetype(3), 10000);
        // Read without the lock, which relies on all three messages sent having been counted
        // already.
        QCOMPARE(received.messages.at(0), QByteArray("first"));
        QCOMPARE(received.messages.at(1), QByteArray());
        QCOMPARE(received.messages.at(2), QByteArray(70000, 'x'));
        QVERIFY(received.threads.at(0) != QThread::currentThread());

        receiver.stop();
        QVERIFY(receiver.fullServerName().isEmpty());
        QVERIFY(!receiver.isListening());
    }

    void oversizedMessageClosesTheSender()
    {
        Received received;
        zyvutil::InterprocessReceiver receiver([&received](const char* d, qsizetype n) { received.add(d, n); });
        QVERIFY(receiver.start());
        QLocalSocket socket;
        socket.connectToServer(QString::fromUtf8(receiver.fullServerName()));
        QVERIFY(socket.waitForConnected(5000));
        QByteArray header(4, '\0');
        // The length is one above the limit but only three bytes follow, so the receiver must
        // refuse on the length alone, without waiting for the payload.
        qToBigEndian<quint32>(quint32(zyvutil::InterprocessReceiver::kMaxMessage + 1), header.data());
        socket.write(header + "abc");
        socket.flush();
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 10000);
        QCOMPARE(received.count(), qsizetype(0));
        // The channel stays open for the next sender.
        QLocalSocket next;
        next.connectToServer(QString::fromUtf8(receiver.fullServerName()));
        QVERIFY(next.waitForConnected(5000));
        next.write(framed("ok"));
        next.flush();
        // A count of exactly 1 also shows that "abc" was not delivered late.
        QTRY_COMPARE_WITH_TIMEOUT(received.count(), qsizetype(1), 10000);
    }
};

ZYV_TEST_MAIN(TestInterprocessReceiver)
#include "tst_interprocessreceiver.moc"
