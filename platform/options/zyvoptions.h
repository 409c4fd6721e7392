// The options dialog of the suite's programs: one page per group of settings, opened on the page a
// command asks for. A program offers the pages its flags select.
#pragma once

#include <QString>

#include <memory>

class QDialog;
class QWidget;

namespace ZYVOptions {

// Pages of the dialog; a set of pages is the sum of their flags. Page 0 is the general page, always
// offered; 2 the toolbar page (offered when the parent's window has a customisable toolbar); 8 the
// data viewer's background map; 16 the security page; 32 the workspace editor's canvas and workspace
// settings.
enum OptionPageFlag : int {
    General = 0,
    Toolbar = 2,
    Notifications = 4,
    BackgroundMap = 8,
    Security = 16,
    Workspace = 32,
};

// Context a caller may hand the dialog: the label of the setting to show (the dialog opens with that
// setting's control focused).
struct OptionsContext
{
    QString setting;
};

// The dialog over `parent`, showing the offered pages with `page` in front (the general page when
// `page` is not offered). The caller runs it (exec) and owns it. Accepting it writes the settings.
std::unique_ptr<QDialog> showOptionsDialog(QWidget* parent, OptionPageFlag page, int pages, const OptionsContext* context);

} // namespace ZYVOptions
