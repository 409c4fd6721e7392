// Drives a tool button's help menu. Help entries are pairs (help context, caption) as in QZYVDialog: a
// context is a help topic, or an http/https address that opens outside; a pair ("_", "_") is a separator.
// The button is enabled only while some entry has a context.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <utility>

class QMenu;
class QToolButton;

class QZYVHelpButtonController : public QObject
{
    Q_OBJECT

public:
    using HelpEntries = QList<std::pair<QString, QString>>;

    // A child of the button; the button gets the controller's menu.
    explicit QZYVHelpButtonController(QToolButton* button);
    ~QZYVHelpButtonController() override;

    QMenu* menu() const;
    HelpEntries helpContexts() const;

    // Opens one help context: an http or https address outside, anything else as a help topic.
    static void openHelpContext(const QString& context);

public Q_SLOTS:
    // One entry captioned "Help".
    void setHelpContext(const QString& context);
    void setHelpContexts(const QString& context);
    // One entry per context, the first captioned "Help", the others by their context.
    void setHelpContexts(const QStringList& contexts);
    void setHelpContexts(const HelpEntries& entries);

private:
    void rebuildMenu();

    QPointer<QToolButton> button_;
    QMenu* menu_;
    HelpEntries entries_;
};
