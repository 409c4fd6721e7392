/*
 * Shows a notice in a strip that starts hidden, and tracks which notices were closed.
 * showNotification() checks the context first and then stores it, so that dismiss() knows what to
 * remember. Dismissals go into a set owned by this widget and, with a non-zero save duration, into
 * QSettings too; the lookup reads both.
 */
#include "widgets/qzyvbannernotificationwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString bannerContextKey(const QString& context)
{
    return QStringLiteral("Banner Contexts/") + context;
}

QString withLinks(const QString& text, const QZYVBannerNotificationWidget::Links& links)
{
    QString anchors;
    // Ids and texts are escaped, so a quote or angle bracket cannot break the anchor; the notice
    // text itself goes in as rich text. Both values go into one arg() call, so a "%2" inside an id
    // is not taken for a marker.
    for (const auto& link : links)
        anchors += QStringLiteral("<a href=\"%1\">%2</a>").arg(link.first.toHtmlEscaped(), link.second.toHtmlEscaped());
    // Each "%1" receives all the links, and without links it is simply removed.
    if (text.contains(QLatin1String("%1")))
        return QString(text).replace(QLatin1String("%1"), anchors);
    return anchors.isEmpty() ? text : text + QLatin1Char(' ') + anchors;
}

} // namespace

QZYVBannerNotificationWidget::QZYVBannerNotificationWidget(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    auto* texts = new QVBoxLayout;
    text_ = new QLabel(this);
    text_->setTextFormat(Qt::RichText);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    detail_ = new QLabel(this);
    detail_->setTextFormat(Qt::RichText);
    detail_->setWordWrap(true);
    detail_->hide();
    texts->addWidget(text_);
    texts->addWidget(detail_);
    row->addLayout(texts, 1);
    closeButton_ = new QToolButton(this);
    closeButton_->setText(QStringLiteral("\u00d7"));
    closeButton_->setAutoRaise(true);
    closeButton_->setAccessibleName(tr("Close"));
    row->addWidget(closeButton_, 0, Qt::AlignTop);
    // The label opens nothing itself: the id arrives as the link's target and is passed on for the
    // owner to act on.
    connect(text_, &QLabel::linkActivated, this, &QZYVBannerNotificationWidget::linkActivated);
    connect(closeButton_, &QToolButton::clicked, this, &QZYVBannerNotificationWidget::dismiss);
    hide();
}

bool QZYVBannerNotificationWidget::showNotification(const QString& text, const Links& links,
                                                    const std::optional<QString>& detail,
                                                    const std::optional<QString>& context)
{
    // A refused notice returns before anything changes, so a strip already on screen keeps its
    // text and context.
    if (context && remembering_ && isContextDismissed(*context))
        return false;
    // Without a context this becomes empty, which keeps dismiss() from saving the previous
    // notice's context.
    context_ = context.value_or(QString());
    setNotificationText(text, links, detail);
    show();
    return true;
}

void QZYVBannerNotificationWidget::setNotificationText(const QString& text, const Links& links,
                                                       const std::optional<QString>& detail)
{
    text_->setText(withLinks(text, links));
    detail_->setText(detail.value_or(QString()));
    detail_->setVisible(detail.has_value() && !detail->isEmpty());
}

void QZYVBannerNotificationWidget::setCloseButtonVisible(bool visible)
{
    closeButton_->setVisible(visible);
}

void QZYVBannerNotificationWidget::forceContextSave(const QString& context)
{
    if (context.isEmpty())
        return;
    // The set is filled whatever the save duration is, so the context counts as dismissed at once
    // in this widget.
    sessionDismissed_.insert(context);
    if (saveDuration_ != 0)
        QSettings().setValue(bannerContextKey(context), true);
}

bool QZYVBannerNotificationWidget::isContextDismissed(const QString& context) const
{
    return sessionDismissed_.contains(context) || QSettings().value(bannerContextKey(context), false).toBool();
}

QString QZYVBannerNotificationWidget::notificationText() const
{
    return text_->text();
}

QString QZYVBannerNotificationWidget::detailText() const
{
    // isVisibleTo() ignores whether the strip itself is hidden, so the detail can be read before
    // the window is shown.
    return detail_->isVisibleTo(this) ? detail_->text() : QString();
}

void QZYVBannerNotificationWidget::activateLink(const QString& id)
{
    Q_EMIT linkActivated(id);
}

void QZYVBannerNotificationWidget::dismiss()
{
    // Saved before closed() is emitted, so a handler of that signal already finds the context
    // dismissed.
    if (remembering_ && !context_.isEmpty())
        forceContextSave(context_);
    hide();
    Q_EMIT closed();
}

#include "moc_qzyvbannernotificationwidget.cpp"
