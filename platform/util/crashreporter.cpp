/*
 * Splits the work in two: the constructor does what needs Qt or the heap and leaves the results in
 * g_state, and onFatalSignal later works from those fixed buffers. The handler writes the report
 * with plain system calls, puts the earlier handler back and raises the signal again. g_installed
 * lets one reporter at a time own g_state and the handlers; the destructor undoes the installation
 * before it gives up that claim.
 */
#include "crashreporter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zyv::crashReporting {

namespace {

// The position in this list is also the index into HandlerState::previous, which signalIndex()
// looks up.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kFatalSignalCount = int(sizeof(kFatalSignals) / sizeof(kFatalSignals[0]));
constexpr int kMaxFrames = 64;
constexpr size_t kPathCapacity = 4096;
constexpr size_t kHeaderCapacity = 8192;
constexpr size_t kAltStackSize = 64 * 1024;

// Everything the signal handler needs, prepared beforehand.
struct HandlerState
{
    char folder[kPathCapacity] = {};
    char name[256] = {};
    char header[kHeaderCapacity] = {};
    size_t headerLength = 0;
    // The earlier action of each signal, at the same index as in kFatalSignals; both the handler
    // and the destructor put it back from here.
    struct sigaction previous[kFatalSignalCount] = {};
    stack_t previousStack = {};
    // True only when the reporter's own stack was put in place, so that the destructor does not
    // switch off one that somebody else set up.
    bool ownStack = false;
    void* stackMemory = nullptr;
};

HandlerState g_state;
std::atomic<bool> g_installed{false};
// Has the type a signal handler may read and write. Once it is set, a different fatal signal
// raised while the report is being written skips the report and is handed straight on.
volatile sig_atomic_t g_reporting = 0;

const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

// --- Signal-safe text building into fixed buffers ------------------------------------------------------

struct Buffer
{
    char* data;
    size_t capacity;
    size_t length = 0;

    // One byte stays reserved for the terminator, so text that does not fit is cut but still ends
    // properly: a capacity of 4 takes "abc" from "abcdef".
    void append(const char* text)
    {
        while (*text && length + 1 < capacity)
            data[length++] = *text++;
        data[length] = '\0';
    }

    // The digits come out lowest first and are copied in reverse: 26 in base 16 is collected as
    // 'a', '1' and written as "1a". The do-while makes 0 come out as "0".
    void appendNumber(unsigned long long value, unsigned base = 10)
    {
        char digits[32];
        int count = 0;
        do {
            const unsigned digit = unsigned(value % base);
            digits[count++] = char(digit < 10 ? '0' + digit : 'a' + digit - 10);
            value /= base;
        } while (value && count < int(sizeof(digits)));
        while (count > 0 && length + 1 < capacity)
            data[length++] = digits[--count];
        data[length] = '\0';
    }
};

void writeAll(int fd, const char* data, size_t length)
{
    // write() may take only part of the data or be interrupted by a signal, so the rest is tried
    // again. On other errors the remainder is dropped.
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        data += written;
        length -= size_t(written);
    }
}

// mkdir -p on a copy of the path, with calls that are safe in a signal handler.
void makeFolders(const char* path)
{
    // The copy lives on the stack because the loop overwrites its separators and the heap is off
    // limits in a handler.
    char copy[kPathCapacity];
    Buffer buffer{copy, sizeof(copy)};
    buffer.append(path);
    // Starts at 1 to pass over the leading slash: "/a/b" makes "/a" here and "/a/b" in the last
    // call. The results are ignored, since a folder that already exists also counts as an error; a
    // real failure shows when the report is opened.
    for (size_t i = 1; i < buffer.length; ++i) {
        if (copy[i] == '/') {
            copy[i] = '\0';
            ::mkdir(copy, 0700);
            copy[i] = '/';
        }
    }
    ::mkdir(copy, 0700);
}

void writeReport(int signal, const siginfo_t* info)
{
    makeFolders(g_state.folder);

    struct timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const pid_t pid = ::getpid();

    char path[kPathCapacity];
    Buffer file{path, sizeof(path)};
    file.append(g_state.folder);
    file.append("/");
    file.append(g_state.name);
    file.append("-");
    file.appendNumber((unsigned long long)now.tv_sec);
    file.append("-");
    file.appendNumber((unsigned long long)pid);
    file.append(".crash");

    // O_NOFOLLOW makes the call fail when the final name is a symbolic link, and mode 0600 keeps
    // the report to its user.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;

    // The prepared header goes out first, so that even a report that breaks off names its program.
    writeAll(fd, g_state.header, g_state.headerLength);
    char line[512];
    Buffer text{line, sizeof(line)};
    text.append("pid: ");
    text.appendNumber((unsigned long long)pid);
    text.append("\nsignal: ");
    text.appendNumber((unsigned long long)signal);
    text.append(" (");
    text.append(signalName(signal));
    text.append(")\n");
    // The faulting address, when the kernel raised the signal for a fault (not for kill or raise).
    if (info && info->si_code > 0 && (signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL)) {
        text.append("address: 0x");
        text.appendNumber((unsigned long long)(uintptr_t)info->si_addr, 16);
        text.append("\n");
    }
    text.append("time: ");
    text.appendNumber((unsigned long long)now.tv_sec);
    text.append("\nbacktrace:\n");
    // Written before the stack is walked, so that these lines are in the file even if walking a
    // damaged stack faults.
    writeAll(fd, line, text.length);

    // The symbols go straight to the descriptor, because backtrace_symbols() would allocate its
    // result.
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

int signalIndex(int signal)
{
    for (int i = 0; i < kFatalSignalCount; ++i) {
        if (kFatalSignals[i] == signal)
            return i;
    }
    return -1;
}

void onFatalSignal(int signal, siginfo_t* info, void*)
{
    if (!g_reporting) {
        g_reporting = 1;
        writeReport(signal, info);
    }
    // Hand the signal on to whatever handled it before; the default action when that was nothing
    // useful, so that the process ends as it would have without the reporter.
    const int index = signalIndex(signal);
    struct sigaction next = {};
    if (index >= 0)
        next = g_state.previous[index];
    // sa_handler only has a meaning without SA_SIGINFO. An ignored signal is treated like a
    // default one: raised again under SIG_IGN it would have no effect and the handler would return
    // into the program.
    if (!(next.sa_flags & SA_SIGINFO) && (next.sa_handler == SIG_IGN || next.sa_handler == SIG_DFL)) {
        next = {};
        next.sa_handler = SIG_DFL;
        sigemptyset(&next.sa_mask);
    }
    ::sigaction(signal, &next, nullptr);
    // Delivered when this handler returns (the signal is blocked while it runs).
    ::raise(signal);
}

QString programPath()
{
    // canonicalFilePath() gives an empty text when the link's target no longer exists, for example
    // after the executable was deleted.
    const QString path = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return path.isEmpty() ? QStringLiteral("(unknown)") : path;
}

// Letters, digits, '-', '_' and '.' stay; anything else becomes '_'.
QByteArray safeName(const QString& name)
{
    // Works on bytes, so a letter that takes two bytes in UTF-8, such as "é", becomes two
    // underscores.
    QByteArray result = name.toUtf8();
    for (char& c : result) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_' || c == '.';
        if (!keep)
            c = '_';
    }
    // Keeps the report from becoming a hidden file: ".x" turns into "program.x", and an empty name
    // into "program".
    if (result.isEmpty() || result.startsWith('.'))
        result.prepend("program");
    // Fits g_state.name with its terminator and leaves room in the file name for the time, the
    // process id and the ending.
    return result.left(200);
}

void copyInto(char* target, size_t capacity, const QByteArray& text)
{
    Buffer buffer{target, capacity};
    buffer.append(text.constData());
}

} // namespace

QString CrashReporter::reportFolderFor(bool testMode)
{
    if (testMode) {
        // Without the variable, test mode falls through to the normal folder.
        const QString record = qEnvironmentVariable("ZYV_TEST_RECORD");
        if (!record.isEmpty())
            return QDir::cleanPath(QFileInfo(record).absoluteFilePath());
    }
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(data + QStringLiteral("/zyv/crashes"));
}

CrashReporter::CrashReporter(const QString& name, bool testMode) : folder_(reportFolderFor(testMode))
{
    bool expected = false;
    // Claims g_state atomically, so that of two reporters created at once only one goes on. The
    // other keeps active_ false, and its destructor then changes nothing.
    if (!g_installed.compare_exchange_strong(expected, true))
        return;
    active_ = true;

    const QByteArray folder = QFile::encodeName(folder_);
    copyInto(g_state.folder, sizeof(g_state.folder), folder);
    copyInto(g_state.name, sizeof(g_state.name), safeName(name));
    const QByteArray header = "program: " + name.toUtf8() + "\nexecutable: " + QFile::encodeName(programPath()) + "\n";
    copyInto(g_state.header, sizeof(g_state.header), header);
    // Measured in the buffer, not taken from the QByteArray, since a long header is cut when
    // copied.
    g_state.headerLength = std::strlen(g_state.header);
    g_reporting = 0;

    // The first backtrace() loads what it needs (and may allocate); do it now, not in the handler.
    void* frames[2];
    ::backtrace(frames, 2);

    // A stack of its own, so that a stack overflow can still be reported.
    stack_t current = {};
    ::sigaltstack(nullptr, &current);
    g_state.previousStack = current;
    g_state.ownStack = false;
    // An alternate stack already in place is kept. sigaltstack() works per thread, so the new
    // stack serves the thread that creates the reporter.
    if (current.ss_flags & SS_DISABLE) {
        g_state.stackMemory = std::malloc(kAltStackSize);
        if (g_state.stackMemory) {
            stack_t stack = {};
            stack.ss_sp = g_state.stackMemory;
            stack.ss_size = kAltStackSize;
            g_state.ownStack = ::sigaltstack(&stack, nullptr) == 0;
        }
    }

    // Comes last: a signal can arrive as soon as its handler is in place, and the handler needs
    // the folder, name and header by then.
    for (int i = 0; i < kFatalSignalCount; ++i) {
        struct sigaction action = {};
        action.sa_sigaction = &onFatalSignal;
        // SA_ONSTACK runs the handler on the alternate stack; SA_SIGINFO passes it the siginfo_t
        // that holds the faulting address.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(kFatalSignals[i], &action, &g_state.previous[i]);
    }
}

CrashReporter::~CrashReporter()
{
    if (!active_)
        return;
    // The handlers go first, then the stack they run on, and then its memory, so that the kernel
    // is not left with a stack that has been freed.
    for (int i = 0; i < kFatalSignalCount; ++i)
        ::sigaction(kFatalSignals[i], &g_state.previous[i], nullptr);
    if (g_state.ownStack) {
        stack_t off = {};
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
        g_state.ownStack = false;
    }
    std::free(g_state.stackMemory);
    g_state.stackMemory = nullptr;
    // Released last, so that a new reporter cannot claim g_state while it is still being taken
    // down.
    g_installed.store(false);
}

} // namespace zyv::crashReporting
