#include "widgets/qzyvaboutaction.h"

#include "widgets/qzyvmessagebox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

QZYVAboutAction::QZYVAboutAction(QObject* parent) : QAction(parent)
{
    setText(tr("&About %1").arg(QGuiApplication::applicationDisplayName()));
    setMenuRole(QAction::AboutRole);
    connect(this, &QAction::triggered, this, &QZYVAboutAction::showAbout);
}

QZYVAboutAction::~QZYVAboutAction() = default;

QString QZYVAboutAction::aboutText()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QGuiApplication::applicationDisplayName()
                             : tr("%1 %2").arg(QGuiApplication::applicationDisplayName(), version);
}

void QZYVAboutAction::showAbout()
{
    qzyvmessagebox_optargs::ShowInformation options;
    options.title = tr("About %1").arg(QGuiApplication::applicationDisplayName());
    QZYVMessageBox::showInformation(qobject_cast<QWidget*>(parent()), aboutText(), options);
}

#include "moc_qzyvaboutaction.cpp"
