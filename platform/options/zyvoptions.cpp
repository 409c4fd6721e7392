#include "options/zyvoptions.h"

#include "options/zyvoptionsdialog.h"

namespace ZYVOptions {

std::unique_ptr<QDialog> showOptionsDialog(QWidget* parent, OptionPageFlag page, int pages, const OptionsContext* context)
{
    Q_UNUSED(context);
    return std::make_unique<ZYVOptionsDialog>(parent, int(page), pages);
}

} // namespace ZYVOptions
