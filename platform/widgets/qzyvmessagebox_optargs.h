// The option records of the QZYVMessageBox statics: the texts and switches each kind of box takes beyond
// its parent and main text. Empty texts are left out of the box; an empty title becomes the application's
// display name. Members are in the order callers fill them (designated initialisers work well:
// `{.informativeText = detail, .title = tr("Save Error")}`).
#pragma once

#include <QMap>
#include <QMessageBox>
#include <QString>

#include <functional>

namespace qzyvmessagebox_optargs {

// Labels that replace the standard texts of some buttons ("Run" for Yes, ...).
using ButtonTexts = QMap<QMessageBox::StandardButton, QString>;
// Called with the target of a link activated in the box's texts; true when it handled the link.
// Unhandled links: "zyvhelp://topic" opens the help topic, http, https and mailto open outside.
using LinkHandler = std::function<bool(const QString&)>;

struct ShowError
{
    QString informativeText{};
    QString helpTopic{};
    QString title{};
    QString heading{}; // a bold line above the text
};

struct ShowWarning
{
    QString informativeText{};
    QString helpTopic{};
    QString title{};
    QString heading{};
    bool yesNoButtons = false; // Yes and No instead of a single OK; the call then answers "Yes chosen"
    bool defaultYes = true; // with yesNoButtons: Yes (true) or No (false) is the default button
    QString questionText{}; // shown after the informative text, e.g. the question Yes/No answers
};

struct ShowInformation
{
    QString informativeText{};
    QString title{};
    LinkHandler linkHandler{};
};

struct ShowQuestion
{
    QString informativeText{};
    QString title{};
    QString yesButtonText{}; // replaces the text of the Yes button when not empty
};

struct ShowOkCancel
{
    QString informativeText{};
    QString okButtonText{}; // replaces the text of the OK button when not empty
};

struct ShowYesNoCancelQuestion
{
    QString informativeText{};
    QString title{};
    ButtonTexts buttonTexts{};
};

struct ShowExceptionError
{
    QString title{};
    QString text{}; // main text; the exception's message when empty
    QString informativeText{}; // when empty, the exception's message is the informative text
};

struct ShowMessageBox
{
    ButtonTexts buttonTexts{};
    LinkHandler linkHandler{};
};

} // namespace qzyvmessagebox_optargs
