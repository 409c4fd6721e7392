// The suite's message box. Every box, whether built through the statics or used as a base class, runs
// through the interaction layer (QZYVInteraction), so that it is scripted and recorded in test mode.
//
// Besides what QMessageBox shows, a box may carry a heading (a bold line above the text), a help topic
// (offered as a "Help" link that opens the topic without closing the box), relabelled standard buttons
// and a link handler. Links in the texts reach onLinkActivated().
#pragma once

#include "widgets/qzyvmessagebox_optargs.h"

#include <QMessageBox>

namespace vxk {
class Throwable;
}

class QZYVMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    // `options` is the layout variant callers pass along (0, 1, 8, ...); every variant is laid out alike
    // here and the value is only kept (options()).
    QZYVMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons = NoButton,
                   int options = 0, QWidget* parent = nullptr,
                   Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    ~QZYVMessageBox() override;

    // Runs the box modally through the interaction layer; answers the standard button pressed (or, for a
    // button added with a role, QMessageBox's own result; clickedButton() tells which).
    int exec() override;

    // The kind recorded by the interaction layer ("messagebox" unless a static sets another).
    void setKind(const QString& kind);
    QString kind() const;
    void setHeading(const QString& heading);
    QString heading() const;
    void setHelpTopic(const QString& topic);
    QString helpTopic() const;
    void setButtonTexts(const qzyvmessagebox_optargs::ButtonTexts& texts);
    void setLinkHandler(const qzyvmessagebox_optargs::LinkHandler& handler);
    int options() const;

    // --- Statics: one modal box each, over `parent` -------------------------------------------------
    static void showError(QWidget* parent, const QString& text, const qzyvmessagebox_optargs::ShowError& options = {});
    // OK only: true. With yesNoButtons: whether Yes was chosen.
    static bool showWarning(QWidget* parent, const QString& text,
                            const qzyvmessagebox_optargs::ShowWarning& options = {});
    static void showInformation(QWidget* parent, const QString& text,
                                const qzyvmessagebox_optargs::ShowInformation& options = {});
    // Yes and No, Yes the default: whether Yes was chosen.
    static bool showQuestion(QWidget* parent, const QString& text,
                             const qzyvmessagebox_optargs::ShowQuestion& options = {});
    // OK and Cancel, OK the default: whether OK was chosen.
    static bool showOkCancel(QWidget* parent, const QString& text,
                             const qzyvmessagebox_optargs::ShowOkCancel& options = {});
    // Yes, No and Cancel, Yes the default: the button chosen.
    static QMessageBox::StandardButton
    showYesNoCancelQuestion(QWidget* parent, const QString& text,
                            const qzyvmessagebox_optargs::ShowYesNoCancelQuestion& options = {});
    static void showExceptionError(QWidget* parent, const vxk::Throwable& error,
                                   const qzyvmessagebox_optargs::ShowExceptionError& options = {});

    // The general box; answers the button pressed (NoButton when closed without one).
    // `checked` is in and out: the state of the check box, shown when checkBoxText is not empty.
    static QMessageBox::StandardButton showMessageBox(QWidget* parent, Icon icon, const QString& title,
                                                      const QString& text, const QString& informativeText,
                                                      const QString& detailedText, StandardButtons buttons,
                                                      StandardButton defaultButton, int options, bool& checked);
    // As above with three more texts: the check box's text, a help topic, and a key under which a ticked
    // check box is remembered: once the user ticked it, later boxes with that key are not shown and
    // answer the button chosen then (with `checked` true).
    static QMessageBox::StandardButton showMessageBox(QWidget* parent, Icon icon, const QString& title,
                                                      const QString& text, const QString& informativeText,
                                                      const QString& detailedText, const QString& checkBoxText,
                                                      const QString& helpTopic, const QString& rememberKey,
                                                      StandardButtons buttons, StandardButton defaultButton,
                                                      int options, bool& checked,
                                                      const qzyvmessagebox_optargs::ShowMessageBox& extra = {});

    // QMessageBox's own statics, run through the interaction layer (they hide the base class's, so
    // QZYVMessageBox::warning(...) is the scripted form of QMessageBox::warning(...)).
    static StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                      StandardButtons buttons = Ok, StandardButton defaultButton = NoButton);
    static StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                   StandardButtons buttons = StandardButtons(Yes | No),
                                   StandardButton defaultButton = NoButton);
    static StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                  StandardButtons buttons = Ok, StandardButton defaultButton = NoButton);
    static StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                   StandardButtons buttons = Ok, StandardButton defaultButton = NoButton);

    // Settings key under which the answer for a remember key is kept.
    static QString rememberSettingsKey(const QString& rememberKey);

public Q_SLOTS:
    // A link of the texts was activated: the link handler first; otherwise help topics ("zyvhelp://")
    // open in the help viewer and http, https and mailto links open outside. Other schemes are ignored.
    virtual void onLinkActivated(const QString& link);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString windowTitleOrDefault() const;
    void applyButtonTexts();
    void connectLinks();
    void composeForDisplay();
    void restoreAfterDisplay();

    QString kind_;
    QString heading_;
    QString helpTopic_;
    qzyvmessagebox_optargs::ButtonTexts buttonTexts_;
    qzyvmessagebox_optargs::LinkHandler linkHandler_;
    int options_ = 0;
    QString shownText_;
    QString shownInformative_;
    QString composedText_;
    QString composedInformative_;
    bool composed_ = false;
};
