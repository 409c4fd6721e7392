// The engine session of this process: its logger, the engine dialog object and the Quarnkit interface.
// While a session exists, the engine objects' dispatcher exists too.
#pragma once

#include "engine/isession.h"

#include <QtCore/QString>

#include <atomic>
#include <functional>
#include <memory>

namespace zyv::v1_1 {

class ZYVSession final : public ISession
{
public:
    struct Options
    {
        bool headless = false; // no engine dialog object: the engine must not show dialogs
        bool verbose = false; // every message is also written to the standard error stream
        bool failDialog = false;
    };

    ZYVSession(const QString& applicationName, const Options& options);
    ~ZYVSession() override;

    QString applicationName() const override;
    ILogger& logger() override;
    void createZYVObjectsDialog(IZYVObjectsDialog*& dialog) override;
    void destroyZYVObjectsDialog(IZYVObjectsDialog* dialog) override;
    IQuarnkit* quarnkit() override;
    void createFeature(IFeature*& feature) override;
    void destroyFeature(IFeature* feature) override;
    ICoordSysManager& coordSysManager() override;
    bool generationRequest(IString& workspace, IString& directives) override;
    bool getProperties(const char* category, IStringArray& values) override;

    // What the session asks when a generation names no directives file (zyvsession_generation.cpp).
    struct GenerationAnswer
    {
        QString sourceFormat;
        QString destinationFormat;
        QString sourceDataset;
        QString destinationDataset;
    };
    // Asks the user; false when cancelled. The program that shows dialogs sets it; without it such a
    // request is refused.
    using GenerationPrompt = std::function<bool(GenerationAnswer&)>;
    static void setGenerationPrompt(GenerationPrompt prompt);

    // Number of engine dialog objects made and not yet destroyed.
    int liveDialogCount() const;
    // Number of features made and not yet destroyed.
    int liveFeatureCount() const;

    // The newest session of the process that still lives, or null.
    static ZYVSession* current();

private:
    class Logger;
    class Dialog;
    class Quarnkit;
    class CoordSysManager;

    QString applicationName_;
    Options options_;
    std::unique_ptr<Logger> logger_;
    std::unique_ptr<Quarnkit> quarnkit_;
    std::unique_ptr<CoordSysManager> coordSys_;
    int liveDialogs_ = 0;
    int liveFeatures_ = 0;
    ZYVSession* previous_ = nullptr;
};

} // namespace zyv::v1_1
