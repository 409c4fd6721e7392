#include "widgets/qzyvhelpaction.h"

#include "widgets/qzyvhelpassistant.h"
#include "widgets/qzyvhelpengine.h"

QString QZYVHelpStatusMessage(bool available)
{
    return available ? QZYVHelpAction::tr("Help is available again.")
                     : QZYVHelpAction::tr("Help is not available: the help files could not be read.");
}

QZYVHelpAction::QZYVHelpAction(int commonTopic, QObject* parent) : QAction(tr("&Help"), parent), topic_(commonTopic)
{
    connect(this, &QAction::triggered, this, [this] {
        const QString keyword = context_.isEmpty() ? topicKeyword(topic_) : context_;
        prepareTopic(keyword);
        QZYVHelpAssistant::instance()->showHelp(keyword);
    });
}

void QZYVHelpAction::prepareTopic(const QString&) { }

QZYVHelpAction::~QZYVHelpAction() = default;

QString QZYVHelpAction::topicKeyword(int commonTopic)
{
    switch (commonTopic) {
    case 1:
        return QStringLiteral("qt_welcome");
    default:
        return QStringLiteral("qt_contents");
    }
}

void QZYVHelpAction::updateState()
{
    // A menu opened before anything asked the help engine has the folder examined now, not disabled.
    QZYVHelpEngine& engine = QZYVHelpEngine::instance();
    engine.hasHelpContent();
    setEnabled(!engine.isInitializing());
}

#include "moc_qzyvhelpaction.cpp"
