#include "editorfixture.h"

#include "zyvtest.h"

#include <QFile>
#include <QJsonDocument>

namespace editortest {

QString fixture(const QString& name)
{
    return zyvtest::dataDir() + QLatin1Char('/') + name;
}

Editor::Editor() : window_(std::make_unique<ZqxEditorWindow>())
{
    QZYVInteraction::clear();
    window_->show();
}

Editor::~Editor()
{
    window_.reset();
    QZYVInteraction::clear();
}

QString Editor::write(const QString& name, const QByteArray& contents) const
{
    QFile file(dir_.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
    return file.fileName();
}

QString Editor::copyFixture(const QString& name) const
{
    QFile source(fixture(name));
    source.open(QIODevice::ReadOnly);
    return write(name, source.readAll());
}

void Editor::open(const QString& path)
{
    QZYVInteraction::pushAnswer(QString(), QStringLiteral("Yes"));
    window_->openTransformer(path);
    QZYVInteraction::clear();
}

void answer(const QString& match, const QString& reply)
{
    QZYVInteraction::pushAnswer(match, reply);
}

QJsonObject readJson(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QStringList recordedTexts()
{
    QStringList texts;
    for (const QZYVInteractionRecord& record : QZYVInteraction::records())
        texts.append(record.title + QStringLiteral(": ") + record.text);
    return texts;
}

} // namespace editortest
