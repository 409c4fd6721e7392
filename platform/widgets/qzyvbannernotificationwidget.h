// A notification strip shown above a window's central view: a rich text with optional links (each an
// id and a text; a "%1" in the text marks where the links go, else they follow it), an optional detail
// line below, and a close button. A notice may carry a context name: when the widget remembers contexts,
// a notice the user closed (or one saved with forceContextSave) is not shown again for that context,
// kept in the settings for the save duration (0 for this session only, any other value for good).
#pragma once

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QToolButton;

class QZYVBannerNotificationWidget : public QWidget
{
    Q_OBJECT

public:
    using Links = QList<QPair<QString, QString>>; // link id, link text

    explicit QZYVBannerNotificationWidget(QWidget* parent = nullptr);

    // Shows the notice; false (nothing shown) when its context was dismissed before.
    bool showNotification(const QString& text, const Links& links = {},
                          const std::optional<QString>& detail = std::nullopt,
                          const std::optional<QString>& context = std::nullopt);
    void setNotificationText(const QString& text, const Links& links = {},
                             const std::optional<QString>& detail = std::nullopt);
    void setCloseButtonVisible(bool visible);
    void setContextRememberingEnabled(bool enabled) { remembering_ = enabled; }
    void setSaveDuration(int duration) { saveDuration_ = duration; }
    // Remembers the context as dismissed now.
    void forceContextSave(const QString& context);
    bool isContextDismissed(const QString& context) const;

    // The rich text shown, and the detail line (tests and accessibility).
    QString notificationText() const;
    QString detailText() const;
    // Acts as a click on the link with that id.
    void activateLink(const QString& id);
    // Acts as a click on the close button: hides the notice and, when contexts are remembered, dismisses its context.
    void dismiss();

Q_SIGNALS:
    void linkActivated(const QString& id);
    void closed();

private:
    QLabel* text_ = nullptr;
    QLabel* detail_ = nullptr;
    QToolButton* closeButton_ = nullptr;
    QString context_;
    QSet<QString> sessionDismissed_;
    bool remembering_ = false;
    int saveDuration_ = 0;
};
