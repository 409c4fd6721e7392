#include "zyvtest.h"

#include "util/sslinit.h"

#include <atomic>
#include <thread>
#include <vector>

#include <openssl/err.h>
#include <openssl/ssl.h>

class TestSslInit : public QObject
{
    Q_OBJECT

private slots:
    void readyAndRepeatable();
    void concurrentCallsAgree();
};

void TestSslInit::readyAndRepeatable()
{
    QVERIFY(ZYVInitializeSSL());
    // The SSL library's own error texts are loaded.
    const char* reason = ERR_reason_error_string(ERR_PACK(ERR_LIB_SSL, 0, SSL_R_NO_CIPHERS_AVAILABLE));
    QVERIFY(reason);
    QCOMPARE(QByteArray(reason), QByteArray("no ciphers available"));
    // A client context can be made and used.
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    QVERIFY(context);
    SSL* connection = SSL_new(context);
    QVERIFY(connection);
    SSL_free(connection);
    SSL_CTX_free(context);
    // Again: same answer, nothing left on the error queue.
    QVERIFY(ZYVInitializeSSL());
    QCOMPARE(ERR_peek_error(), 0ul);
}

void TestSslInit::concurrentCallsAgree()
{
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 16; ++i)
        threads.emplace_back([&ready] { ready += ZYVInitializeSSL() ? 1 : 0; });
    for (std::thread& thread : threads)
        thread.join();
    QCOMPARE(ready.load(), 16);
}

ZYV_TEST_MAIN(TestSslInit)
#include "tst_sslinit.moc"
