// The definition editor's test-input player: the suite's steps, plus a press on a row of the port list
// ({"press": {"port": "<name>", "input": true}} or {"press": "header"}, with "modifiers") and the records
// "definition" (the document) and "ports" (the port list, its selection and the versions); a click on a
// table's cell ({"cell": {"table": "<name>", "row": n, "column": c}}), a click on the check box of a
// group box ({"check": "<name>"}) and the record "cells" of a table
// ({"record": "cells", "in": "<name>"}: its rows, every column's text).
#pragma once

#include <widgets/qzyvtestinputplayer.h>

class ZqxEditorWindow;

class ZqxTestInputPlayer : public QZYVTestInputPlayer
{
    Q_OBJECT

public:
    // The player of ZYV_TEST_INPUT's script in test mode, else null.
    static ZqxTestInputPlayer* fromEnvironment(ZqxEditorWindow& window);

    ZqxTestInputPlayer(const QJsonArray& steps, ZqxEditorWindow& window);

protected:
    bool playOwnStep(const QJsonObject& step, bool* played, QString& problem) override;
    bool recordOwn(const QString& what, const QJsonObject& step, QJsonObject* line) override;

private:
    // A click on a cell of a table: {"table": "<object name>", "row": n, "column": c}.
    bool playCell(const QJsonObject& target, QString& problem);
    // A click on the check box in the title of a checkable group box of that object name.
    bool playCheck(const QString& name, QString& problem);

    ZqxEditorWindow& window_;
};
