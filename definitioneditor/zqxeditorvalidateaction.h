// Tools > Validate: checks the definition being edited against the definition rules and lists what they
// found in the Validation Log (source "Validation"). The rules report on standard output, one line per
// finding; the command captures that stream for the length of the run and turns each finding line into
// an error or a warning entry. Enabled while a definition is shown (not on the start page).
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

#include <xformdef/transformer.h>

#include <functional>

class ZqxEditorValidateAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    // What runs the rules: the definition, its file (empty before the first save) and whether warnings
    // are written. A seam for tests; the rules of the validation library by default.
    using Validator = std::function<int(const ui::xform::def::Transformer&, const QString&, bool)>;

    explicit ZqxEditorValidateAction(QObject& parent);
    void onTriggered() override;
    void updateState() override;

    static void setValidator(Validator validator);

    // Logs the findings among the captured lines; false when none was a finding. A finding line is
    // "<location> : error|warning XFORMVAL : <message>", the message being everything after the second
    // separator.
    static bool logFindings(const QString& captured);

private:
    static Validator& validator();
};
