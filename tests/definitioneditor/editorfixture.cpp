/*
 * Runs an editor window under a test with its questions answered from a script, and offers helpers
 * that feed it definitions and read back what it shows or saved. Text or a fixture goes into the
 * temporary folder through write, which returns the path that open then hands to the window.
 * Scripted answers and recorded interactions sit in QZYVInteraction's static state, shared by all
 * windows of the process, so construction, destruction and open each clear it.
 */
#include "editorfixture.h"

#include "zyvtest.h"

#include "definitioneditor/qzyvselectionframe.h"
#include "definitioneditor/zqxportmgrwidget.h"

#include <resources/qzyvresourcemanager.h>

#include <QDir>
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
    // Closing the window before the clear means that whatever its teardown asks or records is
    // wiped too and cannot reach the next test.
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
    // An unused Yes must not wait for a later dialog, so a test queues its own answers after open
    // returns.
    QZYVInteraction::clear();
}

void openPorts(Editor& editor, const QString& inputs, const QString& outputs)
{
    auto list = [](const QString& names) {
        QStringList entries;
        // "IN1 IN2" becomes {"name": "IN1"},{"name": "IN2"}, and no names give an empty array.
        // Names go in unescaped, so they must hold no quotes or backslashes.
        for (const QString& name : names.split(' ', Qt::SkipEmptyParts))
            entries.append(QStringLiteral("{\"name\": \"%1\"}").arg(name));
        return entries.join(',');
    };
    editor.open(editor.write(QStringLiteral("p.zqxj"),
                             QStringLiteral(R"({"info": {"name": "P"}, "minimumBuild": 26270, "versions": [
                                  {"version": 1, "changeLog": ["First."], "inputPorts": [%1], "outputPorts": [%2]}]})")
                                 .arg(list(inputs), list(outputs))
                                 .toUtf8()));
}

PortIdentifier inputId(const QString& name)
{
    return PortIdentifier(name, name, QString(), true);
}

PortIdentifier outputId(const QString& name)
{
    return PortIdentifier(name, name, QString(), false);
}

QString portNames(const ZqxPortMgrWidget* ports)
{
    QStringList all;
    for (const auto& p : ports->inputPorts())
        all.append(p.name);
    // The bar is added even when a side has no ports: inputs alone read "A |".
    all.append(QStringLiteral("|"));
    for (const auto& p : ports->outputPorts())
        all.append(p.name);
    return all.join(' ');
}

void selectPorts(ZqxPortMgrWidget* ports, const QList<PortIdentifier>& selection)
{
    ports->deselectAll();
    for (qsizetype i = 0; i < selection.size(); ++i)
        ports->getFrame(selection.at(i))->select(i == 0);
}

void installBannerImages()
{
    const QString folder = QZYVResourceManager::dropInFolder() + QStringLiteral("/images");
    QDir().mkpath(folder);
    const QByteArray header = R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="28">
<rect width="120" height="28" fill="#2f6fd1"/></svg>)";
    const QByteArray port = R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="24">
<rect width="120" height="24" fill="#f3f6fb"/></svg>)";
    // The first pair is spelled out because the element type of the list is deduced from it; the
    // second can then be plain braces.
    for (const auto& [name, contents] : {std::pair{"banner_xformer_t.svg", header}, {"banner_xformfeat_t.svg", port}}) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(contents);
    }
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
