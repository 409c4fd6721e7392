// File > Open: leaves compare mode when the user agrees, asks for a workspace file and opens it. A file that
// is missing or cannot be read is refused with its name before the current workspace is touched.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "telemetry/telemetryvocabulary.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class QFileInfo;

class TLFileOpenAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    using ActionContextComponent = zyv::internal::_v0::telemetry::ActionContextComponent;
    TLFileOpenAction(ActionContextComponent component, QObject* parent);

    void updateState() override;

    // The file chooser's filter: the editor's document kinds, then every file.
    static QString fileFilter();
    // Why a chosen file cannot be opened (missing, a folder, unreadable, malformed, of a type nothing
    // opens), with its name; empty when it can.
    static QString openRefusal(const QString& path);
    // Whether some reader format lists the file's extension (the file is opened by adding a reader).
    static bool isReadableDataFile(const QFileInfo& file);

public Q_SLOTS:
    void onTriggered() override;

private:
    ActionContextComponent component_;
};
