// Organize > Annotations > View Attached Annotations: shows or hides every annotation attached to an
// object, in all documents of the workspace, as one undoable step. The check mark follows the
// workspace. The summary-annotations command (TLViewSummaryAnnotationsAction) is the same for
// summary annotations.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"
#include "wsmodel/tlobjprops.h"

class TLViewAnnotationsAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    explicit TLViewAnnotationsAction(QObject* parent);

    // Enabled on a document tab (summary annotations: whose canvas is editable); checked while the
    // annotations show, the icon text saying what a click does.
    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;

protected:
    TLViewAnnotationsAction(TLObjProps::ObjectType kind, const QString& text, const QString& objectName,
                            const QString& tip, const QString& showText, const QString& hideText, QObject* parent);

private:
    TLObjProps::ObjectType kind_;
    QString showText_;
    QString hideText_;
};
