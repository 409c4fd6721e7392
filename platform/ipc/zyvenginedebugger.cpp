/*
 * Lets an editor pause and steer a running translation through two channels. The run's thread uses
 * client_ to announce the port, report a feature and say goodbye; a second thread serves the
 * editor's requests through server_. The two threads meet in mode_, breakpoints_ and hits_ under
 * mutex_. A pause is a "FEATURE" request whose reply is held back: meanwhile the editor can set
 * the mode on the other channel, and the run acts on the mode it finds once the reply is in.
 */
#include "ipc/zyvenginedebugger.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvexpression.h"
#include "engine/zyvtransformerrules.h"
#include "ipc/zyvcommclient.h"
#include "ipc/zyvcommserver.h"
#include "toolkit/parsabletext.h"

#include <QtCore/QStringList>

namespace {

// A word of a test clause: parsable text, possibly wrapped by the editor for evaluation.
QString testClauseWord(const QString& word)
{
    // For example "@EvaluateExpression(FDIV,STRING_ENCODED,abc,BREAKPOINT_1)" is cut to
    // "abc,BREAKPOINT_1" and then to "abc". The last ",BREAKPOINT_" is the one sought, so the same
    // text earlier in the expression stays.
    static const QString wrapper = QStringLiteral("@EvaluateExpression(FDIV,STRING_ENCODED,");
    QString text = word;
    if (text.startsWith(wrapper) && text.endsWith(QLatin1Char(')'))) {
        text = text.mid(wrapper.size(), text.size() - wrapper.size() - 1);
        const qsizetype tail = text.lastIndexOf(QLatin1String(",BREAKPOINT_"));
        if (tail >= 0)
            text.truncate(tail);
    }
    return vxk::decodeParsableText(text);
}

} // namespace

std::unique_ptr<ZYVDebugHook> ZYVEngineDebugger::create(int editorPort, const QByteArray& token,
                                                        const QList<Breakpoint>& breakpoints,
                                                        const std::function<void(int, const QString&)>& log)
{
    std::unique_ptr<ZYVEngineDebugger> debugger(new ZYVEngineDebugger(breakpoints, log));
    // The reply to a paused feature comes when the user has chosen: no time limit.
    debugger->client_ = std::make_unique<ZYVCommClient>(editorPort, token, 0);
    if (!debugger->client_->connect())
        return nullptr;
    debugger->server_ = std::make_unique<ZYVCommServer>(0, *debugger, token);
    const int port = debugger->server_->listen(1);
    if (port > 0) {
        ZYVEngineDebugger* raw = debugger.get();
        // The thread must be serving before the port is announced: an editor that connects and
        // authenticates before it replies to "SERVER_PORT" would otherwise wait for us while we
        // wait for it. The raw pointer stays valid because finish() joins the thread before the
        // object goes.
        debugger->thread_ = std::thread([raw] { raw->serve(); });
        QList<QByteArray> texts{QByteArray::number(port)};
        if (debugger->client_->request(QByteArrayLiteral("SERVER_PORT"), texts) != 0 && log)
            log(6, QStringLiteral("The editor did not connect to the run's debugger port; breakpoints cannot be answered."));
    }
    return debugger;
}

ZYVEngineDebugger::ZYVEngineDebugger(const QList<Breakpoint>& breakpoints, std::function<void(int, const QString&)> log)
    : log_(std::move(log))
{
    // If an id occurs twice, the later breakpoint replaces the earlier one.
    for (const Breakpoint& b : breakpoints)
        breakpoints_.insert(b.id, b);
}

ZYVEngineDebugger::~ZYVEngineDebugger()
{
    finish();
}

void ZYVEngineDebugger::serve()
{
    // The inner loop ends with a connection, the outer one with the server, so an editor that lost
    // its connection can connect again.
    while (server_->acceptConnection())
        while (server_->handleRequest()) {
        }
}

void ZYVEngineDebugger::finish()
{
    if (finished_)
        return;
    // Set first, because finish() may be called by the owner and is called again by the
    // destructor.
    finished_ = true;
    if (client_ && client_->isConnected()) {
        QList<QByteArray> texts;
        // The goodbye needs the client still connected, so it comes before the reset. After that
        // the server is closed to wake the serving thread, and only then joined; joining first
        // would wait for ever on a thread blocked in accept or recv.
        client_->request(QByteArrayLiteral("DISC"), texts);
    }
    client_.reset();
    if (server_)
        server_->close();
    if (thread_.joinable())
        thread_.join();
}

// Answers false when the run is to stop. The decision is made under the lock, the pause itself is
// not.
bool ZYVEngineDebugger::featureAtLink(unsigned long long linkId, const QString& breakpointId, const ZYVFeature& feature)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (mode_ == Mode::Stop)
            return false;
        if (mode_ == Mode::NeverStop)
            return true;
        // Stepping goes on to the next link: the rest of the paused link's features pass (and count).
        const bool stepping = mode_ == Mode::Step || mode_ == Mode::Break;
        // With mode Step and pausedLink_ 7, further features at link 7 pass, and the first one at
        // link 8 pauses and makes 8 the paused link.
        bool pause = stepping && linkId != pausedLink_;
        auto breakpoint = breakpointId.isEmpty() ? breakpoints_.end() : breakpoints_.find(breakpointId);
        if (breakpoint != breakpoints_.end() && breakpoint->enabled && testClauseHolds(breakpoint->settings, feature)) {
            // A hit counts when the breakpoint is enabled and its test clause holds, whether or
            // not the run pauses. In NeverStop nothing is counted, since the method has already
            // returned.
            const int hits = ++hits_[breakpointId];
            if (!stepping || linkId != pausedLink_)
                pause = pause || hitCountHolds(breakpoint->settings.value(QStringLiteral("HITCOUNT")), hits);
        }
        if (!pause)
            return true;
        pausedLink_ = linkId;
    }
    // By now the lock is released. It has to be: the "MODE" request that arrives during the pause
    // takes the same mutex in handleRequest, and holding it here would block both sides.
    if (!client_ || !client_->isConnected())
        return true;
    if (beforePause)
        beforePause();
    QList<QByteArray> texts{serialize(feature), QByteArray(), breakpointId.toLocal8Bit()};
    // Only a dead channel is treated specially; any other result, even a nonzero one, ends the
    // pause like a normal reply.
    if (client_->request(QByteArrayLiteral("FEATURE"), texts) == ZYVCommClient::kChannelDown) {
        // Nobody answers any more: the run goes on as it would without breakpoints.
        std::lock_guard<std::mutex> lock(mutex_);
        mode_ = Mode::NeverStop;
        return true;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // mode_ is read afresh because the editor may have changed it while the run was waiting.
    return mode_ != Mode::Stop;
}

// Runs on the serving thread, after the server has checked the token. What is left in arguments is
// sent back as the reply's texts, so "MODE", "STATE" and "UPDATE" echo what they were given.
int ZYVEngineDebugger::handleRequest(const char* request, QList<QByteArray>& arguments)
{
    const QByteArray word = QByteArray(request).toUpper();
    std::lock_guard<std::mutex> lock(mutex_);
    if (word == "AUTH")
        return 0;
    if (word == "MODE" && !arguments.isEmpty()) {
        static const QHash<QByteArray, Mode> modes{{"STOP", Mode::Stop},
                                                   {"CONTINUE", Mode::Continue},
                                                   {"BREAK", Mode::Break},
                                                   {"STEP", Mode::Step},
                                                   {"NEVER_STOP", Mode::NeverStop}};
        auto it = modes.constFind(arguments.first().trimmed().toUpper());
        if (it == modes.cend())
            return 1;
        mode_ = it.value();
        return 0;
    }
    if (word == "HITCOUNT" && !arguments.isEmpty()) {
        // An unknown id, or one never hit, reports 0.
        arguments = {QByteArray::number(hits_.value(QString::fromLocal8Bit(arguments.first())))};
        return 0;
    }
    if (word == "HITCOUNT_REPORT") {
        arguments.clear();
        // The reply alternates id and count for every known breakpoint, zeros included, in the
        // hash's unspecified order.
        for (auto it = breakpoints_.cbegin(); it != breakpoints_.cend(); ++it)
            arguments << it.key().toLocal8Bit() << QByteArray::number(hits_.value(it.key()));
        return 0;
    }
    if (word == "STATE" && arguments.size() >= 2) {
        auto it = breakpoints_.find(QString::fromLocal8Bit(arguments.at(0)));
        if (it == breakpoints_.end())
            return 1;
        // Every word other than "ENABLE", in whatever letter case, switches the breakpoint off.
        it->enabled = arguments.at(1).toUpper() == "ENABLE";
        return 0;
    }
    if (word == "UPDATE" && arguments.size() >= 2 && arguments.first() == "ID") {
        const QString id = QString::fromLocal8Bit(arguments.at(1));
        // An unknown id creates a breakpoint. For a known one, settings that are not mentioned
        // keep their values.
        Breakpoint& breakpoint = breakpoints_[id];
        breakpoint.id = id;
        // Names and values alternate from index 2; with five arguments, 2 and 3 form a pair and
        // the lone name at 4 is ignored.
        for (qsizetype i = 2; i + 1 < arguments.size(); i += 2)
            breakpoint.settings.insert(QString::fromLocal8Bit(arguments.at(i)), QString::fromLocal8Bit(arguments.at(i + 1)));
        return 0;
    }
    arguments.clear();
    return 1;
}

bool ZYVEngineDebugger::testClauseHolds(const QHash<QString, QString>& settings, const ZYVFeature& feature)
{
    const QString clause = settings.value(QStringLiteral("TEST_CLAUSE")).trimmed();
    if (clause.isEmpty() || clause.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
        return true;
    const bool all = settings.value(QStringLiteral("BOOL_OP")).compare(QLatin1String("AND"), Qt::CaseInsensitive) == 0;
    bool any = false;
    bool every = true;
    bool tested = false;
    for (const QString& line : clause.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList words = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A usable line has at least four words: the first is not checked, the second and fourth
        // are the operands, the third is the operator. Further words are ignored.
        if (words.size() < 4)
            continue;
        const QString left = ZYVExpression::expand(testClauseWord(words.at(1)), feature);
        const QString right = ZYVExpression::expand(testClauseWord(words.at(3)), feature);
        const bool holds = ZYVTransformerRules::compare(left, words.at(2), right);
        tested = true;
        any = any || holds;
        every = every && holds;
    }
    // A clause without one usable line counts as holding, so it does not silence the breakpoint.
    return !tested || (all ? every : any);
}

bool ZYVEngineDebugger::hitCountHolds(const QString& clause, int hits)
{
    // "HITCOUNT MOF 5" holds at hits 5, 10 and 15. A clause that is too short, has no number or
    // names an unknown operator holds as well, so the breakpoint pauses.
    const QStringList words = clause.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 3)
        return true;
    bool ok = false;
    const long long n = words.at(2).toLongLong(&ok);
    if (!ok)
        return true;
    const QString& op = words.at(1);
    if (op == QLatin1String("=="))
        return hits == n;
    if (op == QLatin1String("<"))
        return hits < n;
    if (op == QLatin1String(">"))
        return hits > n;
    // Testing n first keeps "MOF 0" from dividing by zero; it never holds.
    if (op == QLatin1String("MOF"))
        return n != 0 && hits % n == 0;
    return true;
}

QByteArray ZYVEngineDebugger::serialize(const ZYVFeature& feature)
{
    return ZYVDatasetIO::kdqText({feature});
}
