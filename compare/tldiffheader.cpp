/*
 * Builds a one-parameter form for the compared path, shows its field beside a styled title and
 * reports path changes. A value change goes through onValueChanged, typed text through
 * editingFinished; both end in pathValueChanged, which a queued connection turns into
 * docPathChanged. The line edit's modified flag decides which of the two routes reports, so a
 * typed path is not announced letter by letter.
 */
#include "compare/tldiffheader.h"

#include "compare/tldiffdocselect.h"
#include "params/defform.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvfileparameter.h"
#include "prompter/qzyvparameterfactory.h"
#include "widgets/qzyvfontsize.h"
#include "widgets/qzyvlabel.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QToolButton>

namespace {

const QString kDocPath = QStringLiteral("DOC_PATH");

} // namespace

TLDiffHeader::TLDiffHeader(const QString& title, const QString& docPath, bool readOnly, bool threeWay,
                           QWidget* parent)
    : QWidget(parent), readOnly_(readOnly)
{
    label_ = new QZYVLabel(kDocPath, this);

    // Only files of the compared file's kind can be chosen.
    ui::param::def::Form definition;
    // suffix() is the part after the last dot, so a file named plan.v2.abc gives the pattern
    // *.abc.
    definition.append(TLDiffDocSelect::docParam(kDocPath, title, {QStringLiteral("*.") + QFileInfo(docPath).suffix()},
                                                tr("Compatible ZYV Trellan Files"), docPath));
    form_ = new ui::param::model::Form(definition, nullptr, this);
    ui::param::model::Parameter* parameter = form_->parameterByName(kDocPath);
    parameter_ = QZYVParameterFactory::create(parameter, nullptr, this);
    parameter_->setToValue(docPath);
    // Connected after the first setToValue, so the path the header starts with is not reported
    // through it.
    connect(parameter, &ui::param::model::Parameter::valueChanged, this,
            [this](const QString&, const QString& value) { onValueChanged(value); });
    // Typed paths count once the typing ends; chosen ones at once.
    if (QLineEdit* edit = pathEdit()) {
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            // editingFinished also comes when the focus leaves an untouched field; the modified
            // flag filters that out. It is cleared before the signal so that the same text is not
            // reported again at the next focus loss.
            if (edit->isModified()) {
                edit->setModified(false);
                emit pathValueChanged(this->docPath());
            }
        });
    }
    // Queued, so slots of docPathChanged run outside the field's own signal handlers.
    connect(this, &TLDiffHeader::pathValueChanged, this, &TLDiffHeader::docPathChanged, Qt::QueuedConnection);
    // The header's own label shows the title.
    if (QLabel* own = parameter_->label())
        own->hide();

    if (threeWay) {
        // The editing elements themselves: the field's own state updates leave them disabled.
        const QString tip = tr("Selecting files unavailable in 3-way merge");
        auto* file = qobject_cast<QZYVFileParameter*>(parameter_);
        const QList<QWidget*> editing{pathEdit(), browseButton(),
                                      file ? static_cast<QWidget*>(file->choiceBox()) : nullptr};
        for (QWidget* widget : editing) {
            if (widget) {
                widget->setEnabled(false);
                widget->setToolTip(tip);
            }
        }
        parameter_->setToolTip(tip);
    }

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(parameter_, 1);
    setHeaderTitle(title);
}

TLDiffHeader::~TLDiffHeader() = default;

QLineEdit* TLDiffHeader::pathEdit() const
{
    auto* file = qobject_cast<QZYVFileParameter*>(parameter_);
    return file ? file->lineEdit() : nullptr;
}

QToolButton* TLDiffHeader::browseButton() const
{
    auto* file = qobject_cast<QZYVFileParameter*>(parameter_);
    return file ? file->browseButton() : nullptr;
}

void TLDiffHeader::onValueChanged(const QString& value)
{
    // While the user types, the path is reported when the typing ends (editingFinished).
    QLineEdit* edit = pathEdit();
    if (edit && edit->isModified())
        return;
    emit pathValueChanged(value);
}

QString TLDiffHeader::docPath() const
{
    return parameter_->parameter()->value();
}

void TLDiffHeader::setDocPath(const QString& path)
{
    // Takes the same way as a chosen path: a resulting valueChanged reaches onValueChanged, which
    // stays quiet while the line edit is marked modified.
    parameter_->setToValue(path);
}

void TLDiffHeader::setHeaderTitle(const QString& title)
{
    styleLabel(label_, title);
}

void TLDiffHeader::styleLabel(QLabel* label, const QString& title) const
{
    if (!label)
        return;
    // The title is inserted last, so a %1 inside it is not taken for a placeholder, and it is
    // escaped, so markup characters show as plain text.
    QString text = QStringLiteral("<span style=\"font-weight: bold; font-size: %1pt;\">%2</span>")
                       .arg(qzyv::adjustedFontSize(5))
                       .arg(title.toHtmlEscaped());
    const QString readOnlyText = tr("read-only");
    // Case is ignored: the title "Read-Only" gets no second note, while "Base" on a read-only side
    // does get one.
    if (readOnly_ && title.toLower() != readOnlyText.toLower())
        text += QStringLiteral("<span style=\"font-size: %1pt;\"> %2</span>")
                    .arg(qzyv::adjustedFontSize(-2))
                    .arg(readOnlyText);
    label->setText(text);
}

#include "moc_tldiffheader.cpp"
