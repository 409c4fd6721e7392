#include "run/tlactivetranslation.h"

TLActiveTranslation::TLActiveTranslation(QSharedPointer<ui::cmd::Translation> translation, QObject* parent)
    : QObject(parent), translation_(std::move(translation))
{ }

TLActiveTranslation::~TLActiveTranslation() = default;

TLActiveTranslation::TranslationType TLActiveTranslation::type() const
{
    if (auto* generate = qobject_cast<ui::cmd::GenerateWorkspace*>(translation_.data()))
        return generate->datasetRead != 0 ? DatasetRead : WorkspaceGeneration;
    return WorkspaceRun;
}

#include "moc_tlactivetranslation.cpp"
