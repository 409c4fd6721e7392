/*
 * Edits a colour as text in a line edit, beside a swatch button that previews the value and opens
 * a chooser. The line's text is the one source of the value: typing, the chooser and showValue
 * write there, and textChanged then repaints the swatch and commits the text. parseColor decides
 * what counts as a colour for the swatch, the problem text and the chooser's start, while
 * formatColor turns a chosen colour back into text. Both depend on integers_, which the
 * constructor reads from the definition.
 */
#include "prompter/qzyvcolorparameter.h"

#include "params/defparameter.h"
#include "params/modelparameter.h"
#include "params/parametersettings.h"
#include "widgets/qzyvinteraction.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

QZYVColorParameter::QZYVColorParameter(ui::param::model::Parameter* parameter,
                                       const ui::param::def::IUIContext* context, QWidget* parent)
    : QZYVParameter(parameter, context, parent)
{
    if (const auto* settings = parameter->definition().settingsAs<ui::param::def::ColorSettings>()) {
        // Either setting turns alpha on. It governs the chooser and the text written from it;
        // typed text may have three or four components regardless.
        alpha_ = settings->alpha() || settings->colorSpace() == ui::param::def::ColorSettings::ColorSpace::RGBA;
        integers_ = settings->componentValueType() == 1;
    }
    line_ = new QLineEdit(this);
    line_->setObjectName(parameter->name()); // scripts find the field by its parameter's name
    connect(line_, &QLineEdit::textChanged, this, [this](const QString& text) {
        showSwatch();
        commitValue(text);
    });
    swatch_ = new QToolButton(this);
    swatch_->setObjectName(QStringLiteral("swatch"));
    connect(swatch_, &QToolButton::clicked, this, &QZYVColorParameter::chooseColor);
    editorRow()->addWidget(swatch_);
    editorRow()->addWidget(line_, 1);
    finishSetup();
}

std::optional<QColor> QZYVColorParameter::parseColor(const QString& value, bool integers)
{
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() != 3 && parts.size() != 4)
        return std::nullopt;
    // A missing fourth component leaves the colour opaque: "255,0,0" in integer form gives an
    // alpha of 255.
    double components[4] = {0, 0, 0, integers ? 255.0 : 1.0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        components[i] = parts.at(i).trimmed().toDouble(&ok);
        if (!ok || components[i] < 0 || components[i] > (integers ? 255.0 : 1.0))
            return std::nullopt;
    }
    QColor colour;
    // Integer form is parsed as double too and truncated here, so 127.9 becomes 127.
    if (integers)
        colour.setRgb(int(components[0]), int(components[1]), int(components[2]), int(components[3]));
    else
        colour.setRgbF(float(components[0]), float(components[1]), float(components[2]), float(components[3]));
    return colour;
}

QString QZYVColorParameter::formatColor(const QColor& colour, bool alpha, bool integers)
{
    QStringList parts;
    auto add = [&](int component, float fraction) {
        // Six significant digits: a red of 128 is written as 0.501961, or as 128 in integer form.
        parts.append(integers ? QString::number(component) : QString::number(double(fraction), 'g', 6));
    };
    add(colour.red(), colour.redF());
    add(colour.green(), colour.greenF());
    add(colour.blue(), colour.blueF());
    if (alpha)
        add(colour.alpha(), colour.alphaF());
    return parts.join(QLatin1Char(','));
}

void QZYVColorParameter::chooseColor()
{
    QString chosen;
    const std::optional<QColor> current = parseColor(line_->text(), integers_);
    if (QZYVInteraction::isTestMode()) {
        QZYVInteractionRecord request;
        request.kind = QStringLiteral("color");
        request.title = parameter()->captionNoColon();
        request.text = line_->text();
        chosen = QZYVInteraction::ask(request);
    } else {
        // Text that is no colour, such as an empty line, starts the chooser at white. Cancelling
        // returns an invalid colour, so chosen stays empty and the old text is kept.
        const QColor colour = QColorDialog::getColor(current.value_or(Qt::white), this, parameter()->captionNoColon(),
                                                     alpha_ ? QColorDialog::ShowAlphaChannel
                                                            : QColorDialog::ColorDialogOptions());
        if (colour.isValid())
            chosen = formatColor(colour, alpha_, integers_);
    }
    if (!chosen.isEmpty())
        line_->setText(chosen);
}

QString QZYVColorParameter::widgetValue() const
{
    return line_->text();
}

QString QZYVColorParameter::widgetProblem() const
{
    const QString text = line_->text();
    // Empty text and text starting with "$(" pass without being parsed.
    if (text.isEmpty() || text.startsWith(QLatin1String("$(")) || parseColor(text, integers_))
        return QString();
    return integers_ ? tr("'%1' is not a colour: give red, green and blue from 0 to 255").arg(text)
                     : tr("'%1' is not a colour: give red, green and blue from 0 to 1").arg(text);
}

void QZYVColorParameter::showSwatch()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(parseColor(line_->text(), integers_).value_or(Qt::transparent));
    swatch_->setIcon(QIcon(pixmap));
}

void QZYVColorParameter::showValue(const QString& value)
{
    // setText would move the cursor to the end even for equal text, so it is skipped then; as
    // textChanged does not fire in that case, the swatch is painted below.
    if (line_->text() != value)
        line_->setText(value);
    showSwatch();
}

QWidget* QZYVColorParameter::valueWidget() const
{
    return line_;
}

#include "moc_qzyvcolorparameter.cpp"
