#include "compare/tldiffheader.h"

#include "widgets/qzyvfontsize.h"
#include "widgets/qzyvselectfile.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TLDiffHeader::TLDiffHeader(const QString& title, const QString& docPath, bool readOnly, bool threeWay,
                           QWidget* parent)
    : QWidget(parent), readOnly_(readOnly)
{
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("DOC_PATH"));

    // Only files of the compared file's kind can be chosen.
    filter_ = tr("Compatible ZYV Trellan Files") + QStringLiteral(" (*.") + QFileInfo(docPath).suffix() +
              QStringLiteral(")");
    path_ = new QLineEdit(docPath, this);
    path_->setObjectName(QStringLiteral("DOC_PATH_VALUE"));
    path_->setAccessibleName(title);
    browse_ = new QToolButton(this);
    browse_->setObjectName(QStringLiteral("DOC_PATH_BROWSE"));
    browse_->setText(QStringLiteral("..."));
    connect(browse_, &QToolButton::clicked, this, &TLDiffHeader::browse);
    connect(path_, &QLineEdit::editingFinished, this, [this] {
        if (path_->isModified()) {
            path_->setModified(false);
            emit pathValueChanged(path_->text());
        }
    });
    connect(this, &TLDiffHeader::pathValueChanged, this, &TLDiffHeader::docPathChanged, Qt::QueuedConnection);

    if (threeWay) {
        path_->setEnabled(false);
        browse_->setEnabled(false);
        const QString tip = tr("Selecting files unavailable in 3-way merge");
        path_->setToolTip(tip);
        browse_->setToolTip(tip);
    }

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(path_, 1);
    layout->addWidget(browse_);
    setHeaderTitle(title);
}

TLDiffHeader::~TLDiffHeader() = default;

QString TLDiffHeader::docPath() const
{
    return path_->text();
}

void TLDiffHeader::setDocPath(const QString& path)
{
    path_->setText(path);
    emit pathValueChanged(path);
}

void TLDiffHeader::setHeaderTitle(const QString& title)
{
    styleLabel(label_, title);
}

void TLDiffHeader::styleLabel(QLabel* label, const QString& title) const
{
    if (!label)
        return;
    QString text = QStringLiteral("<span style=\"font-weight: bold; font-size: %1pt;\">%2</span>")
                       .arg(qzyv::adjustedFontSize(5))
                       .arg(title.toHtmlEscaped());
    const QString readOnlyText = tr("read-only");
    if (readOnly_ && title.toLower() != readOnlyText.toLower())
        text += QStringLiteral("<span style=\"font-size: %1pt;\"> %2</span>")
                    .arg(qzyv::adjustedFontSize(-2))
                    .arg(readOnlyText);
    label->setText(text);
}

void TLDiffHeader::browse()
{
    const QString chosen = QZYVSelectFileToOpen(this, tr("Select File"), docPath(), filter_);
    if (!chosen.isEmpty() && chosen != docPath())
        setDocPath(chosen);
}

#include "moc_tldiffheader.cpp"
