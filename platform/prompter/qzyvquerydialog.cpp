/*
 * Puts a query view into a modal dialog and keeps OK in step with the form's validity. The view's
 * signals lead to updateValidity(), which asks the view's validator and writes the first problem
 * into the label above the buttons. Accepting checks the form again, lets the view commit, and
 * only then closes the dialog. setView() swaps the view under the same buttons, so code here goes
 * through view_ and must not hold on to an earlier pointer.
 */
#include "prompter/qzyvquerydialog.h"

#include "params/modelform.h"
#include "prompter/qzyvqueryview.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

QZYVQueryDialog::QZYVQueryDialog(QZYVQueryView* view, QWidget* parent)
    : QZYVDialog({}, parent), view_(view)
{
    Q_ASSERT(view);
    setObjectName(QStringLiteral("QueryDialog"));
    const auto& title = view->form()->title();
    setWindowTitle(title && !title->isEmpty() ? *title : tr("Parameters"));
    const HelpEntries help = view->helpEntries();
    if (!help.isEmpty())
        setHelpContexts(help);
    auto* layout = new QVBoxLayout(this);
    view_->setParent(this);
    view_->embedded = false;
    layout->addWidget(view_, 1);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setWordWrap(true);
    layout->addWidget(problem_);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    if (!help.isEmpty())
        buttons_->addButton(addHelpButton(), QDialogButtonBox::HelpRole);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QZYVQueryDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QZYVQueryDialog::reject);
    connectView();
    setResizable(true);
    view_->updateLimitHeight();
    // A virtual call in a constructor reaches this class's version, so a subclass with its own
    // rule has to apply it from its own constructor.
    updateValidity();
}

QZYVQueryDialog::~QZYVQueryDialog() = default;

void QZYVQueryDialog::connectView()
{
    // validityChanged comes only when the overall result flips; the second connection keeps the
    // problem text right when one error gives way to another and the form stays invalid.
    connect(view_, &QZYVQueryView::validityChanged, this, [this](bool) { updateValidity(); });
    connect(view_, &QZYVQueryView::parameterAnnotationChanged, this, [this](const QString&) { updateValidity(); });
}

bool QZYVQueryDialog::event(QEvent* event)
{
    // The fields changed what the dialog needs (another format's, fields a condition shows): it grows to
    // show them whole, once the layout that asked has settled.
    if (event->type() == QEvent::LayoutRequest && isVisible() && !growPending_) {
        // The flag gathers a burst of layout requests into a single growth. It is cleared before
        // growToFit(), so a request that the growth causes can schedule another pass.
        growPending_ = true;
        QTimer::singleShot(0, this, [this] {
            growPending_ = false;
            growToFit();
        });
    }
    return QZYVDialog::event(event);
}

void QZYVQueryDialog::showEvent(QShowEvent* event)
{
    QZYVDialog::showEvent(event);
    if (!openedFor.isEmpty())
        view_->focusParameter(openedFor);
}

void QZYVQueryDialog::setView(QZYVQueryView* view)
{
    Q_ASSERT(view);
    QZYVQueryView* old = view_;
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    view->setParent(this);
    view->embedded = false;
    layout->replaceWidget(old, view);
    // The old view is cut off before view_ moves on, so none of its late signals runs a handler
    // here while it waits for deletion.
    old->disconnect(this);
    old->hide();
    old->deleteLater();
    view_ = view;
    connectView();
    view_->setReadOnly(isReadOnly());
    updateValidity();
    // Other fields (another format's): shown at once, and the dialog grows to show them whole.
    if (isVisible())
        view_->show();
    growToFit();
}

QPushButton* QZYVQueryDialog::okButton() const
{
    return buttons_->button(QDialogButtonBox::Ok);
}

void QZYVQueryDialog::updateValidity()
{
    QString problem;
    const bool valid = view_->validator(&problem);
    okButton()->setEnabled(valid && !isReadOnly());
    problem_->setText(problem);
    problem_->setVisible(!problem.isEmpty());
}

void QZYVQueryDialog::setReadOnly(bool readOnly)
{
    QZYVDialog::setReadOnly(readOnly);
    view_->setReadOnly(readOnly);
    updateValidity();
}

void QZYVQueryDialog::accept()
{
    if (!view_->validator() || isReadOnly())
        return; // OK stays unavailable while a field is wrong
    if (!view_->commitViewChanges())
        return;
    QZYVDialog::accept();
}

void QZYVQueryDialog::applyScriptedValues(const QVariantMap& values)
{
    QHash<QString, QString> table;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        table.insert(it.key(), it.value().toString());
    view_->setQueryValues(table, true);
    updateValidity();
}

QVariantMap QZYVQueryDialog::recordedValues() const
{
    return view_->recordValues();
}

QString QZYVQueryDialog::recordedInformative() const
{
    // isVisibleTo() asks whether the label would show along with the dialog, so the text is found
    // even while the dialog itself is hidden.
    return problem_->isVisibleTo(this) ? problem_->text() : QString();
}

#include "moc_qzyvquerydialog.cpp"
