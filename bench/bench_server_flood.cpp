// The local server (zyvcorvix, started beside this program) while another local user floods it: 4,000
// connections each sending 63 KB of a header it never finishes, then 15,000 idle connections. Figures:
// the server's resident memory before and during the header flood (MiB), the token holder's request
// during each flood (ms), and the server's processor time per second of wall time while the idle
// connections are held (ms/s: a server that retries accepts in a busy loop spends about 1000).
// ZYV_BENCH_QUICK=1 floods less and runs fewer rounds.

#include "benchcorvixserver.h"
#include "benchtiming.h"

#include "server/restclient.h"

#include <QApplication>
#include <QWidget>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace benchtiming;

namespace {

double residentMiB(qint64 pid)
{
    return statusMiB("VmRSS", QString::number(pid));
}

// Processor time of the process so far, in ms.
double processorMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble(); // utime, stime
    return ticks * 1000.0 / double(::sysconf(_SC_CLK_TCK));
}

// Opens up to `count` connections to the port, each sending `header`; answers their descriptors.
std::vector<int> flood(quint16 port, int count, const QByteArray& header)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<int> fds;
    const QDeadlineTimer deadline(60000);
    while (int(fds.size()) < count && !deadline.hasExpired()) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            break;
        bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (!connected && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            int error = 0;
            socklen_t length = sizeof error;
            connected = ::poll(&p, 1, 1000) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
        if (!connected) {
            ::close(fd);
            continue;
        }
        if (!header.isEmpty())
            ::send(fd, header.constData(), size_t(header.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        fds.push_back(fd);
    }
    return fds;
}

void closeAll(std::vector<int>& fds)
{
    for (int fd : fds)
        ::close(fd);
    fds.clear();
}

std::vector<double> tokenHolderRequests(const BenchCorvixServer& server, const QByteArray& token, int rounds)
{
    std::vector<double> figures;
    corvix_rest_api::RestClient client(server.url(), token);
    for (int r = 0; r < rounds; ++r) {
        const auto start = Clock::now();
        if (!client.listRepositories())
            std::fprintf(stderr, "token holder not served: %s\n", qPrintable(client.lastError()));
        figures.push_back(msSince(start));
    }
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    useHeadlessTestMode(home.path());
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIsSet("ZYV_BENCH_QUICK");
    const int rounds = quick ? 3 : 9;

    BenchCorvixServer server;
    const QJsonObject state{{QStringLiteral("repositories"),
                             QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Samples")},
                                                    {QStringLiteral("items"), QJsonArray()}}}}};
    if (!server.start(state, QStringLiteral("admin")))
        return 1;
    QFile serverFile(server.storeFolder() + QStringLiteral("/corvix.json"));
    serverFile.open(QIODevice::ReadOnly);
    const QByteArray token = QJsonDocument::fromJson(serverFile.readAll()).object().value(QStringLiteral("token")).toString().toLatin1();
    const quint16 port = quint16(server.url().port());
    const double before = residentMiB(server.pid());

    const int headers = quick ? 1000 : 4000;
    std::vector<int> held = flood(port, headers, "GET /api/v1/info HTTP/1.1\r\nX-Padding: " + QByteArray(63000, 'a'));
    QThread::msleep(500);
    const double during = residentMiB(server.pid());
    const std::vector<double> servedHeaders = tokenHolderRequests(server, token, rounds);
    std::printf("unfinished 63 KB headers sent                  %zu\n", held.size());
    std::printf("server resident memory                         before %.1f MiB, during the flood %.1f MiB\n", before,
                during);
    reportFigures("token holder's request, header flood", servedHeaders, 0);
    closeAll(held);

    const int idle = quick ? 3000 : 15000;
    held = flood(port, idle, QByteArray());
    std::vector<double> busy;
    for (int r = 0; r < 3; ++r) {
        const double cpu = processorMs(server.pid());
        const auto start = Clock::now();
        QThread::msleep(1000);
        busy.push_back((processorMs(server.pid()) - cpu) * 1000.0 / msSince(start));
    }
    const std::vector<double> servedIdle = tokenHolderRequests(server, token, rounds);
    std::printf("idle connections opened                        %zu\n", held.size());
    reportFigures("server processor time with them held", busy, 0, "ms/s");
    reportFigures("token holder's request, idle flood", servedIdle, 0);
    closeAll(held);
    return 0;
}
