// Runs translations in the engine program (zyv) for a program without a canvas: a workspace with its
// parameter values (run), or a translation set up in the translate prompt, for which the engine first
// generates a workspace (translateWithPrompt). Batch mode writes a shell script that converts each
// dataset through the generated workspace instead.
//
// Every run gets a private temporary folder (mode 0700) under the product's temporary folder; the engine's
// arguments go in a parameter file there (mode 0600), never on its command line. The folder, with the
// parameter file and any generated workspace, is removed once the run ends, unless saveTempFiles was set
// when the run started. The engine's output lines go to the log manager (default source). One run at a
// time: a request while a run goes is refused.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;
class QWidget;
class TranslatePrompt;

using TranslationPromptMode = int; // 1 translation run, 2 batch script

class QZYVTranslator : public QObject
{
    Q_OBJECT

public:
    enum Result : int { Succeeded = 0, Failed = 1, Stopped = 2 };
    Q_ENUM(Result)
    enum FileError : int { FileOpenError = 0, TempFileCreateError = 1 };
    Q_ENUM(FileError)

    struct RunParameters
    {
        QString workspace;
        QStringList parameters; // name, value, name, value...
        QStringList extra; // further engine arguments, name and value alternating
        QString runDirectory; // the engine's working directory (empty: unchanged)
    };

    explicit QZYVTranslator(QObject* parent = nullptr);
    ~QZYVTranslator() override;

    // Keep the temporary files of the runs started from now on.
    bool saveTempFiles = false;
    // Write the engine's output lines to the log.
    bool logEngineOutput = false;

    // The engine program run (tests may put another in its place).
    QString program() const;
    void setProgram(const QString& program) { program_ = program; }

    bool isRunning() const;

    // Runs a workspace: translationAboutToStart, then translationDone with the result.
    void run(const RunParameters& parameters);
    // Stops the run at once (the engine is killed); its end is reported with Stopped.
    void abort();

    // Shows the translate prompt (mode 1: run, 2: batch script) with the source datasets and format
    // given. Accepted: promptAccepted, then generation (generationAboutToStart/generationDone) and the
    // translation (mode 1) or the script (batchFileCreationDone, mode 2). The macro list, texts and maps
    // are for the settings of formats the prompt does not offer yet.
    void translateWithPrompt(TranslationPromptMode mode, bool showPrompt, const QString& sourceFormat,
                             const QString& sourceDatasets, const QStringList& macros, const QString& text1,
                             const QString& text2, QWidget* parent, const QHash<QString, QList<QString>>& listMap,
                             const QHash<QString, QString>& map);

    // The engine arguments that make it generate a workspace reading `datasets` in `sourceFormat` and
    // writing them to `destination` in `destinationFormat`.
    static QStringList generateArguments(const QString& sourceFormat, const QString& destinationFormat,
                                         const QStringList& datasets, const QString& workspace,
                                         const QString& destination);
    // The shell script that runs `workspace` once per dataset: each dataset and path single-quoted for
    // the shell, so that no character of a name is interpreted.
    static QByteArray batchScript(const QString& engine, const QString& workspace, const QStringList& datasets,
                                  const QString& destination);
    // A text as one shell word in single quotes.
    static QString shellQuote(const QString& text);

Q_SIGNALS:
    void promptAccepted(TranslatePrompt* prompt);
    void generationAboutToStart();
    void generationDone(QZYVTranslator::Result result);
    void translationAboutToStart();
    void translationDone(QZYVTranslator::Result result);
    void fileError(QZYVTranslator::FileError error, const QString& file);
    void batchFileCreationDone(QZYVTranslator::Result result);

private:
    enum class Phase { Idle, Generating, Translating };

    // A private folder for one run; null (after fileError) when it cannot be made.
    bool makeRunFolder();
    // A new parameter file in the run folder; empty (after fileError) when none can be made.
    QString makeParameterFile();
    bool startEngine(const QStringList& arguments, const QString& parameterFile, const QString& workingDirectory);
    void onFinished(int exitCode, QProcess::ExitStatus status);
    void forwardOutput();
    void finishRun(Result result);
    // The prompt of a prompted run goes once the run is over.
    void releasePrompt();
    void afterGeneration(Result result);

    QString program_;
    std::unique_ptr<QProcess> process_;
    std::unique_ptr<QTemporaryDir> runFolder_;
    Phase phase_ = Phase::Idle;
    bool aborted_ = false;
    QByteArray pendingOutput_;
    QPointer<TranslatePrompt> prompt_;
    QString generatedWorkspace_;
    QString destination_;
    QStringList datasets_;
};
