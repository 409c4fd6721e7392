// The menu and the work behind the defaults buttons. The user's own defaults of a receiver's context live in
// the parameter defaults store (its primary set); the product defaults of a context are registered once per
// process by whoever builds the first receiver of that context.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;
class QZYVIDefaultsReceiver;

class QZYVDefaultsButtonImpl : public QObject
{
    Q_OBJECT

public:
    // The menu is a child of the button.
    QZYVDefaultsButtonImpl(QZYVIDefaultsReceiver* receiver, QWidget* button);
    ~QZYVDefaultsButtonImpl() override;

    QMenu* menu() const;
    QZYVIDefaultsReceiver* receiver() const;

    // The product defaults of the receiver's context; registering again replaces them.
    void setZYVDefaults(const QHash<QString, QString>& values);
    // The same for a context without a receiver (a transformer type when one is inserted).
    static void registerZYVDefaults(const QString& context, const QHash<QString, QString>& values);
    static bool hasZYVDefaults(const QString& context);
    static QHash<QString, QString> zyvDefaults(const QString& context);
    bool hasZYVDefaults() const;
    QHash<QString, QString> zyvDefaults() const;

    // The user's defaults of the context, empty when none were saved.
    QHash<QString, QString> primaryDefaults() const;

public Q_SLOTS:
    // Hands the user's defaults to the receiver; false (and the receiver untouched) when there are none.
    bool setToPrimaryDefaultSet();
    // Hands the product defaults to the receiver; false when none were registered for the context.
    bool setToZYVDefaults();
    // Keeps the receiver's current values as the user's defaults.
    void saveAsPrimaryDefaultSet();
    void removePrimaryDefaultSet();

private:
    void updateActions();

    QZYVIDefaultsReceiver* receiver_;
    QMenu* menu_;
    QAction* save_;
    QAction* applyPrimary_;
    QAction* applyProduct_;
    QAction* remove_;
};
