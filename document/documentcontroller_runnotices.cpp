// The notices and the command line the run log starts with.
#include "document/documentcontroller.h"

#include "app/tlapp.h"
#include "params/modelform.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QtCore/QDir>

namespace {

// Writes one notice as a blank spacer line, the heading at notice level and the explanation as a
// warning. Without an application instance there is no log to write to, so the notice is dropped.
void runNotice(const QString& heading, const QString& explanation)
{
    TLApp* app = TLApp::instance_;
    if (!app)
        return;
    app->logInfo(QObject::tr(" "));
    app->logMessage(heading, ui::core::LogLevel::kNotice);
    app->logWarning(explanation);
}

} // namespace

// Reads run settings from the main document and turns the ones in force into log notices.
// runTranslation calls this after clearing the log, so the notices open the log of the new run.
void DocumentController::logRedirectDataCachingWarnings() const
{
    TLSuperDoc* superDoc = document();
    // A non-null main implies a non-null superDoc, which is why superDoc is used further down
    // without a check of its own.
    TLMainDoc* main = superDoc ? superDoc->mainDocument() : nullptr;
    if (!main)
        return;
    // Values are compared as exact, case-sensitive words below, so "Yes" switches a notice on
    // while "yes" does not.
    auto setting = [main](const char* name) {
        return main->getParameterValue(QString::fromLatin1(name), TLParameterOwner::kUnpackDecoded);
    };
    // Remembers whether something was reported, so that the closing blank line appears only below
    // at least one notice.
    bool any = false;
    if (setting("SOURCE") == QLatin1String("KDQ")) {
        const QString routing = setting("SOURCE_ROUTING_FILE");
        // The wording depends on the disk at this moment: a routing path that is an existing
        // directory gets the folder text, and anything else, including a path that does not exist,
        // gets the file text.
        runNotice(QObject::tr("Redirect from KDQ is ON"),
                  QDir(routing).exists()
                      ? QObject::tr("All source data has been redirected from the KDQ folder '%1'.").arg(routing)
                      : QObject::tr("All reader data has been redirected from the KDQ file(s) '%1'.").arg(routing));
        any = true;
    }
    const QString destination = setting("DESTINATION");
    // The destination holds one value, so at most one of these three notices appears, whereas the
    // source, caching and breakpoint notices are independent and can add to it.
    if (destination == QLatin1String("KDQ")) {
        const QString routing = setting("DESTINATION_ROUTING_FILE");
        runNotice(QObject::tr("Redirect to KDQ is ON"),
                  main->destinationRedirectIsFile()
                      ? QObject::tr("All writer output has been redirected to the KDQ file '%1'.").arg(routing)
                      : QObject::tr("All destination data has been redirected to the KDQ folder '%1'.").arg(routing));
        any = true;
    } else if (destination == QLatin1String("NULL")) {
        runNotice(QObject::tr("Writer output is DISABLED"), QObject::tr("All writer output has been disabled."));
        any = true;
    } else if (destination == QLatin1String("VISUALIZER")) {
        runNotice(QObject::tr("Redirect to Inspector is ON"),
                  QObject::tr("All writer output has been redirected to the Lumsight."));
        any = true;
    }
    if (setting("ENABLE_DATA_CACHING") == QLatin1String("Yes")) {
        runNotice(QObject::tr("Data Caching is ON"),
                  QObject::tr("The workspace will run slower because features are being recorded on all output ports "
                              "regardless of whether a connection exists."));
        any = true;
    }
    if (setting("STOP_AT_BREAKPOINTS") == QLatin1String("Yes")) {
        runNotice(QObject::tr("Stop At Breakpoints is ON"),
                  QObject::tr("The workspace may run slower, even when no breakpoints are present."));
        any = true;
    }
    // Unlike the notices above, this one comes from a list kept by the super document rather than
    // from a setting. One heading is followed by one warning per transformer name.
    const QStringList noParallel = superDoc->transformersWithDisabledParallelProcessing();
    if (!noParallel.isEmpty()) {
        if (TLApp* app = TLApp::instance_) {
            app->logMessage(QObject::tr("Parallel Processing is disabled when \"Running With Data Caching\" or "
                                        "\"Running with Breakpoints\""),
                            ui::core::LogLevel::kNotice);
            for (const QString& name : noParallel)
                app->logWarning(QObject::tr("'%1': Parallel Processing is disabled").arg(name));
        }
        // Reported once: the next run names only transformers added since.
        superDoc->clearTransformersWithDisabledParallelProcessing();
        any = true;
    }
    if (any && TLApp::instance_)
        TLApp::instance_->logInfo(QObject::tr(" "));
}

// Returns the heading followed by the command lines built from the user parameter form for the
// given path. When the primary document, its parameter manager or the form is missing, the heading
// alone is returned, so the result is not empty and the caller can log it unchecked.
QList<QString> DocumentController::commandLines(const QString& path) const
{
    QList<QString> lines{QObject::tr("Command line to run this workspace:")};
    TLSuperDoc* superDoc = document();
    TLDoc* primary = superDoc ? superDoc->primaryDocument() : nullptr;
    GlobalParameterMgr* globals = primary ? primary->globalParameterManager() : nullptr;
    if (!globals)
        return lines;
    const ui::param::model::Form* form = globals->getQuery(kUserParameter);
    if (!form)
        return lines;
    lines += ui::param::model::Form::commandLinesForForm(*form, kZYV_SAVE_TO_WORKSPACE, path, {}, QStringLiteral("    "), true);
    return lines;
}
