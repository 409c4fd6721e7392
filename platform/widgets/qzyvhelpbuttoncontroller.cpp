#include "qzyvhelpbuttoncontroller.h"

#include "qzyvhelpassistant.h"
#include "qzyvopenurl.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QUrl>

namespace {

bool isHelpSeparator(const std::pair<QString, QString>& entry)
{
    return entry.first == QLatin1String("_") && entry.second == QLatin1String("_");
}

} // namespace

QZYVHelpButtonController::QZYVHelpButtonController(QToolButton* button)
    : QObject(button), button_(button), menu_(new QMenu(button))
{
    setObjectName(QStringLiteral("helpButtonController"));
    menu_->setObjectName(QStringLiteral("helpMenu"));
    if (button) {
        button->setMenu(menu_);
        button->setPopupMode(QToolButton::InstantPopup);
    }
    rebuildMenu();
}

QZYVHelpButtonController::~QZYVHelpButtonController() = default;

QMenu* QZYVHelpButtonController::menu() const
{
    return menu_;
}

QZYVHelpButtonController::HelpEntries QZYVHelpButtonController::helpContexts() const
{
    return entries_;
}

void QZYVHelpButtonController::openHelpContext(const QString& context)
{
    if (context.isEmpty())
        return;
    const QUrl url(context);
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        QZYVOpenUrl(url);
    else
        QZYVHelpAssistant::instance()->showHelp(context);
}

void QZYVHelpButtonController::setHelpContext(const QString& context)
{
    setHelpContexts(HelpEntries{{context, tr("Help")}});
}

void QZYVHelpButtonController::setHelpContexts(const QString& context)
{
    setHelpContext(context);
}

void QZYVHelpButtonController::setHelpContexts(const QStringList& contexts)
{
    HelpEntries entries;
    for (const QString& context : contexts)
        entries.append({context, entries.isEmpty() ? tr("Help") : context});
    setHelpContexts(entries);
}

void QZYVHelpButtonController::setHelpContexts(const HelpEntries& entries)
{
    entries_ = entries;
    rebuildMenu();
}

void QZYVHelpButtonController::rebuildMenu()
{
    menu_->clear();
    bool any = false;
    for (const auto& entry : std::as_const(entries_)) {
        if (isHelpSeparator(entry)) {
            menu_->addSeparator();
            continue;
        }
        if (entry.first.isEmpty())
            continue;
        any = true;
        const QString context = entry.first;
        QAction* action = menu_->addAction(entry.second.isEmpty() ? tr("Help") : entry.second,
                                           this, [context] { openHelpContext(context); });
        action->setData(context);
    }
    if (button_)
        button_->setEnabled(any);
}

#include "moc_qzyvhelpbuttoncontroller.cpp"
