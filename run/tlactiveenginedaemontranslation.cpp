#include "run/tlactiveenginedaemontranslation.h"

#include "engine/zyvenginedispatcher.h"

TLActiveEngineDaemonTranslation::TLActiveEngineDaemonTranslation(QSharedPointer<ui::cmd::Translation> translation,
                                                                 std::function<void()> finishCallback, QObject* parent)
    : TLActiveTranslation(std::move(translation), parent)
{
    ui::cmd::Translation* t = this->translation().data();
    connect(t, &ui::cmd::Translation::success, this, &TLActiveTranslation::success);
    connect(t, &ui::cmd::Translation::failure, this, &TLActiveTranslation::failure);
    connect(t, &ui::cmd::Translation::cancelled, this, &TLActiveTranslation::cancelled);
    connect(t, &ui::cmd::EngineDaemon::engineOutput, this, &TLActiveTranslation::logEngineLines);
    // The command reports its end from the engine's thread after its outcome: this object may be gone by then
    // (the outcome ends the run and deletes it), so the report is tied to the command itself.
    connect(t, &ui::cmd::EngineDaemon::commandFinished, t, [callback = std::move(finishCallback)] {
        if (callback)
            callback();
    });
}

void TLActiveEngineDaemonTranslation::start()
{
    ui::cmd::ZYVEngineDispatcher<ui::cmd::ZYVTranslationDispatcher>::postCommand(translation());
}

void TLActiveEngineDaemonTranslation::cancel()
{
    ui::cmd::ZYVEngineDispatcher<ui::cmd::ZYVTranslationDispatcher>::cancelCommand(translation());
}

#include "moc_tlactiveenginedaemontranslation.cpp"
