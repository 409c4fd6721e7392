// The toolbar's version selector: the definition's versions, newest first; choosing one asks the
// window to show it.
#pragma once

#include <xformdef/transformerversion.h>

#include <QComboBox>

class ZqxEditorVersionSelector : public QComboBox
{
    Q_OBJECT

public:
    explicit ZqxEditorVersionSelector(QWidget* parent = nullptr);

    void updateVersions(const QList<ui::xform::def::TransformerVersion>& versions, int current);
    // Shows the number without reporting it.
    void setVersion(int number);
    int version() const;

signals:
    // ask: the window asks about unsaved changes first.
    void versionSelected(int number, bool ask);

private:
    bool filling_ = false;
};
