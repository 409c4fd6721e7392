/*
 * Turns a form's parameters into a scrolling grid of fields and keeps the two in step. addRows()
 * makes the fields, recursing into groups, and enters each in widgets_ (form order), byName_ and
 * shown_, which have to change together. A long form is built in batches, with pendingNext_
 * marking the first top-level row still without a field. Value changes in the form end in
 * refreshStates(), which updates the fields, their messages and the overall validity; structural
 * changes first drop fields whose parameter is gone and then add missing ones.
 */
#include "prompter/qzyvqueryview.h"

#include "log/qzyvlogmanager.h"
#include "params/iuicontext.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvparameterfactory.h"
#include "prompter/qzyvparametergroup.h"
#include "prompter/qzyvpasswordparameter.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// The mask has the same length for every value, so a record does not give away how long a secret
// is.
constexpr auto kMaskedValue = "********";

} // namespace

QZYVQueryView::QZYVQueryView(ui::param::model::Form* form, QWidget* parent, bool noFormatPrompt, bool noDialog,
                             bool offerLinks)
    : QWidget(parent), form_(form), offerLinks_(offerLinks)
{
    Q_UNUSED(noFormatPrompt);
    Q_ASSERT(form);
    setObjectName(QStringLiteral("QueryView"));
    embedded = noDialog && parent != nullptr;
    // A form without a parent becomes a child of the view and is destroyed with it; a form that
    // has a parent stays with that owner and must outlive the view.
    if (!form_->parent())
        form_->setParent(this);
    for (const QString& error : form_->readErrors()) {
        const QString text = tr("Parameter definition left out: %1").arg(error);
        if (form_->context())
            form_->context()->logMessage(text, 2);
        if (QZYVLogManager* log = QZYVLogManager::instance())
            log->logError(text, QStringLiteral("prompter"));
    }
    // Runs before build(), so the fields are made from the parameters as this call leaves them,
    // and before the connections below, so its changes reach no slot of the view.
    form_->updateUserParametersOrAttributesFromQuery(nullptr);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("queryScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(scroll_);
    build();

    connect(form_, &ui::param::model::Form::parameterValueChanged, this, &QZYVQueryView::onValueChanged);
    // The order matters: fields of deleted parameters go first, because the loop that follows has
    // each remaining field read its parameter again.
    connect(form_, &ui::param::model::Form::formChanged, this, [this] {
        dropRemovedFields();
        addMissingFields();
        for (QZYVParameter* widget : std::as_const(widgets_))
            widget->updateFromParameterConfig();
        refreshStates();
    });
    // The field is looked up by name at the time of the signal, so a replaced field is found too,
    // and a row not built yet is simply skipped.
    for (ui::param::model::Parameter* parameter : form_->parameters())
        connect(parameter, &ui::param::model::Parameter::configChanged, this, [this](const QString& name) {
            if (QZYVParameter* widget = byName_.value(name))
                widget->updateFromParameterConfig();
        });
    // Sets the baseline: refreshStates() emits validityChanged only when the result differs from
    // this one.
    valid_ = validator();
}

QZYVQueryView::~QZYVQueryView()
{
    // Fields reach into the form while they are destroyed; make sure it outlives them.
    delete scroll_;
    scroll_ = nullptr;
}

void QZYVQueryView::build()
{
    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("queryBody"));
    grid_ = new QGridLayout(body_);
    grid_->setColumnStretch(1, 1);
    const QStringList roots = form_->rootParameterNames();
    // With 300 eager rows, a form of 600 top-level parameters is still built whole; one of 601
    // starts with 300 rows and leaves 301 pending.
    if (roots.size() > 2 * kEagerRows) {
        pendingRoots_ = roots;
        pendingNext_ = 0;
        buildPendingRows(kEagerRows);
        // Scrolling towards the end, or a view taller than the rows built, brings more.
        QScrollBar* bar = scroll_->verticalScrollBar();
        // A range change is answered from the event loop, so no rows are added in the middle of
        // the layout pass that changed the range.
        connect(bar, &QScrollBar::valueChanged, this, &QZYVQueryView::buildRowsInSight);
        connect(bar, &QScrollBar::rangeChanged, this, [this] {
            QTimer::singleShot(0, this, &QZYVQueryView::buildRowsInSight);
        });
    } else {
        addRows(grid_, roots, nullptr);
    }
    // An empty stretching row below the last one takes the spare height and keeps the fields
    // together at the top.
    grid_->setRowStretch(grid_->rowCount(), 1);
    scroll_->setWidget(body_);
}

void QZYVQueryView::buildPendingRows(int count)
{
    if (pendingNext_ >= pendingRoots_.size())
        return;
    // A negative count takes all that is left. With 650 roots, batches of 300 end at 300, 600 and
    // 650.
    const qsizetype end = count < 0 ? pendingRoots_.size() : std::min(pendingRoots_.size(), pendingNext_ + count);
    const QStringList names = pendingRoots_.mid(pendingNext_, end - pendingNext_);
    // Moved on before the fields are made: refreshWidget() emits signals whose receivers may call
    // validator(), which must not count these rows as still pending.
    pendingNext_ = end;
    // Members of groups are appended to widgets_ as well, so the new fields are found by this
    // index and not by the number of names.
    const qsizetype before = widgets_.size();
    addRows(grid_, names, nullptr);
    for (qsizetype i = before; i < widgets_.size(); ++i) {
        prepareWidget(widgets_.at(i));
        refreshWidget(widgets_.at(i));
    }
    // For the first batch build() sets the stretch itself; later batches land below the old
    // stretch row, which then has to move.
    if (before > 0)
        moveStretchBelowTheRows();
    if (pendingNext_ >= pendingRoots_.size()) {
        pendingRoots_.clear();
        pendingNext_ = 0;
    }
}

void QZYVQueryView::buildRowsThrough(const QString& name)
{
    if (pendingNext_ >= pendingRoots_.size() || byName_.contains(name))
        return;
    // The top-level parameter that holds the name.
    QString root = name;
    // Climbs from group to enclosing group until no group holds the name, since only top-level
    // names are in pendingRoots_. A group reported as its own container ends the loop.
    for (QString group = form_->groupContainingParameter(name); !group.isEmpty() && group != root;
         group = form_->groupContainingParameter(root))
        root = group;
    // The count includes the row itself: with pendingNext_ at 300 and the root at index 310, 11
    // rows are built.
    const qsizetype index = pendingRoots_.indexOf(root, pendingNext_);
    if (index >= 0)
        buildPendingRows(int(index - pendingNext_ + 1));
}

void QZYVQueryView::buildRowsInSight()
{
    if (buildingInSight_ || pendingNext_ >= pendingRoots_.size() || !scroll_)
        return;
    // With a maximum of 1000, a value of 700 and a page of 400, 300 remain below, which is within
    // a page, so a batch is built. The range change this causes leads back here through the timer
    // until more than a page is left or nothing is pending.
    const QScrollBar* bar = scroll_->verticalScrollBar();
    // Within a page of the end of what is built: the next rows come.
    if (bar->maximum() - bar->value() > bar->pageStep())
        return;
    // Building can move the scroll bar and so call this slot again; the flag turns such nested
    // calls away.
    buildingInSight_ = true;
    buildPendingRows(kEagerRows);
    buildingInSight_ = false;
}

void QZYVQueryView::moveStretchBelowTheRows()
{
    // The grid counts its stretch row as a row, so fields added later come after it. Without
    // clearing the old stretch, a gap would open between the batches.
    for (int row = 0; row < grid_->rowCount(); ++row)
        grid_->setRowStretch(row, 0);
    grid_->setRowStretch(grid_->rowCount(), 1);
}

void QZYVQueryView::refreshWidget(QZYVParameter* widget)
{
    widget->updateFromParameter();
    const QString message = widget->validityMessage();
    // An empty message is not stored, because refreshStates() treats a missing entry as no
    // message.
    if (!message.isEmpty()) {
        messages_.insert(widget->name(), message);
        emit parameterAnnotationChanged(widget->name());
    }
}

void QZYVQueryView::addRows(QGridLayout* grid, const QStringList& names, QZYVParameter* group)
{
    auto* radioGroup = qobject_cast<QZYVParameterGroup*>(group);
    QWidget* owner = grid->parentWidget();
    for (const QString& name : names) {
        ui::param::model::Parameter* parameter = form_->parameterByName(name);
        // Names the form does not know and names that already have a field are passed over, so a
        // name listed twice gets one field.
        if (!parameter || byName_.contains(name))
            continue;
        QZYVParameter* widget = QZYVParameterFactory::create(parameter, form_->context(), owner);
        if (!offerLinks_ && widget->valueKindButton())
            widget->valueKindButton()->hide();
        widgets_.append(widget);
        byName_.insert(name, widget);
        shown_.insert(name, parameter);
        connect(widget, &QZYVParameter::valueEdited, this, [this](const QString& edited, const QString&) {
            emit parameterAnnotationChanged(edited);
        });
        const int row = grid->rowCount();
        if (auto* subGroup = qobject_cast<QZYVParameterGroup*>(widget)) {
            grid->addWidget(widget, row, 0, 1, 2);
            // The recursion puts members behind their group in widgets_, the order
            // dropRemovedFields() relies on. The group is updated once more afterwards, when its
            // members exist.
            addRows(subGroup->getGroupLayout(), parameter->memberNames(), subGroup);
            subGroup->updateFromParameter();
        } else if (!widget->label()) {
            grid->addWidget(widget, row, 0, 1, 2);
        } else if (radioGroup && radioGroup->isRadio()) {
            // In a radio group the button carries the caption and takes the label's column. The
            // hidden label stays in use, as validator() reads its text.
            widget->label()->hide();
            grid->addWidget(radioGroup->radioButtonFor(name, parameter->caption()), row, 0, Qt::AlignTop);
            grid->addWidget(widget, row, 1);
        } else {
            grid->addWidget(widget->label(), row, 0, Qt::AlignTop);
            grid->addWidget(widget, row, 1);
        }
    }
}

QZYVParameter* QZYVQueryView::parameterNamed(const QString& name) const
{
    // Building a pending row changes the view though the method is const: to the caller the field
    // was there all along. For a name the form lacks nothing is built and the result is null.
    if (!byName_.contains(name) && pendingNext_ < pendingRoots_.size())
        const_cast<QZYVQueryView*>(this)->buildRowsThrough(name);
    return byName_.value(name);
}

bool QZYVQueryView::replaceParameterWidget(QZYVParameter* widget)
{
    QZYVParameter* old = widget ? parameterNamed(widget->name()) : nullptr;
    QLayout* layout = old && old->parentWidget() ? old->parentWidget()->layout() : nullptr;
    auto* grid = qobject_cast<QGridLayout*>(layout);
    const int index = grid ? grid->indexOf(old) : -1;
    // Up to here nothing has been changed, so after a false result the caller still has its widget
    // as it was.
    if (index < 0)
        return false;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    widget->setParent(old->parentWidget());
    if (old->label())
        old->label()->hide();
    grid->removeWidget(old);
    if (widget->label()) {
        widget->label()->setParent(old->parentWidget());
        grid->addWidget(widget->label(), row, 0, Qt::AlignTop);
        grid->addWidget(widget, row, 1);
    } else {
        grid->addWidget(widget, row, column, rows, columns);
    }
    // Taking over the same index keeps widgets_ in form order. shown_ needs no change, since the
    // new field edits the same parameter.
    widgets_.replace(widgets_.indexOf(old), widget);
    byName_.insert(widget->name(), widget);
    connect(widget, &QZYVParameter::valueEdited, this, [this](const QString& edited, const QString&) {
        emit parameterAnnotationChanged(edited);
    });
    if (!offerLinks_ && widget->valueKindButton())
        widget->valueKindButton()->hide();
    prepareWidget(widget);
    // The old field is deleted only after both lists point to the new one, and before
    // refreshStates() walks them.
    delete old;
    refreshStates();
    return true;
}

void QZYVQueryView::dropRemovedFields()
{
    // Fields of parameters the form no longer holds point at deleted objects: take them out before
    // anything reads them. Members come after their group, so going backwards deletes a group's
    // members before the group that holds them.
    // Each field is looked at once: the pass stays linear in the fields (a search per field was not).
    QList<QZYVParameterGroup*> radioGroups;
    for (QZYVParameter* widget : std::as_const(widgets_))
        if (auto* group = qobject_cast<QZYVParameterGroup*>(widget); group && group->isRadio())
            radioGroups.append(group);
    QList<QZYVParameter*> kept;
    kept.reserve(widgets_.size());
    QList<QZYVParameter*> removed;
    for (int i = int(widgets_.size()) - 1; i >= 0; --i) {
        QZYVParameter* widget = widgets_.at(i);
        const QString name = widget->name();
        // The pointer turns null when the form deletes the parameter. Comparing it with the form's
        // current one also catches a parameter replaced by another of the same name: the old field
        // goes, and addMissingFields() makes a new one.
        const QPointer<ui::param::model::Parameter> parameter = shown_.value(name);
        if (byName_.value(name) == widget && parameter && form_->parameterByName(name) == parameter) {
            kept.append(widget);
            continue;
        }
        byName_.remove(name);
        shown_.remove(name);
        messages_.remove(name);
        if (QLayout* layout = widget->parentWidget() ? widget->parentWidget()->layout() : nullptr)
            layout->removeWidget(widget);
        // A radio group's button for the member goes with it.
        for (QZYVParameterGroup* group : std::as_const(radioGroups))
            if (group != widget)
                group->removeRadioButtonFor(name);
        // A deleted group must not stay in the list, as later rounds call into it. For other
        // fields the cast gives null, which is not in the list, and nothing happens.
        radioGroups.removeOne(qobject_cast<QZYVParameterGroup*>(widget));
        delete widget;
    }
    // The fields were collected from last to first; reversing brings back form order.
    std::reverse(kept.begin(), kept.end());
    widgets_ = kept;
}

void QZYVQueryView::addMissingFields()
{
    // Parameters inserted after the view was built get their fields at the end of their group (or of
    // the form), members of a new group inside it.
    bool added = false;
    // Top-level rows still waiting to be built are not missing: they come in their turn.
    QSet<QString> waiting;
    for (qsizetype i = pendingNext_; i < pendingRoots_.size(); ++i)
        waiting.insert(pendingRoots_.at(i));
    // Names without a field are gathered per level and added together, while groups that already
    // have a field are walked for new members. Only the top level can hold waiting rows, so the
    // set is not asked inside groups.
    std::function<void(QGridLayout*, const QStringList&, QZYVParameter*)> walk =
        [&](QGridLayout* grid, const QStringList& names, QZYVParameter* group) {
            QStringList missing;
            for (const QString& name : names) {
                if (!group && waiting.contains(name))
                    continue;
                if (!byName_.contains(name)) {
                    missing.append(name);
                } else if (auto* sub = qobject_cast<QZYVParameterGroup*>(byName_.value(name))) {
                    if (const ui::param::model::Parameter* parameter = form_->parameterByName(name))
                        walk(sub->getGroupLayout(), parameter->memberNames(), sub);
                }
            }
            if (missing.isEmpty())
                return;
            const qsizetype before = widgets_.size();
            addRows(grid, missing, group);
            for (qsizetype i = before; i < widgets_.size(); ++i)
                prepareWidget(widgets_.at(i));
            added = true;
        };
    walk(grid_, form_->rootParameterNames(), nullptr);
    if (!added)
        return;
    // The stretch stays below the last row.
    moveStretchBelowTheRows();
}

void QZYVQueryView::onValueChanged(const QString& name, const QString& value)
{
    // Refreshed before the signal goes out, so receivers of parameterChanged find the fields and
    // validity already up to date.
    refreshStates();
    emit parameterChanged(name, value);
}

void QZYVQueryView::refreshStates()
{
    // All built fields are updated, not just the edited one, because a value can change the state
    // of others.
    for (QZYVParameter* widget : std::as_const(widgets_)) {
        widget->updateFromParameter();
        const QString message = widget->validityMessage();
        auto known = messages_.find(widget->name());
        // No entry and an empty message count as unchanged. A message that disappears is stored as
        // an empty string and announced once.
        const bool changed = known == messages_.end() ? !message.isEmpty() : *known != message;
        if (changed) {
            messages_.insert(widget->name(), message);
            emit parameterAnnotationChanged(widget->name());
        }
    }
    const bool valid = validator();
    if (valid != valid_) {
        valid_ = valid;
        emit validityChanged(valid);
    }
    if (fitToContents && !embedded)
        updateLimitHeight();
}

void QZYVQueryView::updateFromQuery()
{
    refreshStates();
}

void QZYVQueryView::setQueryValues(const QHash<QString, QString>& values, bool update)
{
    // The batch brackets the assignment of all values; the explicit refresh afterwards covers the
    // fields whatever the form has signalled.
    form_->beginBatchUpdate();
    form_->setValues(values);
    form_->endBatchUpdate();
    if (update)
        refreshStates();
}

void QZYVQueryView::queryValues(QHash<QString, QString>& newValues, QHash<QString, QString>& additional,
                                bool keepInactive) const
{
    newValues = form_->toDict(keepInactive);
    additional = form_->defaultMacroValues();
}

// Built fields are asked first, then pending parameters, and the search stops at the first
// problem. When all is valid, problem is left untouched, so callers pass an empty string.
bool QZYVQueryView::validator(QString* problem) const
{
    for (QZYVParameter* widget : widgets_) {
        const QString message = widget->validityMessage();
        if (message.isEmpty())
            continue;
        if (problem) {
            const QString caption = widget->label() ? widget->label()->text() : widget->name();
            *problem = QStringLiteral("%1 %2").arg(caption, message);
        }
        return false;
    }
    // Rows not built yet answer from their parameters (members included): a field shows nothing but what
    // they hold.
    QStringList unbuilt = pendingRoots_.mid(pendingNext_);
    // The list grows while it is walked, as members are appended behind the roots, so the loop
    // uses an index and checks the size each time. A hidden or disabled group is skipped before
    // its members are appended, so they are not checked either.
    for (qsizetype i = 0; i < unbuilt.size(); ++i) {
        const ui::param::model::Parameter* parameter = form_->parameterByName(unbuilt.at(i));
        if (!parameter || !parameter->isVisible() || !parameter->isEnabled())
            continue;
        unbuilt.append(parameter->memberNames());
        for (const ui::param::model::Annotation& annotation : parameter->annotations()) {
            if (annotation.kind != ui::param::model::Annotation::Kind::Error)
                continue;
            if (problem)
                *problem = QStringLiteral("%1 %2").arg(parameter->caption(), annotation.text);
            return false;
        }
    }
    return true;
}

QStringList QZYVQueryView::helpContexts() const
{
    if (!form_->context() || form_->context()->getHelpContext().isEmpty())
        return {};
    return {form_->context()->getHelpContext()};
}

QList<std::pair<QString, QString>> QZYVQueryView::helpEntries() const
{
    // The form's own list wins as a whole; the context's entry is used only when that list is
    // empty, and then without a caption.
    if (!form_->helpContexts().isEmpty())
        return form_->helpContexts();
    QList<std::pair<QString, QString>> entries;
    for (const QString& context : helpContexts())
        entries.append({context, QString()});
    return entries;
}

bool QZYVQueryView::focusParameter(const QString& name)
{
    QZYVParameter* widget = parameterNamed(name);
    if (!widget)
        return false;
    // A folded group around the field opens first.
    for (QWidget* up = widget->parentWidget(); up && up != this; up = up->parentWidget())
        if (auto* group = qobject_cast<QZYVParameterGroup*>(up); group && group->isExpandable() && !group->isExpanded())
            group->setExpanded(true);
    widget->setFocus(Qt::OtherFocusReason);
    if (scroll_)
        scroll_->ensureWidgetVisible(widget);
    return true;
}

void QZYVQueryView::closeTopLevelDisclosureGroups()
{
    // parameterNamed() builds pending rows, so this call ends with the whole form built, however
    // long it is.
    for (const QString& name : form_->rootParameterNames())
        if (auto* group = qobject_cast<QZYVParameterGroup*>(parameterNamed(name)); group && group->isExpandable())
            group->setExpanded(false);
}

void QZYVQueryView::prepareWidget(QZYVParameter* widget)
{
    widget->setReadOnly(readOnly_);
    if (secretsMasked_)
        if (auto* password = qobject_cast<QZYVPasswordParameter*>(widget))
            password->showMaskedOnly();
}

void QZYVQueryView::maskSecrets()
{
    // Remembered for fields built later, which pick it up in prepareWidget().
    secretsMasked_ = true;
    for (QZYVParameter* widget : std::as_const(widgets_))
        prepareWidget(widget);
}

void QZYVQueryView::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    for (QZYVParameter* widget : std::as_const(widgets_))
        widget->setReadOnly(readOnly);
}

void QZYVQueryView::updateLimitHeight()
{
    const QScreen* screen = this->screen();
    // On a screen with 1080 usable pixels the limit is 810: contents of 500 give a minimum height
    // of 504, contents of 2000 give 810 and scroll. Without a screen the limit is 800.
    const int limit = screen ? screen->availableGeometry().height() * 3 / 4 : 800;
    const int wanted = body_->sizeHint().height() + 4;
    scroll_->setMinimumHeight(qMin(wanted, limit));
}

void QZYVQueryView::setHorizontalScroll(Qt::ScrollBarPolicy policy)
{
    scroll_->setHorizontalScrollBarPolicy(policy);
}

void QZYVQueryView::conserveHorizontalSpace()
{
    grid_->setColumnStretch(0, 0);
    grid_->setHorizontalSpacing(4);
}

void QZYVQueryView::injectWidget(QWidget* widget, const QString& afterParameter)
{
    // After a row not built yet, or at the end: the rows before the place are built first.
    if (afterParameter.isEmpty() || !parameterNamed(afterParameter))
        buildPendingRows(-1);
    int row = grid_->rowCount();
    if (QZYVParameter* after = byName_.value(afterParameter)) {
        int index = grid_->indexOf(after);
        if (index >= 0) {
            int r = 0, c = 0, rs = 0, cs = 0;
            grid_->getItemPosition(index, &r, &c, &rs, &cs);
            // Rows after it move down by one.
            QList<std::tuple<QLayoutItem*, int, int, int, int>> moved;
            // Goes backwards because takeAt() shifts the indexes of the items behind the one
            // taken.
            for (int i = grid_->count() - 1; i >= 0; --i) {
                int ir = 0, ic = 0, irs = 0, ics = 0;
                grid_->getItemPosition(i, &ir, &ic, &irs, &ics);
                if (ir > r)
                    moved.append({grid_->takeAt(i), ir, ic, irs, ics});
            }
            // If the field is in row 4, items from row 5 go to row 6 and so on, which leaves row 5
            // free for the widget.
            for (const auto& [item, ir, ic, irs, ics] : moved)
                grid_->addItem(item, ir + 1, ic, irs, ics);
            row = r + 1;
        }
    }
    widget->setParent(body_);
    grid_->addWidget(widget, row, 0, 1, 2);
    // setParent() hides a widget, so it has to be shown again explicitly.
    widget->show();
}

QVariantMap QZYVQueryView::recordValues() const
{
    QVariantMap values;
    const QSet<QString> secrets = form_->secretParameterNames();
    // Inactive parameters are included. An empty secret stays empty, so a record still tells a
    // missing password from one that was entered.
    const QHash<QString, QString> all = form_->toDict(true);
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        values.insert(it.key(), secrets.contains(it.key()) && !it.value().isEmpty() ? QString::fromLatin1(kMaskedValue)
                                                                                    : it.value());
    return values;
}

#include "moc_qzyvqueryview.cpp"
