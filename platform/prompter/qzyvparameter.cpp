/*
 * Ties one parameter to an editor supplied by a derived class, and adds a caption label, an error
 * line and, where allowed, a menu that links the value to a user parameter. User edits come in
 * through commitValue(), which stores them, refreshes the field's state and emits valueEdited.
 * Changes made in code go the other way, through updateFromParameter() to showValue(), with
 * updating_ set so that they do not return as edits. Both call refreshState(), which sets
 * visibility, enabling and the error line together.
 */
#include "prompter/qzyvparameter.h"

#include "resources/qzyvresourcemanager.h"

#include "params/defform.h"
#include "params/defparameter.h"
#include "params/iuicontext.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "uicore/parsabletext.h"

#include <QAction>
#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Value-type flags of a context: user-parameter references are offered when this bit is set.
constexpr unsigned kContextUserParameters = 0x4;

} // namespace

QZYVParameter::QZYVParameter(ui::param::model::Parameter* parameter, const ui::param::def::IUIContext* context,
                             QWidget* parent)
    : QWidget(parent), parameter_(parameter), context_(context)
{
    Q_ASSERT(parameter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    row_ = new QHBoxLayout;
    row_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row_);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("parameterMessage"));
    message_->setWordWrap(true);
    QPalette palette = message_->palette();
    palette.setColor(QPalette::WindowText, QColor(0xc0, 0x20, 0x20));
    message_->setPalette(palette);
    message_->hide();
    column->addWidget(message_);
    setObjectName(parameter->name());
}

QZYVParameter::~QZYVParameter()
{
    delete label_; // the view may have placed it elsewhere
}

QString QZYVParameter::name() const
{
    return parameter_->name();
}

// Derived constructors call this last: it uses valueWidget() and showValue(), which reach the
// derived class only once its own constructor runs, and which need its editor to exist.
void QZYVParameter::finishSetup()
{
    if (!parameter_->isGroup() && !parameter_->isMessage()) {
        // Has no parent yet, as the view places it; the event filter brings its visibility in line
        // when it gets one.
        label_ = new QLabel(parameter_->caption());
        label_->setObjectName(parameter_->name() + QStringLiteral("_label"));
        label_->setBuddy(valueWidget());
        label_->installEventFilter(this);
    }
    // What the place tells about the value (its form, the functions a computed value may use).
    if (const QString help = context_ ? context_->valueHelp(parameter_->name()) : QString(); !help.isEmpty()) {
        setToolTip(help);
        if (label_)
            label_->setToolTip(help);
    }
    // Focus given to the field goes to the editor in it.
    if (QWidget* value = valueWidget(); value && value != this && !focusProxy())
        setFocusProxy(value);
    if (offersUserParameters()) {
        valueKinds_ = new QToolButton(this);
        valueKinds_->setObjectName(QStringLiteral("valueKinds"));
        valueKinds_->setText(QStringLiteral("\u25be"));
        valueKinds_->setToolTip(tr("Link to a user parameter"));
        valueKinds_->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(valueKinds_);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            // Rebuilt at each opening, so that user parameters added meanwhile are listed.
            menu->clear();
            if (const ui::param::def::Form* users = context_ ? context_->getUserParameters() : nullptr) {
                const QStringList names = users->parameterNames(ui::param::def::Form::NameFlag::ValueParameters);
                for (const QString& user : names)
                    menu->addAction(user, this, [this, user] { linkToUserParameter(user); });
                if (!names.isEmpty())
                    menu->addSeparator();
            }
            menu->addAction(tr("Create User Parameter..."), this, [this] { createUserParameter(); });
        });
        valueKinds_->setMenu(menu);
        row_->addWidget(valueKinds_);
    }
    updateFromParameter();
}

bool QZYVParameter::offersUserParameters() const
{
    if (!context_ || parameter_->isGroup() || parameter_->isMessage() || parameter_->literalOnly())
        return false;
    if (!(parameter_->definition().supportedValueTypes() & ui::param::def::Parameter::UserParameter))
        return false;
    // The context may allow references in general or for this parameter alone, so both sets of
    // flags are joined: 0x1 and 0x4 give 0x5, which contains the bit, while 0x1 alone does not.
    return (context_->getSupportedValueTypes() | context_->getSupportedValueTypes(parameter_->name()))
        & kContextUserParameters;
}

// LIMIT becomes the value "$(LIMIT)". The signal is emitted here because the link does not pass
// through commitValue().
void QZYVParameter::linkToUserParameter(const QString& userParameter)
{
    const QString value = QStringLiteral("$(%1)").arg(userParameter);
    parameter_->setDisplayValue(value, ui::param::model::Parameter::UserParameterReference);
    updateFromParameter();
    emit valueEdited(name(), value);
}

bool QZYVParameter::createUserParameter()
{
    if (!context_)
        return false;
    // The new parameter starts from what the field holds now, typed but not yet taken included.
    ui::param::def::Parameter created = parameter_->definition();
    created.setDefaultValue(QVariant(widgetValue()));
    QStringList taken;
    if (const ui::param::def::Form* users = context_->getUserParameters())
        taken = users->parameterNames();
    taken += parameter_->form()->createdUserParameters().parameterNames();
    if (!context_->promptParameterCreation(this, created, taken))
        return false;
    // Added to the form before the link is made, so that a receiver of valueEdited can already
    // find it there.
    parameter_->form()->addCreatedUserParameter(created);
    linkToUserParameter(created.name());
    return true;
}

// Values of an encoded type are decoded here for display, and encoded() turns the text back. Text
// that starts with "$(" passes both ways unchanged, so a reference such as "$(LIMIT)" stays
// recognisable.
QString QZYVParameter::decoded(const QString& value) const
{
    if (!parameter_->guiType().valueIsEncoded() || value.startsWith(QLatin1String("$(")))
        return value;
    return ui::core::zyvParsableTextDecode(value);
}

QString QZYVParameter::encoded(const QString& text) const
{
    if (!parameter_->guiType().valueIsEncoded() || text.startsWith(QLatin1String("$(")))
        return text;
    return ui::core::zyvParsableTextEncode(text);
}

void QZYVParameter::setToValue(const QString& text)
{
    parameter_->setValue(text);
    updateFromParameter();
}

void QZYVParameter::commitValue(const QString& value)
{
    // While showValue() runs, change signals of the editor may arrive here and must not be stored;
    // an unchanged value is not reported as an edit either. The state is still refreshed, since
    // the widget's own problem can change while the value does not.
    if (updating_ || value == parameter_->value()) {
        refreshState();
        return;
    }
    parameter_->setValue(value);
    refreshState();
    emit valueEdited(name(), value);
}

void QZYVParameter::updateFromParameter()
{
    updating_ = true;
    showValue(parameter_->value());
    updating_ = false;
    refreshState();
}

void QZYVParameter::setHiddenByView(bool hidden)
{
    hiddenByView_ = hidden;
    refreshState();
}

bool QZYVParameter::isShownByState() const
{
    return parameter_->isVisible() && !hiddenByView_;
}

void QZYVParameter::applyLabelState()
{
    // A caption that no view has placed stays unshown: shown without a parent it would be a window of
    // its own.
    if (label_ && label_->parentWidget())
        label_->setVisible(isShownByState());
}

bool QZYVParameter::eventFilter(QObject* watched, QEvent* event)
{
    // The event's type first: reading the guarded label casts it, which a label being destroyed is no longer.
    if (event->type() == QEvent::ParentChange && watched == label_)
        applyLabelState();
    return QWidget::eventFilter(watched, event);
}

void QZYVParameter::refreshState()
{
    const bool visible = isShownByState();
    // isHidden() tells the field's own flag, not whether its parents are showing, so a field on a
    // page that is not shown yet does not count as hidden.
    if (isHidden() == visible)
        setVisible(visible);
    applyLabelState();
    const bool enabled = parameter_->isEnabled();
    setEnabled(enabled);
    if (label_)
        label_->setEnabled(enabled);
    const QString problem = validityMessage();
    if (!problem.isEmpty()) {
        message_->setText(problem);
        message_->setVisible(true);
    } else if (message_->isVisibleTo(this) && isShownByState()) {
        // A message that goes keeps its room while the field shows: the fields below stay where the
        // user saw them, so that the next click lands where it was aimed.
        message_->setMinimumHeight(std::max(message_->minimumHeight(), message_->height()));
        // The height is read before the text goes: a message 30 pixels high leaves an empty line
        // of 30.
        message_->clear();
    } else {
        // Reached when no message was showing or when the field itself is hidden: the reserved
        // room is given up.
        message_->clear();
        message_->setMinimumHeight(0);
        message_->setVisible(false);
    }
}

// A field that is hidden or disabled reports no problem. Otherwise the widget's own problem comes
// before the parameter's first error annotation; other kinds of annotation are passed over.
QString QZYVParameter::validityMessage() const
{
    if (!parameter_->isVisible() || !parameter_->isEnabled() || hiddenByView_)
        return QString();
    const QString own = widgetProblem();
    if (!own.isEmpty())
        return own;
    for (const ui::param::model::Annotation& annotation : parameter_->annotations())
        if (annotation.kind == ui::param::model::Annotation::Kind::Error)
            return annotation.text;
    return QString();
}

namespace {

// A highlight is a background: the widget fills it with the colour (or the palette's own again for an
// invalid colour), whatever its style draws over it.
void highlightBackground(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    const QPalette plain = widget.style() ? widget.style()->standardPalette() : QPalette();
    // Widgets fill themselves from different roles, an entry field from Base and a button from
    // Button, so all three are set.
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        palette.setColor(role, colour.isValid() ? colour : plain.color(role));
    widget.setPalette(palette);
    widget.setAutoFillBackground(colour.isValid());
}

} // namespace

void QZYVParameter::styleValue(const QColor& colour)
{
    valueHighlight_ = colour;
    if (QWidget* widget = valueWidget())
        highlightBackground(*widget, colour);
}

void QZYVParameter::styleLabel(const QColor& colour)
{
    labelHighlight_ = colour;
    // colour.name() gives the form #rrggbb, so transparency is dropped; an invalid colour empties
    // the style sheet.
    if (label_)
        label_->setStyleSheet(colour.isValid()
                                  ? QStringLiteral("QLabel { background-color: %1; }").arg(colour.name())
                                  : QString());
}

// Only the editor and the link button are switched, not the whole field, so the caption and the
// error line keep their look.
void QZYVParameter::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    if (QWidget* widget = valueWidget())
        widget->setEnabled(!readOnly && parameter_->isEnabled());
    if (valueKinds_)
        valueKinds_->setEnabled(!readOnly);
}

QString QZYVParameter::iconPath(int icon)
{
    // Numbers without a case of their own get the ordinary parameter image.
    switch (icon) {
    case 3:
        return QStringLiteral(":/images/user_parameter_published.svg");
    case 4:
        return QStringLiteral(":/images/deployment_parameter.svg");
    case 6:
        return QStringLiteral(":/images/zyv_corvix_parameter_purple.svg");
    default:
        return QStringLiteral(":/images/parameter.svg");
    }
}

QIcon QZYVParameter::icon(int icon)
{
    return QZYVResourceManager::getResourceIcon(iconPath(icon));
}

#include "moc_qzyvparameter.cpp"
