// Shared by the definition editor's tests: a fresh editor window over a temporary folder, fixture
// files, and scripted answers.
#pragma once

#include "definitioneditor/portidentifier.h"
#include "definitioneditor/zqxeditorwindow.h"

#include <widgets/qzyvinteraction.h>

#include <QByteArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

namespace editortest {

// The folder's own fixture file.
QString fixture(const QString& name);

class Editor
{
public:
    Editor();
    ~Editor();

    ZqxEditorWindow& window() { return *window_; }
    ZqxEditorWindow* operator->() { return window_.get(); }
    // A file in the temporary folder with those contents; its path.
    QString write(const QString& name, const QByteArray& contents) const;
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Copies a fixture into the temporary folder; its path there.
    QString copyFixture(const QString& name) const;
    // Opens the fixture copy, answering any question Yes.
    void open(const QString& path);

private:
    QTemporaryDir dir_;
    std::unique_ptr<ZqxEditorWindow> window_;
};

// A definition of one version with ports of these names (space-separated), opened in the editor.
void openPorts(Editor& editor, const QString& inputs, const QString& outputs);
PortIdentifier inputId(const QString& name);
PortIdentifier outputId(const QString& name);
// The port list as "IN1 IN2 | OUT1 OUT2".
QString portNames(const ZqxPortMgrWidget* ports);
// Selects the ports, the first as the primary selection.
void selectPorts(ZqxPortMgrWidget* ports, const QList<PortIdentifier>& selection);

// Puts banner images into the user's theme folder (the suite ships none), for the port list's strips.
void installBannerImages();

// Answers the next dialog whose title or text holds match.
void answer(const QString& match, const QString& reply);
// The file's contents as a JSON object (empty when unreadable).
QJsonObject readJson(const QString& path);
// The texts of the interactions recorded so far ("title: text"), in order.
QStringList recordedTexts();

} // namespace editortest
