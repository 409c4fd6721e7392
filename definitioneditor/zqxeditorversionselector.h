// The toolbar's version selector: "Version" and a drop-down of the definition's versions in the order
// the document keeps them, the first labelled as the latest. Choosing one asks the window to show it.
#pragma once

#include <xformdef/transformerversion.h>

#include <QWidget>

class QZYVComboBox;

class ZqxEditorVersionSelector : public QWidget
{
    Q_OBJECT

public:
    explicit ZqxEditorVersionSelector(QWidget* parent = nullptr);

    // Fills the drop-down without reporting it and shows `current` when it is one of them.
    void updateVersions(const QList<ui::xform::def::TransformerVersion>& versions, int current);
    // Shows the number without reporting it (nothing when no entry has it).
    void setVersion(int number);
    // The number shown; -1 when none.
    int version() const;
    QZYVComboBox* comboBox() const { return combo_; }

signals:
    // ask: the window asks about unsaved changes first.
    void versionSelected(int number, bool ask);

private:
    QZYVComboBox* combo_;
};
