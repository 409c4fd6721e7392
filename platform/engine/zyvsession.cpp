/*
 * Hands out the engine's services through one object that owns a logger, a coordinate system table
 * and the Quarnkit flag, and that makes and counts dialogs and features for its callers. Sessions
 * form a chain: a new one becomes current and remembers the one before, and its end puts that one
 * back. What a create call hands out goes back through the matching destroy call, which keeps the
 * live counts right.
 */
#include "engine/zyvsession.h"

#include "engine/zyvkdqfeature.h"
#include "engine/zyvobjectsdispatcher.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>

#include <cstdio>

namespace zyv::v1_1 {

namespace {
// The newest live session; sessions are made and ended on the main thread.
ZYVSession* currentSession = nullptr;
} // namespace

class ZYVSession::Logger final : public ILogger
{
public:
    explicit Logger(bool verbose) : verbose_(verbose) { }

    void setMessageCallback(MsgCallback callback) override { callback_.store(callback); }
    MsgCallback messageCallback() const override { return callback_.load(); }

    void logMessage(MsgLevel level, const char* text) override
    {
        if (verbose_)
            std::fprintf(stderr, "zyv[%d] %s\n", int(level), text ? text : "");
        // The callback is loaded once into a local, so clearing it from another thread between the
        // test and the call cannot lead to a call through null. A null text is printed as an empty
        // string but reaches the callback as null.
        if (const MsgCallback callback = callback_.load())
            callback(level, text);
    }

private:
    bool verbose_;
    std::atomic<MsgCallback> callback_{nullptr};
};

class ZYVSession::Dialog final : public IZYVObjectsDialog
{
public:
    void setParentWindow(WId window) override { parent_ = window; }
    WId parentWindow() const override { return parent_; }

private:
    WId parent_ = 0;
};

class ZYVSession::Quarnkit final : public IQuarnkit
{
public:
    bool initialize() override
    {
        initialized_ = true;
        return initialized_;
    }
    bool isInitialized() const override { return initialized_; }

private:
    bool initialized_ = false;
};

// Coordinate systems may be defined from the debugger's notification on the GUI thread while a run
// reads them elsewhere: the table is locked.
class ZYVSession::CoordSysManager final : public ICoordSysManager
{
public:
    bool defineCoordSysFromParameters(const QStringList& parameters, const QString& name) override
    {
        // The blank test trims but the key does not, so " A" and "A" are two entries. As empty
        // lists are refused, an empty result of parameters() means that the name is undefined.
        if (name.trimmed().isEmpty() || parameters.isEmpty())
            return false;
        QMutexLocker lock(&mutex_);
        definitions_.insert(name, parameters);
        return true;
    }
    bool isDefined(const QString& name) const override
    {
        QMutexLocker lock(&mutex_);
        return definitions_.contains(name);
    }
    QStringList parameters(const QString& name) const override
    {
        QMutexLocker lock(&mutex_);
        return definitions_.value(name);
    }

private:
    mutable QMutex mutex_;
    QHash<QString, QStringList> definitions_;
};

ZYVSession::ZYVSession(const QString& applicationName, const Options& options)
    : applicationName_(applicationName),
      options_(options),
      logger_(std::make_unique<Logger>(options.verbose)),
      quarnkit_(std::make_unique<Quarnkit>()),
      coordSys_(std::make_unique<CoordSysManager>())
{
    // With A made and then B, current() is B; ending B makes it A again.
    previous_ = currentSession;
    currentSession = this;
    ui::cmd::ZYVObjectsDispatcher::acquire();
}

ZYVSession* ZYVSession::current()
{
    return currentSession;
}

ZYVSession::~ZYVSession()
{
    if (currentSession == this)
        currentSession = previous_;
    // The callback goes first, so nothing logged here while the dispatcher is released reaches it.
    logger_->setMessageCallback(nullptr);
    ui::cmd::ZYVObjectsDispatcher::release();
}

QString ZYVSession::applicationName() const
{
    return applicationName_;
}

ILogger& ZYVSession::logger()
{
    return *logger_;
}

void ZYVSession::createZYVObjectsDialog(IZYVObjectsDialog*& dialog)
{
    // Cleared before the test, so a caller sees a refusal as null rather than as an old pointer.
    dialog = nullptr;
    if (options_.headless || options_.failDialog)
        return;
    dialog = new Dialog;
    ++liveDialogs_;
}

void ZYVSession::destroyZYVObjectsDialog(IZYVObjectsDialog* dialog)
{
    if (!dialog)
        return;
    delete dialog;
    --liveDialogs_;
}

IQuarnkit* ZYVSession::quarnkit()
{
    return quarnkit_.get();
}

int ZYVSession::liveDialogCount() const
{
    return liveDialogs_;
}

void ZYVSession::createFeature(IFeature*& feature)
{
    feature = new ZYVKdqFeature;
    ++liveFeatures_;
}

void ZYVSession::destroyFeature(IFeature* feature)
{
    if (!feature)
        return;
    delete feature;
    --liveFeatures_;
}

int ZYVSession::liveFeatureCount() const
{
    return liveFeatures_;
}

ICoordSysManager& ZYVSession::coordSysManager()
{
    return *coordSys_;
}

} // namespace zyv::v1_1
