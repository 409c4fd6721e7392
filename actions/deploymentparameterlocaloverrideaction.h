// "Set Local Value...": a local value for a deployment parameter, saved with the workspace and used
// instead of the server's when the workspace runs here, without changing what the server holds. The
// dialog shows the server's value (never a password's), the field starts on the current local value.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLDoc;

class DeploymentParameterLocalOverrideAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    DeploymentParameterLocalOverrideAction(TLDoc* doc, const QString& name, QObject* parent);

    void onTriggered() override;

    // The description line's value part: the server's value `published` shown on one line, escaped
    // for rich text, its spaces, slashes and hyphens kept from breaking, in bold; "Empty Value" in
    // italics when empty; "Missing Parameter" in italics when the server lacks the parameter; eight
    // asterisks for a password.
    static QString serverValueText(const QString& published, bool missing, bool password);
    // Keeps a text on one line in a rich-text label: spaces become non-breaking spaces, a slash sits
    // between word joiners, a hyphen becomes a non-breaking hyphen. The text is rich text already.
    static QString nonBreaking(const QString& richText);

private:
    TLDoc* doc_;
    QString name_;
};
