// The scripted-input player of the workspace editor (see QZYVTestInputPlayer, which plays the keys,
// clicks, menu commands and widget records every program shares). It adds what only the editor has:
// presses, drags and double-clicks on the canvas, aimed at a node, a port, a link or a point of the
// document, and records of the open workspace (its nodes with their places, its links, its undo
// history and modified state) and of the canvas selection. docs/formats/test-input.md describes them.
#pragma once

#include "widgets/qzyvtestinputplayer.h"

#include <QHash>
#include <QPointF>
#include <QPointer>

class TLCanvas;
class TLCanvasSceneController;

class TLTestInputPlayer : public QZYVTestInputPlayer
{
    Q_OBJECT

public:
    // A player for the script in ZYV_TEST_INPUT when test mode is on and the variable is set; null
    // otherwise (also when the file cannot be read: the reason goes to the log).
    static TLTestInputPlayer* fromEnvironment(QObject* parent);

    TLTestInputPlayer(const QJsonArray& steps, QObject* parent);

protected:
    bool playOwnStep(const QJsonObject& step, bool* played, QString& problem) override;
    bool recordOwn(const QString& what, const QJsonObject& step, QJsonObject* line) override;

private:
    // The canvas a step acts on: the one of the view named by its "in", else the current canvas.
    static TLCanvas* canvasFor(const QJsonObject& step, QString& problem);
    // The scene point a step's target names on the canvas (see the format description).
    static bool targetPoint(TLCanvas* canvas, const QJsonValue& target, QPointF* scenePoint, QString& problem);
    bool playCanvasGesture(const QJsonObject& step, const QString& gesture, QString& problem);
    // {"await": "translation"}: waits until one more translation has ended than the awaits before.
    bool awaitStep(const QJsonObject& step, QString& problem);
    // Lets the documents' notifiers deliver what they hold to the canvases.
    static void awaitDelivery();
    // Counts the selection notices of the canvas's scene controller from now on.
    void follow(TLCanvas* canvas);

    // Per followed controller: the selection notices since its last "selection" record.
    QHash<TLCanvasSceneController*, int> selectionNotices_;
    // The translations that ended since the script started, and how many of them steps awaited.
    int translationsEnded_ = 0;
    int translationsAwaited_ = 0;
};
