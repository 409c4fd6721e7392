/*
 * Holds the engine command for the engine paths that derive from it, tells the kind of translation
 * from the command's class, and passes engine output to the run log.
 */
#include "run/tlactivetranslation.h"

#include "log/qzyvlogmanager.h"

const QString TLActiveTranslation::kEngineStartLine = QStringLiteral("Starting translation...");

TLActiveTranslation::TLActiveTranslation(QSharedPointer<ui::cmd::Translation> translation, QObject* parent)
    : QObject(parent), translation_(std::move(translation))
{ }

TLActiveTranslation::~TLActiveTranslation() = default;

TLActiveTranslation::TranslationType TLActiveTranslation::type() const
{
    // Whatever is not a generation command, null included, counts as a workspace run, so
    // NoTranslation is never returned here.
    if (auto* generate = qobject_cast<ui::cmd::GenerateWorkspace*>(translation_.data()))
        return generate->datasetRead != 0 ? DatasetRead : WorkspaceGeneration;
    return WorkspaceRun;
}

void TLActiveTranslation::logEngineLines(const QStringList& lines)
{
    QZYVLogManager* manager = QZYVLogManager::instance();
    if (!manager)
        return;
    for (const QString& line : lines)
        if (!line.isEmpty() && line != kEngineStartLine)
            manager->logMessage(line, 4, QStringLiteral("tl"));
}

#include "moc_tlactivetranslation.cpp"
