// Utilities > Dump Workspace In JSON (developer test setting only): writes the shown workspace as JSON,
// in the plain form, with comparison information or as the assistant's context, to a new file in a
// folder the user picks (the folder is remembered and proposed again).
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TESTENV_TLToolsDumpWorkspaceInJsonAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    enum DumpMode : int { Plain = 0, ForDiff = 1, ForAIContext = 2 };

    TESTENV_TLToolsDumpWorkspaceInJsonAction(DumpMode mode, QObject* parent);

    DumpMode mode() const { return mode_; }
    QString dumpFolder() const { return dumpFolder_; }
    // A file "<base><n><suffix>" in the folder that does not exist yet ("<base><suffix>" when free).
    static QString uniqueFilePath(const QString& folder, const QString& base, const QString& suffix);

public Q_SLOTS:
    void onTriggered() override;

private:
    DumpMode mode_;
    QString dumpFolder_;
};
