/*
 * Builds a dialog from a short list of text lines, one mouse-selectable label for each, and keeps
 * the labels in the order shown so that texts() can read back what stands on screen.
 */
#include "prompter/qzyvabout.h"

#include "uicore/version.h"
#include "widgets/qzyvversionnamefrombuild.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>

QZYVAbout::QZYVAbout(QWidget* parent, bool withBuild) : QZYVDialog({}, parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    const QString program = QGuiApplication::applicationDisplayName();
    setWindowTitle(tr("About %1").arg(program));
    auto* layout = new QVBoxLayout(this);
    const QString release = QZYVVersionNameFromBuild(ui::core::kBuildNumber);
    const QStringList lines{
        program,
        withBuild ? tr("Release %1 (Build %2)").arg(release).arg(ui::core::kBuildNumber) : tr("Release %1").arg(release),
        tr("Copyright (c) %1 Vornix. All rights reserved.").arg(QDate::currentDate().year())};
    for (const QString& line : lines) {
        auto* label = new QLabel(line, this);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
        labels_.append(label);
    }
    // The program name is the first line added, so first() has a label to return here. The font is
    // copied, made bold and set again, which leaves the label's other font properties as they
    // were.
    QFont heading = labels_.first()->font();
    heading.setBold(true);
    labels_.first()->setFont(heading);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QZYVAbout::accept);
    layout->addWidget(buttons);
    setResizable(false);
}

QZYVAbout::~QZYVAbout() = default;

QStringList QZYVAbout::texts() const
{
    QStringList result;
    for (const QLabel* label : labels_)
        result.append(label->text());
    return result;
}

#include "moc_qzyvabout.cpp"
