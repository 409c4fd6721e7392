/*
 * Chooses one of four kinds from the parameter's type and builds either a line edit or a plain
 * text edit for it, leaving the other pointer null; the later methods branch on line_. The
 * parameter holds encoded text and the widget holds decoded text, so each edit is encoded before
 * commitValue and showValue decodes before display.
 */
#include "prompter/qzyvtextparameter.h"

#include "params/guitype.h"
#include "params/modelparameter.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

QZYVTextParameter::QZYVTextParameter(ui::param::model::Parameter* parameter,
                                     const ui::param::def::IUIContext* context, QWidget* parent)
    : QZYVParameter(parameter, context, parent)
{
    const auto info = parameter->guiType().info();
    const QString type = info.type;
    // The order of the tests matters: "TEXT_EDIT_SQL" is code, but "TEXT_EDIT_OR_ATTR" shares its
    // prefix and must fall through to the plain multi-line kind. Types matching no test get a
    // single line.
    if (info.kind == ui::param::def::guitype::Kind::Number) {
        kind_ = QStringLiteral("number");
    } else if (type.startsWith(QLatin1String("TEXT_EDIT_"))
               && !type.startsWith(QLatin1String("TEXT_EDIT_OR"))) {
        kind_ = QStringLiteral("code");
    } else if (type.startsWith(QLatin1String("TEXT_EDIT"))) {
        kind_ = QStringLiteral("textedit");
    } else {
        kind_ = QStringLiteral("text");
    }
    if (kind_ == QLatin1String("code") || kind_ == QLatin1String("textedit")) {
        text_ = new QPlainTextEdit(this);
        text_->setObjectName(parameter->name());
        // Tab moves to the next field in plain text but inserts a tab character in code.
        text_->setTabChangesFocus(kind_ == QLatin1String("textedit"));
        text_->setMinimumHeight(60);
        if (kind_ == QLatin1String("code")) {
            text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
            text_->setLineWrapMode(QPlainTextEdit::NoWrap);
        }
        connect(text_, &QPlainTextEdit::textChanged, this, [this] { commitValue(encoded(text_->toPlainText())); });
        editorRow()->addWidget(text_);
    } else {
        line_ = new QLineEdit(this);
        line_->setObjectName(parameter->name()); // scripts find the field by its parameter's name
        connect(line_, &QLineEdit::textChanged, this, [this](const QString& text) { commitValue(encoded(text)); });
        editorRow()->addWidget(line_);
    }
    finishSetup();
}

QString QZYVTextParameter::widgetValue() const
{
    return encoded(line_ ? line_->text() : text_->toPlainText());
}

void QZYVTextParameter::showValue(const QString& value)
{
    // Setting the same text again would move the cursor and drop the undo history, which would
    // disturb a user whose own typing led here. The comparison is made on encoded text, the form
    // value has.
    if (widgetValue() == value)
        return;
    const QString text = decoded(value);
    if (line_)
        line_->setText(text);
    else
        text_->setPlainText(text);
}

QWidget* QZYVTextParameter::valueWidget() const
{
    return line_ ? static_cast<QWidget*>(line_) : text_;
}

void QZYVTextParameter::setReadOnly(bool readOnly)
{
    QZYVParameter::setReadOnly(readOnly);
    // This follows the base call so that the widget ends up enabled whatever the base did: a
    // read-only field still lets its text be selected, scrolled and copied, which a disabled one
    // does not.
    if (line_) {
        line_->setEnabled(true);
        line_->setReadOnly(readOnly);
    } else {
        text_->setEnabled(true);
        text_->setReadOnly(readOnly);
    }
}

#include "moc_qzyvtextparameter.cpp"
