// The modal dialog in which the user edits the properties of the current workspace, template or custom
// transformer: the document properties panel with help, defaults, OK and Cancel. It only collects the
// values; the caller turns them into one undoable edit of the document.
#pragma once

#include "editors/qzyvdocumentpropertieswidget.h"
#include "widgets/qzyvdialog.h"

#include <QHash>
#include <QString>

class QPushButton;
class QZYVDefaultsButton;

struct DocumentPropertiesDialogData
{
    QZYVDocumentPropertiesWidget::ComponentType componentType = QZYVDocumentPropertiesWidget::Workspace;
    QString helpContext;
    bool allowRename = false;
};

class QZYVDocumentPropertiesEditorDialog : public QZYVDialog
{
    Q_OBJECT

public:
    // categories: the values are the category names offered; the keys are not used.
    QZYVDocumentPropertiesEditorDialog(const QHash<QString, QString>& values, const QString& initialFocus,
                                       const QHash<QString, QString>& categories, DocumentPropertiesDialogData data,
                                       QWidget* parent = nullptr);
    ~QZYVDocumentPropertiesEditorDialog() override;

    // The full property table of the panel.
    QHash<QString, QString> values() const;

    QZYVDocumentPropertiesWidget* panel() const { return panel_; }
    QPushButton* okButton() const { return ok_; }
    QZYVDefaultsButton* defaultsButton() const { return defaults_; }

protected:
    void loadSettings() override;
    void saveSettings() override;

private:
    QZYVDocumentPropertiesWidget* panel_ = nullptr;
    QZYVDefaultsButton* defaults_ = nullptr;
    QPushButton* ok_ = nullptr;
};
