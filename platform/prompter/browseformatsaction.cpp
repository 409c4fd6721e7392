/*
 * Shows the catalogue's formats in an information box when the action is triggered. formatLines()
 * builds the text, one line per format, and showBrowser() joins the lines and passes them on as
 * the informative text.
 */
#include "prompter/browseformatsaction.h"

#include "catalogue/formatutil.h"
#include "widgets/qzyvmessagebox.h"

#include <QWidget>

BrowseFormatsAction::BrowseFormatsAction(QObject* parent) : QAction(tr("Browse &Formats..."), parent)
{
    connect(this, &QAction::triggered, this, [this] { showBrowser(qobject_cast<QWidget*>(this->parent())); });
}

BrowseFormatsAction::~BrowseFormatsAction() = default;

void BrowseFormatsAction::showBrowser(QWidget* parent)
{
    qzyvmessagebox_optargs::ShowInformation options;
    options.title = tr("Formats");
    options.informativeText = formatLines().join(QLatin1Char('\n'));
    QZYVMessageBox::showInformation(parent, tr("Formats the catalogue knows:"), options);
}

QStringList BrowseFormatsAction::formatLines()
{
    QStringList lines;
    const ui::param::model::FormatUtil& formats = ui::param::model::FormatUtil::instance();
    // The two-argument arg() fills both places in one pass, so a percent sign inside a format name
    // is not taken for a place marker.
    for (const QString& name : formats.formatNames())
        lines.append(tr("%1 - %2").arg(name, formats.longName(name)));
    return lines;
}

#include "moc_browseformatsaction.cpp"
