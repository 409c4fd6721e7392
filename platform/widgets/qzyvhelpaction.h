// The Help command: opens the help on the common topic it was made for. updateState() enables it
// only while the help engine has help to show.
#pragma once

#include <QAction>
#include <QString>

// The log line that tells whether help is available (true) or not (false).
QString QZYVHelpStatusMessage(bool available);

class QZYVHelpAction : public QAction
{
    Q_OBJECT

public:
    QZYVHelpAction(int commonTopic, QObject* parent);
    ~QZYVHelpAction() override;

    int commonTopic() const { return topic_; }
    // A help context of its own, opened in place of the common topic's page when not empty.
    void setHelpContext(const QString& context) { context_ = context; }
    const QString& helpContext() const { return context_; }
    // The help keyword of a common topic (1: the program's start page).
    static QString topicKeyword(int commonTopic);

public Q_SLOTS:
    void updateState();

protected:
    // Called with the keyword just before its page is shown: a command whose page is made from the
    // program as it is now registers that page here.
    virtual void prepareTopic(const QString& keyword);

private:
    int topic_;
    QString context_;
};
