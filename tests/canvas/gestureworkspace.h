// The editor run from outside on a copy of gestures.zqw: roads through two transformers to a writer, and a
// counter ("Rank") joined to nothing, for gestures on the canvas.
#pragma once

#include "zyvscriptedrun.h"

#include <QJsonArray>
#include <QString>

namespace gestureworkspace {

// Plays the steps into the editor on a fresh copy of the workspace (kept in run.files; its path in
// *workspace when asked), then quits; questions about saving are answered No after the given answers.
// Empty when the program ended by itself with 0 and played every step; otherwise what went wrong.
QString run(zyvtest::ScriptedRun& run, const QJsonArray& steps, QJsonArray answers = {}, QString* workspace = nullptr);

} // namespace gestureworkspace
