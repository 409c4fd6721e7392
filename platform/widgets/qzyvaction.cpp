/*
 * Keeps an action's icon, visibility and tool tip in step with the few values it stores. The icon
 * is looked up by key in the resource manager, so the stored key is enough to fetch it again. A
 * flag marks check changes made silently, and the last shortcut suffix is remembered so that the
 * tool tip can be rebuilt.
 */
#include "widgets/qzyvaction.h"

#include "resources/qzyvresourcemanager.h"

QZYVAction::QZYVAction(const QString& objectName, QObject* parent) : QAction(parent)
{
    setObjectName(objectName);
}

QZYVAction::QZYVAction(const QString& text, const QString& objectName, QObject* parent) : QAction(text, parent)
{
    setObjectName(objectName);
}

QZYVAction::QZYVAction(const QString& iconKey, const QString& text, const QString& objectName, QObject* parent)
    : QAction(text, parent),
      iconKey_(iconKey)
{
    setObjectName(objectName);
    refreshIcon();
}

QZYVAction::~QZYVAction() = default;

QString QZYVAction::toolbarText() const
{
    QString result = text();
    return result.remove(QLatin1Char('&'));
}

void QZYVAction::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    setVisible(!readOnly);
}

bool QZYVAction::isReadOnly() const
{
    return readOnly_;
}

void QZYVAction::updateState() { }

void QZYVAction::setEnabled(bool enabled)
{
    if (isEnabled() != enabled)
        QAction::setEnabled(enabled);
}

void QZYVAction::setCheckedSilently(bool checked)
{
    // setChecked() still emits toggled, so a handler has to ask isSettingCheckedSilently() and
    // return early. Restoring the earlier value keeps an outer silent call silent after a nested
    // one.
    const bool wasSilent = silent_;
    silent_ = true;
    setChecked(checked);
    silent_ = wasSilent;
}

bool QZYVAction::isSettingCheckedSilently() const
{
    return silent_;
}

QString QZYVAction::iconKey() const
{
    return iconKey_;
}

void QZYVAction::setIconKey(const QString& iconKey)
{
    iconKey_ = iconKey;
    refreshIcon();
}

void QZYVAction::refreshIcon()
{
    if (!iconKey_.isEmpty())
        setIcon(QZYVResourceManager::getResourceIcon(iconKey_));
}

void QZYVAction::addShortcutToTooltip()
{
    const QString shortcutText = shortcut().toString(QKeySequence::NativeText);
    if (shortcutText.isEmpty())
        return;
    const QString suffix = QStringLiteral(" (%1)").arg(shortcutText);
    QString tip = toolTip();
    // A changed shortcut replaces the old suffix: "Cut (Ctrl+X)" goes back to "Cut" before "
    // (Ctrl+K)" is added.
    if (!shortcutSuffix_.isEmpty() && tip.endsWith(shortcutSuffix_))
        tip.chop(shortcutSuffix_.size());
    shortcutSuffix_ = suffix;
    setToolTip(tip + suffix);
}

void QZYVAction::setToolTipAndStatusTip(const QString& text)
{
    // The new text has no suffix yet, so a later addShortcutToTooltip() must not cut its end.
    shortcutSuffix_.clear();
    setToolTip(text);
    setStatusTip(text);
}

#include "moc_qzyvaction.cpp"
