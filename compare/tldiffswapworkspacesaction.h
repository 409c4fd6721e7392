// "Swap": exchanges the two compared files, after offering to save the left document's edits.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class DocumentController;
class TLDiffHeader;

class TLDiffSwapWorkspacesAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLDiffSwapWorkspacesAction(QObject* parent);
    ~TLDiffSwapWorkspacesAction() override;

    void setHeaders(TLDiffHeader* left, TLDiffHeader* right);
    // The controller whose document is offered for saving first; by default the application's
    // active one (in compare mode, the left document's).
    void setDocumentController(DocumentController* controller) { controller_ = controller; }

public Q_SLOTS:
    void onTriggered() override;

private:
    TLDiffHeader* leftHeader_ = nullptr;
    TLDiffHeader* rightHeader_ = nullptr;
    DocumentController* controller_ = nullptr;
};
