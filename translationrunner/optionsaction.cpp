#include "translationrunner/optionsaction.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"

#include <QDialog>

OptionsAction::OptionsAction(QObject* parent, ZYVOptions::OptionPageFlag page)
    : QZYVCommandBasedAction(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kSettings)),
                             tr("ZYV Opt&ions"), parent),
      page_(page)
{
    setIconText(tr("ZYV Opt&ions"));
    setStatusTip(tr("Edit Options"));
    setToolTip(statusTip());
    setMenuRole(QAction::PreferencesRole);
    connect(this, &QAction::triggered, this, &OptionsAction::execute);
}

OptionsAction::~OptionsAction() = default;

bool OptionsAction::undoable() const
{
    return false;
}

void OptionsAction::execute()
{
    std::unique_ptr<QDialog> dialog = ZYVOptions::showOptionsDialog(parentWidgetOrNull(), page_, kOfferedPages, nullptr);
    dialog->exec();
    Q_EMIT executed();
}

#include "moc_optionsaction.cpp"
