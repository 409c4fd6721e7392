/*
 * Builds the options dialog for the caller to own and, when the context names a setting, moves to
 * its control first.
 */
#include "options/zyvoptions.h"

#include "options/zyvoptionsdialog.h"

namespace ZYVOptions {

std::unique_ptr<QDialog> showOptionsDialog(QWidget* parent, OptionPageFlag page, int pages, const OptionsContext* context)
{
    auto dialog = std::make_unique<ZYVOptionsDialog>(parent, int(page), pages);
    if (context && !context->setting.isEmpty())
        dialog->showSetting(context->setting);
    return dialog;
}

} // namespace ZYVOptions
