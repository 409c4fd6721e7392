// <Rejected> of the Port drop-down: adds the output port for rejected features, "<REJECTED>", with the
// attributes such a port adds, at the end of the outputs. Disabled while the version has that port.
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

extern const QString REJECTED_PORT_NAME; // "<REJECTED>"

class ZQXEditorRejectedPortAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit ZQXEditorRejectedPortAction(QObject* parent);
    void onTriggered() override;
    void updateState() override;
};
