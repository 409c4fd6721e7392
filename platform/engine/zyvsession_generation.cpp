// ZYVSession: the requests to generate a workspace. The session writes the directives it was given (a
// file of the user's, or the answers of its prompt) into a private temporary folder, with the workspace
// to create pointing into that folder too: whoever ends the generation removes both files, and never
// a file of the user's.
#include "engine/zyvsession.h"

#include "toolkit/tempfiles.h"
#include "toolkit/throwable.h"
#include "uicore/textutil.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace zyv::v1_1 {

namespace {

ZYVSession::GenerationPrompt& generationPrompt()
{
    static ZYVSession::GenerationPrompt prompt;
    return prompt;
}

} // namespace

void ZYVSession::setGenerationPrompt(GenerationPrompt prompt)
{
    generationPrompt() = std::move(prompt);
}

bool ZYVSession::generationRequest(IString& workspace, IString& directives)
{
    const auto refuse = [this](const QString& why) {
        logger().logMessage(MsgLevel::Error, why.toUtf8().constData());
        return false;
    };
    const QString given = QString::fromLocal8Bit(directives.data(), int(directives.length()));
    QStringList tokens;
    if (!given.isEmpty()) {
        QString error;
        if (!ui::core::tokenizeFile(given, tokens, &error))
            return refuse(QStringLiteral("No workspace can be generated: %1").arg(error));
    } else {
        GenerationAnswer answer;
        // A missing prompt and a cancelled one both end here without a log message, unlike the
        // refusals.
        if (!generationPrompt() || !generationPrompt()(answer))
            return false;
        // The empty fifth token holds the workspace's place and is filled in below, so the answers
        // take the same path as a file's tokens.
        tokens = {QStringLiteral("GENERATE"), answer.sourceFormat, answer.destinationFormat, answer.sourceDataset,
                  QString(), QStringLiteral("DestDataset"), answer.destinationDataset};
    }
    qsizetype at = 0;
    while (at < tokens.size() && tokens.at(at).compare(QLatin1String("generate"), Qt::CaseInsensitive) != 0)
        ++at;
    // Four tokens must follow GENERATE: source format, destination format, dataset and workspace.
    // With GENERATE at 0 the list needs at least 5 tokens, at 2 it needs 7. The same test catches
    // a list without GENERATE, where at equals the size.
    if (at + 4 >= tokens.size())
        return refuse(QStringLiteral("No workspace can be generated: %1 holds no GENERATE with its formats, dataset "
                                     "and workspace")
                          .arg(given.isEmpty() ? QStringLiteral("the request") : given));

    QString folder;
    try {
        folder = vxk::tempDir(vxk::zyvTempDir(), QStringLiteral("tl-generate-XXXXXX"));
    } catch (const vxk::Throwable& e) {
        return refuse(QStringLiteral("No workspace can be generated: %1").arg(e.message()));
    }
    const QString generated = QDir(folder).filePath(QStringLiteral("workspace.zqw"));
    const QString written = QDir(folder).filePath(QStringLiteral("directives.txt"));
    // Only the workspace is replaced; tokens before GENERATE and options after it are written out
    // as given.
    tokens[at + 4] = generated;
    QFile file(written);
    // NewOnly refuses a file that exists already, and the permissions are narrowed to the owner
    // before the first byte is written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write((QStringLiteral("#! encoding=\"utf-8\"\n") + ui::core::listToSdfString(tokens, ' ')
                       + QLatin1Char('\n'))
                          .toUtf8())
               < 0) {
        file.close();
        // A refused caller gets no path to clean up, so the folder goes here with whatever it
        // holds.
        QDir(folder).removeRecursively();
        return refuse(QStringLiteral("No workspace can be generated: %1 cannot be written").arg(written));
    }
    file.close();
    // Assigned only on success, so a refusal leaves both arguments as they came. The paths are in
    // the local encoding, the file's contents in UTF-8.
    workspace = generated.toLocal8Bit().constData();
    directives = written.toLocal8Bit().constData();
    return true;
}

} // namespace zyv::v1_1
